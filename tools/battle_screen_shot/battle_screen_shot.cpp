// battle_screen_shot: the battle screen in its main states, played headless in the whole game (the
// real scenes, fonts and save on a folder of its own) and written as a screenshot and a screen text
// dump each. Battles start as their screens start them; the tool only brings about what a player
// would reach after some play: a foe on its last hit point, a full energy bar, a fever, a shield.
//
//   arena_chain      an arena duel mid-chain, damage numbers over the foe
//   emotes           the player's emote bubble and the computer's answer, with their tails
//   boss_stage       stage 5: the boss panel with its shield, counter and intent line
//   timed_stage      stage 3: the bonus rush with its clock, goals and score bar
//   fever            an arena duel in fever, the fever bar lit
//   ultimate         the hero's ability: the dimmed board; ultimate_hit its wave and hit
//   finisher_ko      the knock-out show at its title; finisher_crown a second later
//   won_card         the result card of a won arena duel
//   lost_card        the result card of a lost arena duel
//   champion_card    the card after the tournament's final fight
//   tutorial_step1   the battle tutorial's first step; tutorial_step7 its last, with the arrow
//   story_dialogue   the chapter story that the next-stage button of stage 20 opens
//
// usage: battle_screen_shot OUT_DIR [--window WxH] [--only NAME]
#include "app/app.h"
#include "engine/backend/headless/run_options.h"
#include "engine/core/log.h"
#include "engine/input/input_event.h"
#include "engine/ui/button.h"
#include "game/battle/battle.h"
#include "game/battle/screen/battle_root.h"
#include "game/battle/view/floating_text.h"
#include "game/board/board_manager.h"
#include "tools/probe_support/tool_args.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* USAGE =
    "usage: battle_screen_shot OUT_DIR [--window WxH] [--only NAME]\n"
    "Plays the battle screen's main states headless in the whole game and writes OUT_DIR/NAME.png and\n"
    "OUT_DIR/NAME.json (the screen text dump) for each: arena_chain, emotes, boss_stage, timed_stage,\n"
    "fever, ultimate, ultimate_hit, finisher_ko, finisher_crown, won_card, lost_card, champion_card, tutorial_step1,\n"
    "tutorial_step7, story_dialogue. --window gives the window's pixels (default 720x1280); --only\n"
    "plays the one state of that name. The save lives in OUT_DIR/save_WxH, made afresh.\n";

using State = vx::Battle::State;

class Shooter {
 public:
  Shooter(vx::App& app, std::filesystem::path out) : _app(app), _out(std::move(out)) {}

  // Frames for that much game time.
  void run(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += vx::App::HEADLESS_STEP) (void)_app.frame();
  }
  // Frames until the test holds, at most `limit` seconds; false when it never did.
  bool run_until(const std::function<bool()>& done, double limit) {
    for (double t = 0.0; t < limit; t += vx::App::HEADLESS_STEP) {
      if (done()) return true;
      (void)_app.frame();
    }
    return done();
  }
  void shoot(const std::string& name) {
    _app.shoot_next_frame((_out / (name + ".png")).string());
    _app.dump_next_frame((_out / (name + ".json")).string());
    (void)_app.frame();
    std::printf("%s\n", (_out / (name + ".png")).string().c_str());
  }

  vx::Game& game() { return _app.game(); }
  eng::Node* node(std::string_view name) { return _app.viewport().find_node(name); }
  vx::BattleRoot* root() { return dynamic_cast<vx::BattleRoot*>(node("BattleRoot")); }
  vx::Battle* battle() {
    vx::BattleRoot* r = root();
    return r ? r->battle() : nullptr;
  }

  // Taps the middle of a control of that name, as a finger would.
  bool tap(std::string_view name) {
    auto* control = dynamic_cast<eng::Control*>(node(name));
    if (!control || !control->is_visible_in_tree()) return false;
    const eng::Rect2 r = control->get_global_rect();
    const eng::Vec2 at = r.position + r.size * 0.5f;
    (void)_app.viewport().push_input(eng::PointerEvent{eng::PointerPhase::PRESS, at, true});
    (void)_app.viewport().push_input(eng::PointerEvent{eng::PointerPhase::RELEASE, at, true});
    return true;
  }

  // Starts a battle through the game's own start and waits for the player's first turn.
  bool begin(const std::function<void(vx::GameManager&)>& start) {
    const eng::ObjectRef<vx::Battle> before(battle());
    start(game().progress());
    const bool ok = run_until([&] { return !before && battle() && battle()->state == State::PLAYER_TURN; }, 15.0);
    if (!ok) eng::log_error("[battle_screen_shot]", "the battle did not reach the player's turn");
    run(0.3);  // the last count of the intro gone
    return ok;
  }
  // The player's first playable swap, swiped.
  bool swipe() {
    vx::Battle* b = battle();
    if (!b || b->state != State::PLAYER_TURN || b->_board->is_busy()) return false;
    const vx::BoardManager& board = *b->_board;
    for (int y = vx::BoardManager::HEIGHT - 1; y >= 0; --y)
      for (int x = 0; x < vx::BoardManager::WIDTH; ++x) {
        if (x + 1 < vx::BoardManager::WIDTH && board.is_swap_playable(x, y, 1, 0)) {
          b->_board->player_swiped.emit(x, y, vx::Cell{1, 0});
          return true;
        }
        if (y + 1 < vx::BoardManager::HEIGHT && board.is_swap_playable(x, y, 0, 1)) {
          b->_board->player_swiped.emit(x, y, vx::Cell{0, 1});
          return true;
        }
      }
    return false;
  }
  bool has_damage_number() {
    vx::Battle* b = battle();
    if (!b) return false;
    for (int i = 0; i < b->get_child_count(); ++i)
      if (const auto* t = dynamic_cast<const vx::FloatingText*>(b->get_child(i)); t && !t->text().empty() && t->text()[0] == '-')
        return true;
    return false;
  }
  // Plays the battle to a win: the foe on its last hit point, then the player's swaps (and the
  // turns between) until it falls. Ends once the result card has popped in.
  bool win() {
    const bool over = run_until(
        [this] {
          vx::Battle* b = battle();
          if (!b || b->is_over()) return true;
          if (b->state == State::PLAYER_TURN && !b->_board->is_busy()) {
            b->enemy_hp = 1;
            (void)swipe();
          }
          return false;
        },
        60.0);
    return over && card();
  }
  // The same to a loss: the player on the last hit point, then the foe's turn.
  bool lose() {
    const bool over = run_until(
        [this] {
          vx::Battle* b = battle();
          if (!b || b->is_over()) return true;
          b->player_hp = 1;
          b->player_shield = 0;
          if (b->state == State::PLAYER_TURN && !b->_board->is_busy()) (void)swipe();
          return false;
        },
        60.0);
    return over && card();
  }
  bool card() {
    const bool shown = run_until([this] { return node("ResultCard") != nullptr; }, 12.0);
    run(0.6);  // popped in
    return shown;
  }

 private:
  vx::App& _app;
  std::filesystem::path _out;
};

struct Scene {
  const char* name;
  std::function<bool(Shooter&)> play;
};

std::vector<Scene> scenes() {
  return {
      {"arena_chain",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); })) return false;
         (void)s.swipe();
         if (!s.run_until([&] { return s.has_damage_number(); }, 4.0)) return false;
         s.run(0.12);  // grown, while the gems above still fall
         s.shoot("arena_chain");
         return true;
       }},
      {"emotes",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); })) return false;
         if (!s.tap("EmoteButton")) return false;
         s.run(0.3);
         if (!s.tap("Emote_emote_fire")) return false;
         s.run(1.4);  // the computer answers 0.9 s later
         s.shoot("emotes");
         return true;
       }},
      {"boss_stage",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_campaign_battle(5); })) return false;
         vx::Battle& b = *s.battle();
         b.boss_shield = 120;  // as after the boss's shield action
         b.campaign_hud_updated.emit();
         s.run(0.1);
         s.shoot("boss_stage");
         return true;
       }},
      {"timed_stage",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_campaign_battle(3); })) return false;
         (void)s.swipe();
         s.run(0.5);
         s.shoot("timed_stage");
         return true;
       }},
      {"fever",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); })) return false;
         vx::Battle& b = *s.battle();
         b.fever_time_left = 8.0;  // as after a charge of 100
         b._board->fever_active = true;
         s.run(0.2);
         (void)s.swipe();
         s.run(0.45);
         s.shoot("fever");
         return true;
       }},
      {"ultimate",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); })) return false;
         vx::Battle& b = *s.battle();
         b.grant_tutorial_energy();
         s.run(0.2);
         b.use_ability();
         s.run(0.35);  // the board dimmed, the hero winding up
         s.shoot("ultimate");
         s.run(0.65);  // the wave over the board and the foe's number
         s.shoot("ultimate_hit");
         return true;
       }},
      {"finisher_ko",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); })) return false;
         const bool started = s.run_until(
             [&] {
               vx::Battle* b = s.battle();
               if (!b) return false;
               if (b->state == State::PLAYER_TURN && !b->_board->is_busy()) {
                 b->enemy_hp = 1;
                 (void)s.swipe();
               }
               return s.node("Finisher") != nullptr;
             },
             30.0);
         if (!started) return false;
         s.run(2.0);  // the title has settled, the loser tips over
         s.shoot("finisher_ko");
         s.run(0.9);
         s.shoot("finisher_crown");
         return true;
       }},
      {"won_card",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); }) || !s.win()) return false;
         s.shoot("won_card");
         return true;
       }},
      {"lost_card",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); }) || !s.lose()) return false;
         s.shoot("lost_card");
         return true;
       }},
      {"champion_card",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { (void)p.start_tournament(); })) return false;
         for (int fight = 1; fight <= 3; ++fight) {
           if (!s.win()) return false;
           if (fight < 3) {
             if (!s.begin([&](vx::GameManager&) { (void)s.tap("ResultNextBtn"); })) return false;
           }
         }
         s.shoot("champion_card");
         return true;
       }},
      {"tutorial_step1",
       [](Shooter& s) {
         s.game().save().data["tutorial_v2_done"] = false;
         if (!s.begin([](vx::GameManager& p) { p.start_arena_battle(); })) return false;
         s.run(0.4);
         s.shoot("tutorial_step1");
         for (int i = 0; i < 6; ++i) {
           if (!s.tap("TutorialNextBtn")) return false;
           s.run(0.2);
         }
         s.run(0.4);
         s.shoot("tutorial_step7");
         s.game().progress().skip_onboarding();
         return true;
       }},
      {"story_dialogue",
       [](Shooter& s) {
         if (!s.begin([](vx::GameManager& p) { p.start_campaign_battle(20); }) || !s.win()) return false;
         if (!s.tap("ResultNextBtn")) return false;
         if (!s.run_until([&] { return s.node("StoryCard") != nullptr; }, 3.0)) return false;
         s.run(0.5);
         s.shoot("story_dialogue");
         return true;
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (auto code = vx::tool::answer_help_and_unknown(argc, argv, "battle_screen_shot", USAGE, {"--window", "--only"},
                                                    {"--window", "--only"}))
    return *code;
  std::optional<std::string> out_dir;
  std::optional<std::string> only;
  eng::WindowSize window{720, 1280};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--window" || arg == "--only") && i + 1 < argc) {
      const std::string value = argv[++i];
      if (arg == "--only") {
        only = value;
        continue;
      }
      const auto size = eng::parse_window_size(value);
      if (!size) {
        std::fprintf(stderr, "battle_screen_shot: bad --window %s\n", value.c_str());
        return 2;
      }
      window = *size;
    } else if (!out_dir && !vx::tool::is_option(arg)) {
      out_dir = arg;
    } else {
      std::fprintf(stderr, "battle_screen_shot: unexpected %s\n", arg.c_str());
      return 2;
    }
  }
  if (!out_dir) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const std::filesystem::path out(*out_dir);
  const std::filesystem::path save = out / ("save_" + std::to_string(window.width) + "x" + std::to_string(window.height));
  std::error_code ec;
  std::filesystem::remove_all(save, ec);
  std::filesystem::create_directories(save, ec);
  if (ec) {
    std::fprintf(stderr, "battle_screen_shot: cannot make %s\n", save.string().c_str());
    return 1;
  }

  eng::RunOptions options;
  options.headless = true;
  options.window = window;
  options.data_dir = save.string();
  options.run_for = 1e9;  // the tool ends the run
  vx::App app(options);
  if (!app.start()) return 1;
  Shooter shooter(app, out);
  // The menu first, with the guided tour done, as for a player past the first day.
  if (!shooter.run_until([&] { return shooter.node("MainMenu") != nullptr; }, 20.0)) {
    std::fprintf(stderr, "battle_screen_shot: the main menu never came\n");
    return 1;
  }
  app.game().progress().skip_onboarding();
  shooter.run(0.5);

  int failed = 0;
  for (const Scene& scene : scenes()) {
    if (only && *only != scene.name) continue;
    if (!scene.play(shooter)) {
      std::fprintf(stderr, "battle_screen_shot: %s could not be reached\n", scene.name);
      ++failed;
    }
  }
  return failed == 0 ? 0 : 1;
}

// battle_probe: plays one battle headless on the instant clock and prints what the battle says.
//
// Reads one JSON object from standard input and prints one JSON object per line; see kHelp below or
// run `battle_probe --help`. Bad input prints one line to standard error and exits with 2.
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/sys/memory_secret_store.h"
#include "engine/sys/system_clock.h"
#include "game/battle/ai_controller.h"
#include "game/battle/battle.h"
#include "game/board/board_text.h"
#include "game/core/save_manager.h"
#include "game/progress/battle_tables.h"
#include "game/progress/game_manager.h"
#include "game/progress/hero_database.h"
#include "game/progress/random_draw.h"
#include "tools/probe_support/probe_numbers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;
using State = vx::Battle::State;

// The text that --help prints. The names, defaults and ranges it promises are enforced separately
// in Input, read_input and check_action, so a change in one place has to be made in the other.
constexpr const char* kHelp = R"(usage: battle_probe [--help] < input.json

Plays one battle headless, by default on the instant clock: every wait ends at once, and time moves
only in "wait" and "until" steps, in frames of 1/60 s. With "clock": "manual" the battle's waits and
the board's animations take their time too, and only those frames move it. Standard input holds one
JSON object:

  {"mode": "arena", "difficulty": "NORMAL", "tier": 0, "streak": 0, "stage": 1, "round": 1,
   "hero": "ray", "level": 1, "foe": {"hero": "volt", "level": 3}, "seed": 42,
   "save": {"tournament_hp_ratio": 0.5}, "actions": [["swap", 3, 4, 1, 0], ["until", "PLAYER_TURN"]]}

  mode        "arena" (default), "tournament", "campaign" or "online_pvp"
  difficulty  "EASY", "NORMAL" (default) or "HARD": the arena's difficulty (unlocked for the probe)
  tier        0..4, the arena (unlocked for the probe); default 0
  streak      arena wins in a row, at least 0; default 0
  stage       the campaign stage, at least 1; default 1
  round       the tournament round 1..3; default 1
  hero        the player's hero id (default "ray"), unlocked for the probe; "level" 1..10 (default 1)
  foe         arena and tournament: {"hero": id, "level": n}, the foe's hero in place of the draw and
              its level (arena: hit points and factor follow it); online: the opponent record
              {"hero_id", "hero_level", "name"} ("hero" and "level" are read as the first two), with
              "your_turn_first" (default true) beside it in the input
  clock       "instant" (default) or "manual"
  seed        an exact integer of up to 64 bits (negative ones in two's complement); every generator
              of the battle and its board is seeded from it (online it is also the match's board
              seed); default 1
  save        save keys preset before the battle starts, laid over what the probe set up
  actions     played in order, each an array:
                ["swap", x, y, dx, dy]     the player's swipe of (x, y) towards (x + dx, y + dy)
                ["booster", kind, x, y]    press a booster; hammer, rocket and bomb then pick (x, y);
                                           storm, shuffle and extra take no cell
                ["ability"]                the hero's ability
                ["foe_energy", n]          sets the foe's energy (0..100)
                ["wait", seconds]          frames for that long (fever, clocks, the online queue)
                ["until", state]           frames until the state is START, PLAYER_TURN, RESOLVE,
                                           AI_TURN, CHECK_WIN, ABILITY or GAME_OVER (600 s at most)
                ["remote", record]         a relayed opponent record ("turn_swap", "turn_ability",
                                           "turn_booster", "turn_pass", "emote"); a record of type
                                           "match_result" is the server's result {"won"}
                ["auto", turns]            the computer player plays the player's side for that many
                                           of the player's turns, or to the end with -1

Standard output, one JSON object a line:

  {"signal": "<name>", "args": [...]}   every signal of the battle, in order; colours as [r, g, b, a]
  {"state": {...}}                      after start-up and after each action: the duel's fields under
                                        their own names, a leading underscore dropped ("state" as its
                                        number, "board" as 8 rows of board_probe's marks, "hero" the
                                        hero id, "remote_queue" the records waiting)
  {"result": {...}, "save_changes": {...}}
                                        last: the record that apply_battle_result answered (null when
                                        the battle did not end) and the save keys it changed, with
                                        their new values (null for a removed key)

The same input always prints the same lines.
)";

// What went wrong with the input, or nothing.
using Error = std::optional<std::string>;

using vx::probe::as_int;
using vx::probe::as_int64;

// The checked form of the input. Each initial value is the default for an absent key, since
// read_input assigns only what it finds. Difficulty is kept as a number, 0 to 2 for EASY to HARD.
struct Input {
  std::string mode = "arena";
  int difficulty = 1;
  int tier = 0;
  std::int64_t streak = 0;
  std::int64_t stage = 1;
  int round = 1;
  std::string hero = "ray";
  int level = 1;
  json foe;  // null when absent
  bool your_turn_first = true;
  bool manual_clock = false;
  std::uint64_t seed = 1;
  json save = json::object();
  std::vector<json> actions;
};

// An absent key is fine and leaves out as it was, which is how defaults survive. A present one
// must be a whole number within lo and hi, both included: a round of 3 passes and 4 gives the
// error.
Error read_int_field(const json& in, const char* key, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
  const auto it = in.find(key);
  if (it == in.end()) return std::nullopt;
  const auto n = as_int64(*it);
  if (!n || *n < lo || *n > hi)
    return std::string("\"") + key + "\" must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  out = *n;
  return std::nullopt;
}

// The position of a name is taken as the state's number, so the order must follow Battle::State.
// PLAYER_TURN stands at index 1, and "until" compares that index with the battle's state.
const std::vector<std::string_view>& state_names() {
  static const std::vector<std::string_view> names = {"START",     "PLAYER_TURN", "RESOLVE",  "AI_TURN",
                                                      "CHECK_WIN", "ABILITY",     "GAME_OVER"};
  return names;
}

// Checks the shape of one action before anything is played. _act relies on this: it reads the name
// and dereferences the parsed numbers without testing them again.
Error check_action(const json& a, std::size_t index) {
  const std::string where = "action " + std::to_string(index) + ": ";
  if (!a.is_array() || a.empty() || !a[0].is_string()) return where + "must be an array starting with its name";
  const std::string name = a[0].get<std::string>();
  // Asks for exactly count whole numbers from position from to the end. ["swap", 3, 4, 1, 0] has
  // five elements, the name and four numbers, so ints(1, 4) accepts it.
  auto ints = [&](std::size_t from, std::size_t count) -> Error {
    if (a.size() != from + count) return where + "\"" + name + "\" takes " + std::to_string(count) + " numbers";
    for (std::size_t i = from; i < a.size(); ++i)
      if (!as_int(a[i])) return where + "\"" + name + "\" takes whole numbers";
    return std::nullopt;
  };
  if (name == "swap") return ints(1, 4);
  if (name == "foe_energy") return ints(1, 1);
  if (name == "auto") return ints(1, 1);
  if (name == "ability") return a.size() == 1 ? Error{} : Error{where + "\"ability\" takes nothing"};
  if (name == "booster") {
    if (a.size() < 2 || !a[1].is_string()) return where + "\"booster\" takes a kind";
    // Both coordinates or neither: a kind with only x has three elements and is refused.
    if (a.size() != 2 && a.size() != 4) return where + "\"booster\" takes a kind and optionally x, y";
    if (a.size() == 4 && (!as_int(a[2]) || !as_int(a[3]))) return where + "\"booster\" takes whole numbers for x, y";
    return std::nullopt;
  }
  if (name == "wait") {
    // The type test comes first because get<double> throws on a value that is not a number. The
    // upper bound keeps one wait to 216,000 frames.
    if (a.size() != 2 || !a[1].is_number() || !std::isfinite(a[1].get<double>()) || a[1].get<double>() < 0.0 ||
        a[1].get<double>() > 3600.0)
      return where + "\"wait\" takes seconds from 0 to 3600";
    return std::nullopt;
  }
  if (name == "until") {
    if (a.size() != 2 || !a[1].is_string()) return where + "\"until\" takes a state name";
    const auto& names = state_names();
    // An unknown name has to stop here. In _act it would give the index past the last name, which
    // matches none of the listed states, and the loop would run to its limit.
    if (std::find(names.begin(), names.end(), a[1].get<std::string>()) == names.end())
      return where + "unknown state \"" + a[1].get<std::string>() + "\"";
    return std::nullopt;
  }
  if (name == "remote") {
    if (a.size() != 2 || !a[1].is_object()) return where + "\"remote\" takes one record";
    return std::nullopt;
  }
  return where + "unknown action \"" + name + "\"";
}

// Fills out from the JSON and returns the first problem found. After an error out may be half
// filled, so the caller must not use it.
Error read_input(const json& in, Input& out) {
  if (!in.is_object()) return "the input must be one JSON object";
  // Keys outside this list are refused, so a misspelt key gives an error instead of quietly
  // playing with the default. A new input key must be added here as well as read below.
  static const std::vector<std::string_view> known = {"mode",  "difficulty", "tier",  "streak", "stage",
                                                      "round", "hero",       "level", "foe",    "seed",
                                                      "save",  "actions",    "your_turn_first", "clock"};
  for (const auto& [key, value] : in.items())
    if (std::find(known.begin(), known.end(), key) == known.end()) return "unknown key \"" + key + "\"";
  if (const auto it = in.find("mode"); it != in.end()) {
    if (!it->is_string()) return "\"mode\" must be a text";
    out.mode = it->get<std::string>();
    if (out.mode != "arena" && out.mode != "tournament" && out.mode != "campaign" && out.mode != "online_pvp")
      return "\"mode\" must be \"arena\", \"tournament\", \"campaign\" or \"online_pvp\"";
  }
  if (const auto it = in.find("difficulty"); it != in.end()) {
    // A value that is not a string becomes an empty one, matches no name and ends in the same
    // error as a wrong name.
    const std::string d = it->is_string() ? it->get<std::string>() : std::string();
    if (d == "EASY") out.difficulty = 0;
    else if (d == "NORMAL") out.difficulty = 1;
    else if (d == "HARD") out.difficulty = 2;
    else return "\"difficulty\" must be \"EASY\", \"NORMAL\" or \"HARD\"";
  }
  // The helper writes 64-bit values, so the int fields pass through n. It is loaded with the
  // current default before each call; otherwise an absent key would pick up the number of the
  // field before it.
  std::int64_t n = out.tier;
  if (Error e = read_int_field(in, "tier", 0, 4, n)) return e;
  out.tier = static_cast<int>(n);
  if (Error e = read_int_field(in, "streak", 0, 1'000'000, out.streak)) return e;
  if (Error e = read_int_field(in, "stage", 1, 1'000'000, out.stage)) return e;
  n = out.round;
  if (Error e = read_int_field(in, "round", 1, 3, n)) return e;
  out.round = static_cast<int>(n);
  n = out.level;
  if (Error e = read_int_field(in, "level", 1, 10, n)) return e;
  out.level = static_cast<int>(n);
  if (const auto it = in.find("hero"); it != in.end()) {
    // The string test must come before has_hero, because get<std::string> throws on other types.
    if (!it->is_string() || !vx::HeroDatabase::has_hero(it->get<std::string>())) return "\"hero\" must be a hero id";
    out.hero = it->get<std::string>();
  }
  if (const auto it = in.find("foe"); it != in.end()) {
    if (!it->is_object()) return "\"foe\" must be an object";
    out.foe = *it;
    if (const auto h = it->find("hero"); h != it->end() && (!h->is_string() || !vx::HeroDatabase::has_hero(h->get<std::string>())))
      return "\"foe\".\"hero\" must be a hero id";
    // These limits are wider than those of the player's own level. They also keep the value small
    // enough for set_up, which dereferences as_int on it without a test.
    if (const auto l = it->find("level"); l != it->end() && (!as_int64(*l) || *as_int64(*l) < 1 || *as_int64(*l) > 100))
      return "\"foe\".\"level\" must be a whole number from 1 to 100";
  }
  if (const auto it = in.find("your_turn_first"); it != in.end()) {
    if (!it->is_boolean()) return "\"your_turn_first\" must be true or false";
    out.your_turn_first = it->get<bool>();
  }
  if (const auto it = in.find("clock"); it != in.end()) {
    const std::string c = it->is_string() ? it->get<std::string>() : std::string();
    if (c != "instant" && c != "manual") return "\"clock\" must be \"instant\" or \"manual\"";
    out.manual_clock = c == "manual";
  }
  if (const auto it = in.find("seed"); it != in.end()) {
    // Unsigned is tested first because the library also counts unsigned values as integers, and
    // large seeds would not fit the signed branch. A seed of -1 takes the second branch and
    // becomes 18446744073709551615. Fractions reach neither branch and are refused.
    if (it->is_number_unsigned())
      out.seed = it->get<std::uint64_t>();
    else if (it->is_number_integer())
      out.seed = static_cast<std::uint64_t>(it->get<std::int64_t>());
    else
      return "\"seed\" must be an integer of up to 64 bits";
  }
  if (const auto it = in.find("save"); it != in.end()) {
    if (!it->is_object()) return "\"save\" must be an object of save keys";
    out.save = *it;
  }
  if (const auto it = in.find("actions"); it != in.end()) {
    if (!it->is_array()) return "\"actions\" must be a list";
    // All actions are checked before the battle exists, so a mistake in the last one stops the run
    // before a single line is printed.
    for (std::size_t i = 0; i < it->size(); ++i) {
      if (Error e = check_action((*it)[i], i)) return e;
      out.actions.push_back((*it)[i]);
    }
  }
  return std::nullopt;
}

json color_json(const vx::BattleColor& c) { return json::array({c.r, c.g, c.b, c.a}); }

// dump without an indent keeps the object on one line, which the line-by-line output depends on.
void print(const json& line) { std::cout << line.dump() << '\n'; }

// The probe's world: an in-memory save, fixed wall time, the instant clock, and the battle.
class Probe {
 public:
  // The input is kept by reference and must outlive the probe. The economy generator uses stream
  // 7001 of the seed and the computer player in _auto uses 7002, so the two do not share a
  // sequence.
  explicit Probe(const Input& input) : _input(input), _economy(input.seed, 7001), _draw(_economy) {}

  // Builds the world in a fixed order: save, progress, presets, mode, battle, listeners. Each step
  // reads what the earlier ones left, so moving one changes what the battle starts from.
  void set_up() {
    _save.load_game();
    _progress = std::make_unique<vx::GameManager>(_save, _wall, _draw);
    _progress->start();
    _prepare_progress();
    // The presets come after _prepare_progress so that they win over it, and before _start_mode so
    // that the mode starts from them. A "tournament_round" given here replaces the one set from
    // "round".
    for (const auto& [key, value] : _input.save.items()) _save.data[key] = value;
    _start_mode();

    // The cast gives both branches the common type eng::Clock; the two clock classes are otherwise
    // unrelated types to the conditional operator.
    vx::BattleSetup setup{_input.manual_clock ? static_cast<eng::Clock&>(_manual) : _instant, *_progress};
    setup.seed = _input.seed;
    // Only these two modes take the foe through the setup. Online, _start_mode passes it on as the
    // opponent record, and in a campaign it is not used.
    if (_input.mode == "arena" || _input.mode == "tournament") {
      if (_input.foe.is_object() && _input.foe.contains("hero")) setup.foe_hero = _input.foe["hero"].get<std::string>();
      if (_input.foe.is_object() && _input.foe.contains("level")) setup.foe_level = *as_int(_input.foe["level"]);
    }
    _battle = std::make_unique<vx::Battle>(std::move(setup));
    // The listeners must be in place before start_up, or signals sent during start-up would be
    // missing from the output.
    _connect();
    _battle->start_up();
    // The baseline for "save_changes" is taken after start_up, so what start-up itself wrote to
    // the save is not reported as a change.
    _last_save = _save.data;
    _battle->begin_match();
    _print_state();
  }

  // Plays the actions in order with a state line after each, even one that changed nothing, so
  // state lines can be matched to actions by counting. The result line comes last.
  void play() {
    for (const json& action : _input.actions) {
      _act(action);
      _print_state();
    }
    json result = nullptr;
    if (_battle->result()) result = _battle->result()->to_json();
    json changes = json::object();
    // Without a result the changes stay an empty object, although the save may have moved during
    // play.
    if (_battle->result()) {
      // Two passes are needed: this one finds new and changed keys, the next finds keys that are
      // gone. If "a" went from 1 to 2 and "b" was removed, the output is {"a": 2, "b": null}.
      for (const auto& [key, value] : _save.data.items())
        if (!_last_save.contains(key) || _last_save[key] != value) changes[key] = value;
      for (const auto& [key, value] : _last_save.items())
        if (!_save.data.contains(key)) changes[key] = nullptr;
    }
    print({{"result", result}, {"save_changes", changes}});
  }

 private:
  // Writes the save so that the hero, arena, difficulty and round asked for are available without
  // earning them. It runs in every mode, so the fields are set even when the mode does not use
  // them.
  void _prepare_progress() {
    vx::GameManager& gm = *_progress;
    // The hero, unlocked at its level.
    json unlocked = _save.data.value("unlocked_heroes", json::array());
    // A stored value of another type is replaced by an empty list, since push_back below needs an
    // array.
    if (!unlocked.is_array()) unlocked = json::array();
    if (std::find(unlocked.begin(), unlocked.end(), _input.hero) == unlocked.end()) unlocked.push_back(_input.hero);
    _save.data["unlocked_heroes"] = unlocked;
    _save.data["hero_levels"][_input.hero] = _input.level;
    // Comes after the unlock and the level are written, so the hero is already available when it
    // becomes the current one.
    gm.set_current_hero_id(_input.hero);
    // The arena and the difficulty asked for, unlocked: enough trophies and finished chapters.
    const vx::ArenaRow& arena = vx::BattleTables::ARENAS[static_cast<std::size_t>(_input.tier)];
    // The arena and the difficulty each ask for finished chapters; the larger number satisfies
    // both.
    const int chapters = std::max(arena.req_chapter, vx::GameManager::required_chapter_for_difficulty(_input.difficulty));
    // Counts twenty stages to a chapter, so two finished chapters mean stage 41. A higher "stage"
    // wins: 50 stays 50. The type is spelled out because the two arguments differ in width and
    // std::max could not deduce one.
    _save.data["campaign_max_stage"] = std::max<std::int64_t>(_input.stage, 1 + 20 * chapters);
    _save.data["trophies"] = arena.trophies;
    _save.data["arena_difficulty"] = _input.difficulty;
    _save.data["arena_win_streak"] = _input.streak;
    gm.set_current_arena_id(std::string(arena.id));
    _save.data["tournament_active"] = true;
    _save.data["tournament_round"] = _input.round;
  }

  // Tells the progress which battle comes next, before the Battle is built on it. The last branch
  // is the arena, since read_input lets only four modes through.
  void _start_mode() {
    vx::GameManager& gm = *_progress;
    if (_input.mode == "campaign") {
      gm.start_campaign_battle(_input.stage);
    } else if (_input.mode == "tournament") {
      gm.continue_tournament_battle();
    } else if (_input.mode == "online_pvp") {
      // Works on a copy so the input stays as read. "hero" and "level" only fill in for "hero_id"
      // and "hero_level"; when both spellings are given, the record's own names win.
      json opponent = _input.foe.is_object() ? _input.foe : json::object();
      if (opponent.contains("hero") && !opponent.contains("hero_id")) opponent["hero_id"] = opponent["hero"];
      if (opponent.contains("level") && !opponent.contains("hero_level")) opponent["hero_level"] = opponent["level"];
      gm.start_online_pvp_match(
          {{"board_seed", _input.seed}, {"your_turn_first", _input.your_turn_first}, {"opponent", opponent}});
    } else {
      gm.start_arena_battle();
    }
  }

  template <class... A>
  void _listen(eng::Signal<A...>& signal, std::string name) {
    // The name is captured by value because the listener outlives this call. Each argument goes
    // through the _arg overload for its type, left to right, so a signal with a new argument type
    // needs an overload too.
    signal.connect([this, name](const A&... args) {
      json list = json::array();
      (list.push_back(_arg(args)), ...);
      print({{"signal", name}, {"args", list}});
      // Moves the baseline forward on every signal while the battle is running. Once it is over
      // the baseline stands still, so "save_changes" holds what changed since the last signal
      // before the end, not the whole battle's writes.
      if (_battle && !_battle->is_over()) _last_save = _save.data;
    });
  }
  // A plain const char* would choose the bool overload below, because that conversion ranks above
  // building a std::string. Text in signals has to arrive as std::string.
  static json _arg(const std::string& s) { return s; }
  static json _arg(int n) { return n; }
  static json _arg(bool b) { return b; }
  static json _arg(double d) { return d; }
  static json _arg(const vx::BattleColor& c) { return color_json(c); }

  // Only signals listed here are printed. Lines follow the order in which the battle sends them,
  // not the order of this list.
  void _connect() {
    vx::Battle& b = *_battle;
    _listen(b.hp_changed, "hp_changed");
    _listen(b.energy_changed, "energy_changed");
    _listen(b.enemy_energy_changed, "enemy_energy_changed");
    _listen(b.campaign_hud_updated, "campaign_hud_updated");
    _listen(b.fever_changed, "fever_changed");
    _listen(b.combo_popup, "combo_popup");
    _listen(b.player_matched, "player_matched");
    _listen(b.ability_used, "ability_used");
    _listen(b.turn_changed, "turn_changed");
    _listen(b.booster_fx, "booster_fx");
    _listen(b.remote_emote, "remote_emote");
    _listen(b.battle_ended, "battle_ended");
  }

  // One frame: the manual clock (when the battle runs on it) and the battle's own step.
  void _frame() {
    constexpr double FRAME = 1.0 / 60.0;
    // The clock moves before the battle steps, so update sees the new time. On the instant clock
    // only update runs.
    if (_input.manual_clock) _manual.advance(FRAME);
    _battle->update(FRAME);
  }

  void _frames(double seconds) {
    // Rounds to the nearest frame, so 0.5 s gives 30, 0.01 s gives 1 and 0.008 s gives none.
    const auto count = static_cast<long>(std::llround(seconds * 60.0));
    for (long i = 0; i < count; ++i) _frame();
  }

  // Carries out one action. Nothing here reports whether the battle accepted it; that shows in the
  // signals and in the state line play prints next.
  void _act(const json& a) {
    vx::Battle& b = *_battle;
    const std::string name = a[0].get<std::string>();
    if (name == "swap") {
      // Sends the board's own swipe signal, so the move enters the battle by the same route as the
      // moves _auto makes.
      b._board->player_swiped.emit(*as_int(a[1]), *as_int(a[2]), vx::Cell{*as_int(a[3]), *as_int(a[4])});
    } else if (name == "booster") {
      const std::string kind = a[1].get<std::string>();
      // These two have calls of their own and need no cell. The remaining kinds go through
      // activate_booster by name.
      if (kind == "shuffle") {
        (void)b.activate_booster_shuffle();
      } else if (kind == "extra") {
        (void)b.activate_booster_extra();
      } else if (b.activate_booster(kind) && b._board->hammer_mode && a.size() == 4) {
        // The board ends its target pick on the press and reports the cell.
        b._board->hammer_mode = false;
        // Reached only when the booster was accepted, the board was waiting for a target and the
        // action gave a cell. Without x and y the pick stays open, and the state line shows it.
        b._board->hammer_smashed.emit(*as_int(a[2]), *as_int(a[3]));
      }
    } else if (name == "ability") {
      b.use_ability();
    } else if (name == "foe_energy") {
      // Sets the field directly and clamps it, so a value below 0 becomes 0. No signal is sent
      // from here; the change appears in the next state line.
      b.enemy_energy = std::clamp(*as_int(a[1]), 0, vx::Balance::MAX_ENERGY);
    } else if (name == "wait") {
      _frames(a[1].get<double>());
    } else if (name == "until") {
      const auto& names = state_names();
      const auto wanted = static_cast<int>(std::find(names.begin(), names.end(), a[1].get<std::string>()) - names.begin());
      // Plays no frame if the state already matches. After 36,000 frames, which is 600 s, it gives
      // up without a message, so the next state line tells whether the state was reached.
      for (int i = 0; i < 600 * 60 && static_cast<int>(b.state) != wanted; ++i) _frame();
    } else if (name == "remote") {
      const json& record = a[1];
      // The server's result and the opponent's moves arrive by different calls. A record without a
      // type counts as a move.
      if (record.value("type", "") == "match_result")
        b.receive_match_ended(record);
      else
        b.receive_opponent_move(record);
    } else if (name == "auto") {
      _auto(*as_int(a[1]));
    }
  }

  // The computer player on the player's side, with a generator of its own drawn from the seed.
  void _auto(int turns) {
    vx::Battle& b = *_battle;
    // Created at the first "auto" and then kept, so a later "auto" continues the same random
    // sequence instead of repeating it.
    if (!_player_ai) {
      _player_ai = std::make_unique<vx::AIController>();
      _ai_rng = std::make_unique<eng::Pcg32>(_input.seed, 7002);
      _player_ai->set_generator(_ai_rng.get());
      // This player is set up as HARD whatever difficulty the input chose for the battle.
      _player_ai->setup(b._board, vx::Difficulty::HARD, 0, 1);
    }
    // Ends a run of -1 turns that never reaches a result. It also limits larger counts: 5000 turns
    // stop at 2000 moves.
    constexpr int CAP = 2000;
    for (int played = 0; (turns < 0 || played < turns) && played < CAP && !b.is_over(); ++played) {
      // Does not wait for a turn. If the battle is elsewhere, for example before the first player
      // turn on the manual clock, the action ends at once; an "until" step before it avoids that.
      if (b.state != State::PLAYER_TURN) break;
      const auto move = _player_ai->choose_move();
      if (!move) break;
      b._board->player_swiped.emit(move->x, move->y, move->dir);
      // On the manual clock the chain and the foe's reply take their time: play frames until the
      // turn is back (online, until the opponent's records are awaited).
      for (int i = 0; i < 600 * 60 && _input.manual_clock && !b.is_over() && b.state != State::PLAYER_TURN; ++i) {
        // Online the foe moves only through "remote" actions, which cannot arrive inside this
        // loop. Once the board is at rest, waiting longer would only use up frames.
        if (b.is_online_pvp && b.state == State::AI_TURN && !b._board->is_busy()) break;
        _frame();
      }
    }
  }

  // Reads the battle without changing it. The keys are the output format, so renaming a field in
  // the battle should not rename its key here.
  void _print_state() {
    const vx::Battle& b = *_battle;
    json rows = json::array();
    for (const std::string& row : vx::board_to_rows(b._board->board())) rows.push_back(row);
    json goals = json::array();
    // Each goal is written as a pair, colour first and then the count still needed.
    for (const vx::GemGoal& g : b.gem_goals_remaining) goals.push_back(json::array({g.color, g.count}));
    json s = {
        {"state", static_cast<int>(b.state)},
        {"player_hp", b.player_hp},
        {"player_max_hp", b.player_max_hp},
        {"enemy_hp", b.enemy_hp},
        {"enemy_max_hp", b.enemy_max_hp},
        {"player_energy", b.player_energy},
        {"enemy_energy", b.enemy_energy},
        {"enemy_name", b.enemy_name},
        {"enemy_level", b.enemy_level},
        {"is_campaign", b.is_campaign},
        {"is_tournament", b.is_tournament},
        {"is_online_pvp", b.is_online_pvp},
        {"tournament_round_num", b.tournament_round_num},
        {"campaign_kind", b.campaign_kind},
        {"campaign_stage_data", b.campaign_stage_data ? b.campaign_stage_data->to_json() : json::object()},
        {"moves_left", b.moves_left},
        {"time_left", b.time_left},
        {"score", b.score},
        {"gem_goals_remaining", goals},
        {"clear_obstacles_goal", b.clear_obstacles_goal},
        {"obstacles_left", b.obstacles_left},
        {"treasures_left", b.treasures_left},
        {"treasures_total", b.treasures_total},
        {"boss_shield", b.boss_shield},
        {"boss_enraged", b.boss_enraged},
        {"boss_attack_interval", b.boss_attack_interval},
        {"boss_action_index", b.boss_action_index},
        {"player_shield", b.player_shield},
        {"enemy_shield", b.enemy_shield},
        {"fever_charge", b.fever_charge},
        {"fever_time_left", b.fever_time_left},
        {"online_turn_time_left", b.online_turn_time_left},
        {"is_boss", b._is_boss},
        {"board", rows},
        {"hero", b.hero_data().id},
        {"hero_level", b.hero_level()},
        {"damage_mult", b.damage_mult()},
        {"enemy_damage_mult", b.enemy_damage_mult()},
        {"enemy_hero_id", b.enemy_hero_id()},
        {"arena_tier", b.arena_tier()},
        {"battle_diff", static_cast<int>(b.battle_diff())},
        {"keep_turn", b.keep_turn()},
        {"player_was_acting", b.player_was_acting()},
        {"boosters_this_turn", b.boosters_this_turn()},
        {"pending_booster", b.pending_booster()},
        {"free_move_action", b.free_move_action()},
        {"remote_queue", b.remote_queue_size()},
    };
    print({{"state", s}});
  }

  const Input& _input;
  // Members are built from top to bottom and destroyed in reverse. The save takes the secrets, the
  // draw takes the generator, and the battle uses the progress and a clock, so each of these has
  // to stand above its user.
  eng::MemorySecretStore _secrets;
  vx::SaveManager _save{vx::SaveStorage::MEMORY, _secrets};
  // Wall time starts from a constant, so anything read from it does not depend on the day the
  // probe is run.
  eng::ManualSystemClock _wall{1'700'000'000.0};
  eng::Pcg32 _economy;
  vx::RandomDrawOf<eng::Pcg32> _draw;
  std::unique_ptr<vx::GameManager> _progress;
  // Both clocks exist, but set_up hands the battle only one. The manual clock is advanced only
  // when the input asked for it.
  eng::InstantClock _instant;
  eng::ManualClock _manual;
  std::unique_ptr<vx::Battle> _battle;
  // The save as it stood at the last baseline; play compares the final save with it.
  json _last_save;
  std::unique_ptr<vx::AIController> _player_ai;
  std::unique_ptr<eng::Pcg32> _ai_rng;
};

}  // namespace

int main(int argc, char** argv) {
  // Any argument ends the program inside this loop, with help or an error, so standard input is
  // read only when there are none.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    std::fprintf(stderr, "battle_probe: unknown option %s (see --help)\n", argv[i]);
    return 2;
  }
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  // With exceptions off, bad text gives a discarded value instead of a throw, which the next test
  // turns into a message and exit code 2.
  const json in = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (in.is_discarded()) {
    std::fputs("battle_probe: the input is not valid JSON\n", stderr);
    return 2;
  }
  Input input;
  if (Error e = read_input(in, input)) {
    std::fprintf(stderr, "battle_probe: %s\n", e->c_str());
    return 2;
  }
  // Holds a reference to input, so input is declared before it and stays alive until main returns.
  Probe probe(input);
  probe.set_up();
  probe.play();
  // The exit code says only that the input was played. A battle that has not ended also returns 0,
  // with a null result in the last line.
  return 0;
}

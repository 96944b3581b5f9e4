// BattleScreen: everything of one battle drawn over the board and the figures: the enemy or campaign
// panel, the player panel with its bars and the ability button, the fever bar or the online turn
// clock, the booster row with the emote button, combo popups, and the overlay that carries the
// intro, flashes, booster shows, emote bubbles and the finisher. It has no rules: it listens to the
// battle's signals, reads its fields, forwards presses to its operations and offers the hooks the
// battle calls (BattleScreenHooks).
//
//   BattleScreen (full screen, lets taps through)
//   ├── AbilityDim
//   ├── EnemyPanel | CampaignPanel
//   ├── MenuButton
//   ├── FeverBar | TurnTimerTrack, TurnTimerFill, TurnTimerLabel
//   ├── EmoteButton, booster row (HammerButton, ShuffleButton, ExtraButton | RocketButton, ...)
//   ├── PlayerPanel (AbilityButton)
//   ├── ComboLayer
//   └── Overlay
//
// Files: battle_screen.cpp (building and read-outs), battle_screen_boosters.cpp (the booster row),
// battle_screen_shows.cpp (popups, flashes, the booster show, the intro, the turn clock and emotes),
// battle_finisher.cpp (the knock-out show).
#pragma once

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/text/font_chain.h"
#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/battle/battle.h"
#include "game/battle/battle_view_hooks.h"
#include "game/battle/screen/hud_bar.h"
#include "game/board/board_services.h"
#include "game/core/scene_navigator.h"
#include "game/menus/kit/kit_style.h"
#include "game/menus/kit/screen_kit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vx {

// What the screen reaches besides its battle.
struct BattleScreenContext {
  eng::Clock& clock;
  GameManager& progress;
  const TextLookup& text;
  BattleServices& services;        // sounds and vibration
  SceneNavigator* scenes = nullptr;  // the menu button and the way out after a battle; null: none
  eng::Pcg32* looks = nullptr;       // emote answers and particles; null: the first answer, no particles
  const BoardServices* board_services = nullptr;  // the particles' board effect
};

class BattleScreen final : public eng::Control, public BattleScreenHooks {
 public:
  static constexpr eng::Color ENEMY_COLOR{0.92f, 0.3f, 0.36f, 1.0f};
  static constexpr eng::Color PLAYER_COLOR{0.28f, 0.78f, 0.42f, 1.0f};
  static constexpr eng::Color ENERGY_COLOR{1.0f, 0.76f, 0.18f, 1.0f};
  static constexpr eng::Color ENEMY_ENERGY_COLOR{0.75f, 0.45f, 1.0f, 1.0f};
  static constexpr eng::Color BOSS_LINE_URGENT{1.0f, 0.38f, 0.3f, 1.0f};
  static constexpr eng::Color BOSS_LINE_CALM{1.0f, 0.86f, 0.4f, 1.0f};
  static constexpr float MARGIN = 14.0f;
  static constexpr float EMOTE_BTN_W = 104.0f;
  static constexpr float DUEL_PANEL_H = 214.0f;
  static constexpr float CAMPAIGN_PANEL_H = 152.0f;
  static constexpr double INTRO_BANNER_TIME = 0.55;
  static constexpr double INTRO_STEP_TIME = 0.32;
  static constexpr double FINISHER_TIME = 5.10;

  BattleScreen(BattleScreenContext context, eng::Vec2 viewport);
  ~BattleScreen() override;

  // The only entry: builds the screen for this battle, connects to it and hands itself to it.
  void setup(Battle& battle);

  // --- hooks of the battle ------------------------------------------------------------------------
  eng::Task<> play_intro(std::string hero_name, std::string foe_text, bool solo_stage) override;
  void flash(BattleColor color, double peak_alpha, double duration) override;
  void set_ability_dim(bool on) override;
  void play_ability_fx(BattleColor tint) override;
  eng::Task<> play_finisher(bool won, HeroFigure& player_figure, HeroFigure& enemy_figure) override;
  void show_result(bool won, const BattleResult& result) override;

  // Where a battle's end goes once the finisher is over. Unset: back to the menu.
  using ResultPresenter = std::function<void(bool won, const BattleResult& result)>;
  void set_result_presenter(ResultPresenter presenter) { _result_presenter = std::move(presenter); }
  // How the finisher fades the board that the scene shows (to an opacity over seconds). Unset: no fade.
  using BoardFader = std::function<void(float opacity, double duration)>;
  void set_board_fader(BoardFader fader) { _board_fader = std::move(fader); }
  // What the menu button does (the quit confirmation). Unset: it leaves the battle at once.
  void set_menu_handler(std::function<void()> handler) { _menu_handler = std::move(handler); }
  // Who shows the battle tutorial after the intro of an offline battle. Unset: none.
  void set_tutorial_starter(std::function<void()> starter) { _tutorial_starter = std::move(starter); }
  void start_tutorial_if_needed() override {
    if (_tutorial_starter) _tutorial_starter();
  }

  // The back key: closes the emote bar when it is open.
  [[nodiscard]] bool on_back_pressed();

  // --- what tests and tools read ------------------------------------------------------------------
  eng::Label* enemy_hp_label() const { return _enemy_hp_label; }
  eng::Label* player_hp_label() const { return _player_hp_label; }
  eng::Label* boss_line_label() const { return _boss_line; }
  eng::Label* counter_label() const { return _counter_label; }
  eng::Label* score_label() const { return _score_label; }
  eng::Label* enemy_name_label() const { return _enemy_name; }
  eng::Label* turn_timer_label() const { return _timer_label; }
  eng::Button* ability_button() const { return _ability_button; }
  eng::Button* booster_button(std::string_view kind) const;
  HudBar* fever_bar() const { return _fever_bar; }
  HudBar* turn_timer_fill() const { return _timer_fill; }
  eng::Control* overlay() const { return _overlay; }
  eng::Control* combo_layer() const { return _combo_layer; }
  eng::Control* player_panel() const { return _player_panel; }
  eng::Control* top_panel() const { return _top_panel; }
  float booster_row_height() const { return _booster_h; }
  int booster_font_size() const { return _booster_fs; }
  bool emote_bar_open() const { return _emote_bar != nullptr; }

  // Effect labels (the intro, the booster show, the finisher): their outline for a font size, and the
  // size at which a line fits a box of that width (never below FX_LEAST_SIZE; unchanged without fonts).
  static constexpr float FX_LEAST_SIZE = 12.0f;
  [[nodiscard]] static float fx_outline(float size);
  [[nodiscard]] static float fit_fx_size(std::string_view text, float size, float width, eng::FontChain* fonts);

  // Shows a combo popup of the screen's own (the battle's come through its signal).
  void show_popup(const std::string& text, eng::Color color);

 protected:
  void exit_tree() override;
  void process(double dt) override;

 private:
  // battle_screen.cpp
  void _build_ui();
  void _build_enemy_top_hud();
  void _build_campaign_top_hud();
  void _build_player_panel();
  void _fill_player_panel();
  void _write_enemy_name_line();
  void _on_hp_changed(const std::string& who, int hp, int max_hp);
  void _on_energy_changed(int energy, int max_energy);
  void _on_enemy_energy_changed(int energy, int max_energy);
  void _refresh_campaign_hud();
  void _on_menu_pressed();
  void _on_ability_pressed();
  eng::Label* _make_label(eng::Node& parent, std::string_view text, float size, eng::Color color, std::string name);
  eng::Label* _fx_label(eng::Node& parent, std::string_view text, float size, eng::Color color, eng::Rect2 box,
                        std::string name = {});
  eng::ColorRect* _make_dim(eng::Node& parent, eng::Color color, std::string name);
  void _tween_bar(HudBar* bar, double value, double duration);
  void _pulse(eng::Control* node);
  [[nodiscard]] bool _gone() const { return _left_scene || !_battle; }
  [[nodiscard]] eng::Rect2 _board_rect() const;
  void _sfx(std::string_view name) { _context.services.play_sfx(name); }
  void _vibrate(int ms) { _context.services.vibrate(ms); }
  [[nodiscard]] std::string _t(std::string_view key) const { return _context.text.t(key); }

  // battle_screen_boosters.cpp
  void _build_boosters_bar(float row_top);
  void _refresh_booster_counts();
  void _update_booster_limit_dim();
  void _fit_booster_font(eng::Button* button);

  // battle_screen_shows.cpp
  void _on_combo_popup(const std::string& text, BattleColor color);
  void _on_booster_fx(const std::string& kind, bool by_me);
  void _on_turn_changed(bool is_player_turn);
  void _on_fever_changed(bool active, double ratio);
  void _update_turn_timer();
  void _build_emote_button(float row_top);
  void _toggle_emote_bar();
  void _send_emote(std::string emote_id);
  void _on_remote_emote(const std::string& emote_id);
  void _spawn_emote_bubble(const std::string& side, const std::string& emote_id);
  eng::Task<> _computer_emote_answer();
  [[nodiscard]] std::int64_t _now_ms() const;
  void _burst(eng::Node& parent, eng::Vec2 at, eng::Color color, int count, float speed);

  // battle_finisher.cpp
  static constexpr float KO_TEXT_HEIGHT = 0.95f;  // the title's letters with their outline, per font size
  static constexpr float KO_LEAST_SCALE = 0.5f;
  static constexpr float CROWN_HOP = 50.0f;
  eng::Task<> _finisher(bool won, HeroFigure& player_figure, HeroFigure& enemy_figure);
  void _make_room_for_crown(eng::Label& ko, eng::Vec2 winner_at, eng::Vec2 loser_at);

  BattleScreenContext _context;
  eng::Vec2 _vp;
  KitStyle _style;
  ScreenKit _kit;
  Battle* _battle = nullptr;
  eng::ObjectRef<Battle> _battle_ref;
  bool _left_scene = false;
  ResultPresenter _result_presenter;
  BoardFader _board_fader;
  std::function<void()> _menu_handler;
  std::function<void()> _tutorial_starter;

  eng::ColorRect* _ability_dim = nullptr;
  eng::Panel* _top_panel = nullptr;
  eng::Label* _enemy_name = nullptr;
  HudBar* _enemy_hp_bar = nullptr;
  eng::Label* _enemy_hp_label = nullptr;
  HudBar* _enemy_energy_bar = nullptr;
  eng::Label* _enemy_energy_label = nullptr;
  eng::Label* _boss_line = nullptr;
  eng::Label* _counter_label = nullptr;
  eng::Label* _stage_title = nullptr;
  eng::Control* _goal_row = nullptr;
  HudBar* _score_bar = nullptr;
  eng::Label* _score_label = nullptr;
  std::array<eng::ColorRect*, 2> _score_marks{};
  eng::Button* _menu_button = nullptr;
  HudBar* _fever_bar = nullptr;
  HudBar* _timer_track = nullptr;
  HudBar* _timer_fill = nullptr;
  eng::Label* _timer_label = nullptr;
  eng::Panel* _player_panel = nullptr;
  eng::Label* _avatar_label = nullptr;
  eng::Label* _player_name = nullptr;
  eng::Label* _passive_label = nullptr;
  HudBar* _player_hp_bar = nullptr;
  eng::Label* _player_hp_label = nullptr;
  HudBar* _energy_bar = nullptr;
  eng::Label* _energy_label = nullptr;
  eng::Button* _ability_button = nullptr;
  eng::Button* _emote_button = nullptr;
  eng::Panel* _emote_bar = nullptr;
  eng::Control* _combo_layer = nullptr;
  eng::Control* _overlay = nullptr;
  std::map<std::string, eng::Button*, std::less<>> _boosters;
  std::map<std::string, eng::ObjectRef<eng::Control>, std::less<>> _emote_bubbles;

  float _booster_h = 80.0f;
  int _booster_fs = 26;
  int _booster_dim_state = -1;
  int _last_tick_sec = -1;
  std::int64_t _emote_next_ms = 0;
  std::int64_t _foe_emote_next_ms = 0;
  int _tutorial_step = 0;
  bool _finisher_running = false;
};

}  // namespace vx

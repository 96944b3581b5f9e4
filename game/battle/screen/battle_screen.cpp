// Building the battle screen, its wiring to the battle and its read-outs.
#include "game/battle/screen/battle_screen.h"

#include "engine/core/tween.h"
#include "engine/text/utf8.h"
#include "game/battle/screen/battle_hud_text.h"
#include "game/battle/screen/screen_tweens.h"
#include "game/board/piece_types.h"
#include "game/core/text_format.h"
#include "game/menus/kit/text_fit.h"
#include "game/progress/campaign_catalog.h"
#include "game/progress/cosmetics_catalog.h"

#include <algorithm>
#include <cmath>

namespace vx {

using screen_tweens::to_color;

namespace {

// The screen's own look: panels with a soft shadow, buttons with a thin light border.
constexpr KitStyle BATTLE_STYLE{.panel_radius = 18.0f, .panel_fill = {0.11f, 0.13f, 0.23f, 0.9f},
                                .panel_border = {0.65f, 0.78f, 1.0f, 0.18f}, .panel_shadow = 8.0f,
                                .panel_shadow_color = {0.0f, 0.0f, 0.0f, 0.35f}, .label_outline_alpha = 0.78f,
                                .label_outline = 4.0f, .button_radius = 14.0f, .button_border_alpha = 0.16f,
                                .button_disabled_border_alpha = 0.05f, .button_shadow = 5.0f,
                                .pressed_darken = 0.16f, .disabled = DisabledLook::GREY,
                                .disabled_grey = {0.26f, 0.28f, 0.36f, 1.0f}, .disabled_text_alpha = 0.45f};

constexpr eng::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr eng::Color CREAM{1.0f, 0.92f, 0.8f, 1.0f};
constexpr eng::Color ABILITY_ORANGE{1.0f, 0.44f, 0.14f, 1.0f};
constexpr eng::Color FEVER_COLOR{1.0f, 0.68f, 0.14f, 1.0f};
constexpr eng::Color TIMER_GREEN{0.35f, 0.9f, 0.45f, 1.0f};
constexpr eng::Color SCORE_COLOR{0.95f, 0.72f, 0.12f, 1.0f};
constexpr eng::Color MENU_BUTTON_COLOR{0.2f, 0.24f, 0.4f, 1.0f};
// Stands in for the avatar when the equipped one has no icon, and prefixes the ability button's
// text until _fill_player_panel() writes the hero's own.
constexpr std::string_view FIRE = "\xF0\x9F\x94\xA5";


void place(eng::Control* c, eng::Vec2 pos, eng::Vec2 size) {
  c->set_position(pos);
  c->set_size(size);
}

// The three star thresholds for this battle. Without stage data, or with all three at zero, the
// defaults apply. A row with only some zeros is kept as it is, so the third value can still be 0
// and code that divides by it has to guard against that.
hud::StarScores star_scores_of(const Battle& b) {
  if (!b.campaign_stage_data) return hud::DEFAULT_STAR_SCORES;
  const auto& s = b.campaign_stage_data->star_scores;
  if (s[0] == 0 && s[1] == 0 && s[2] == 0) return hud::DEFAULT_STAR_SCORES;
  return {s[0], s[1], s[2]};
}

}  // namespace

// Builds no widgets yet, because the layout needs the battle's board rectangle, which comes with
// setup(). _kit is constructed from the member _style, so _style must stay declared before _kit in
// the class: members are initialised in declaration order.
BattleScreen::BattleScreen(BattleScreenContext context, eng::Vec2 viewport)
    : eng::Control("BattleScreen"), _context(context), _vp(viewport), _style(BATTLE_STYLE), _kit(_style) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::IGNORE);
}

// Goes through _battle_ref and not the raw _battle, since the battle may be the one that died
// first. The test of b->ui keeps this screen from detaching another one that has been handed to
// the same battle since.
BattleScreen::~BattleScreen() {
  // The battle may outlive its screen (a test, a tool): it must not call a dead one.
  if (Battle* b = _battle_ref.get(); b && b->ui == this) b->setup_ui(nullptr);
}

// Makes _gone() true from here on, although _battle is still set, so work that spans several
// frames can tell that the screen has left the scene.
void BattleScreen::exit_tree() { _left_scene = true; }

// Valid only once setup() has set _battle; there is no null check here.
eng::Rect2 BattleScreen::_board_rect() const { return _battle->board_rect(); }

// --- setup ------------------------------------------------------------------------------------------

void BattleScreen::setup(Battle& battle) {
  // The order matters. _build_ui() reads _battle for the mode and the board rectangle, so the
  // pointer comes first. The handlers connected after it write to widgets such as _energy_bar
  // without a null check, so the widgets must exist before the first signal can arrive.
  _battle = &battle;
  _battle_ref = eng::ObjectRef<Battle>(battle);
  _build_ui();
  battle.hp_changed.connect(*this, [this](std::string who, int hp, int max_hp) { _on_hp_changed(who, hp, max_hp); });
  battle.energy_changed.connect(*this, [this](int e, int m) { _on_energy_changed(e, m); });
  battle.enemy_energy_changed.connect(*this, [this](int e, int m) { _on_enemy_energy_changed(e, m); });
  battle.campaign_hud_updated.connect(*this, [this] { _refresh_campaign_hud(); });
  battle.fever_changed.connect(*this, [this](bool active, double ratio) { _on_fever_changed(active, ratio); });
  battle.combo_popup.connect(*this, [this](std::string text, BattleColor c) { _on_combo_popup(text, c); });
  battle.turn_changed.connect(*this, [this](bool mine) { _on_turn_changed(mine); });
  battle.booster_fx.connect(*this, [this](std::string kind, bool by_me) { _on_booster_fx(kind, by_me); });
  battle.remote_emote.connect(*this, [this](std::string id) { _on_remote_emote(id); });
  _context.progress.boosters_changed.connect(*this, [this] { _refresh_booster_counts(); });
  // Handed over only after building and connecting, so that a hook or signal the battle fires in
  // response finds the overlay and the handlers ready. The calls below then write the first state
  // directly, because the signals only report later changes.
  battle.setup_ui(this);
  _fill_player_panel();
  _write_enemy_name_line();
  _refresh_campaign_hud();
  _refresh_booster_counts();
}

void BattleScreen::_fill_player_panel() {
  const HeroData& hero = _battle->hero_data();
  // Without a hero the panel keeps what _build_player_panel() wrote: the default icon, an empty
  // name and the generic ability text.
  if (hero.id.empty()) return;
  const CosmeticRow& avatar = CosmeticsCatalog::get_avatar(_context.progress.equipped_avatar_id());
  _avatar_label->set_text(avatar.icon.empty() ? std::string(FIRE) : std::string(avatar.icon));
  _player_name->set_text(eng::utf8::to_upper(hero.display_name));
  _ability_button->set_text(format_text("%s %s", {hero.ability_icon, _t(hero.ability_i18n_key)}));
  // Replaces the orange the button was built with by the colour that the progress gives for this
  // hero; the font size stays 22 as at building.
  _kit.style_button(*_ability_button, to_color(_context.progress.hero_effective_color(hero)), 22.0f);
}

void BattleScreen::_write_enemy_name_line() {
  // Only the enemy panel has this label. An ordinary campaign stage shows the campaign panel
  // instead, and the pointer stays null there.
  if (!_enemy_name) return;
  const Battle& b = *_battle;
  hud::NameLineInput in;
  in.campaign = b.is_campaign;
  in.tournament = b.is_tournament;
  in.online = b.is_online_pvp;
  in.name = b.enemy_name;
  in.level = b.enemy_level;
  in.round = b.tournament_round_num;
  // The battle's own stage data wins over the progress, so the line names the stage being played
  // whenever the battle carries one.
  in.stage = b.campaign_stage_data ? b.campaign_stage_data->stage : _context.progress.current_campaign_stage();
  _enemy_name->set_text(hud::enemy_name_line(_context.text, in));
}

// --- building ----------------------------------------------------------------------------------------

void BattleScreen::_build_ui() {
  // Creates the children in the order of the tree in the header: the ability dim first, the combo
  // layer and the overlay last. Keep that order when adding widgets, as the last two are meant to
  // lie over the rest.
  const Battle& b = *_battle;
  const eng::Rect2 board = _board_rect();
  // Opaque in its colour and faded by its opacity: the ability's dim tweens the opacity alone.
  _ability_dim = _make_dim(*this, {0.02f, 0.02f, 0.06f, 1.0f}, "AbilityDim");
  _ability_dim->set_opacity(0.0f);
  // A campaign boss gets the enemy panel, not the campaign one. So _goal_row and _score_bar are
  // null in a boss battle, and _enemy_hp_bar is null in an ordinary stage; the read-outs test
  // these pointers instead of the mode.
  if (b.is_campaign && !b._is_boss)
    _build_campaign_top_hud();
  else
    _build_enemy_top_hud();
  _menu_button = _kit.button(*this, "MenuButton", "\xE2\x89\xA1", {{_vp.x - 12.0f - 54.0f, 14.0f}, {54.0f, 54.0f}},
                             MENU_BUTTON_COLOR, 30.0f);
  _menu_button->pressed.connect(*this, [this] { _on_menu_pressed(); });

  const float bar_x = board.position.x + 12.0f;
  const float bar_w = board.size.x - 24.0f;
  // Created in online battles too and merely hidden there, so _fever_bar is never null once the
  // screen is built. The turn clock then takes the same strip above the board.
  _fever_bar = create_child<HudBar>(FEVER_COLOR, 100.0, "FeverBar");
  _fever_bar->set_value(0.0);
  place(_fever_bar, {bar_x, board.position.y - 22.0f}, {bar_w, 12.0f});
  if (b.is_online_pvp) {
    _fever_bar->hide();
    // The clock is two bars on one rectangle. This one draws only its dark track, with a
    // transparent fill at zero; _timer_fill draws only its fill, with a transparent track. The
    // label sits above them: it ends at 52 - 28 = 24 above the board, 2 clear of the bars.
    _timer_track = create_child<HudBar>(eng::Color{0, 0, 0, 0}, 1.0, "TurnTimerTrack");
    _timer_track->set_track_color({0.0f, 0.0f, 0.0f, 0.45f});
    _timer_track->set_value(0.0);
    place(_timer_track, {bar_x, board.position.y - 22.0f}, {bar_w, 14.0f});
    _timer_fill = create_child<HudBar>(TIMER_GREEN, 1.0, "TurnTimerFill");
    _timer_fill->set_track_color({0, 0, 0, 0});
    place(_timer_fill, {bar_x, board.position.y - 22.0f}, {bar_w, 14.0f});
    _timer_label = _make_label(*this, "", 22.0f, WHITE, "TurnTimerLabel");
    place(_timer_label, {board.position.x, board.position.y - 52.0f}, {board.size.x, 28.0f});
    _timer_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    // Shown by the frame's update in the player's or the opponent's turn only, never during the intro.
    _timer_track->hide();
    _timer_fill->hide();
    _timer_label->hide();
  }

  const float row_top = board.position.y + board.size.y + 6.0f;
  // The booster row fills the gap between the board and a duel-sized player panel, with 6 to spare
  // on each side. Example: a height of 1280 and a board ending at 960 give row_top 966 and 1280 -
  // 214 - 14 - 6 - 966 = 80. The duel height is used in a campaign too, so the same board gives
  // the same row in both modes. The lower limit of 56 holds even when the gap is smaller.
  _booster_h = std::clamp((_vp.y - DUEL_PANEL_H - MARGIN) - 6.0f - row_top, 56.0f, 104.0f);
  // Follows the row height within limits: 80 gives 32, while 56 would give 22 and is raised to 26,
  // and 104 would give 41 and is cut to 36.
  _booster_fs = std::clamp(static_cast<int>(0.4f * _booster_h), 26, 36);
  _build_emote_button(row_top);
  _build_boosters_bar(row_top);
  _build_player_panel();

  // This layer and the overlay cover the whole screen, so both must ignore the mouse or they would
  // stand between the player's taps and the buttons and board below.
  _combo_layer = create_child<eng::Control>("ComboLayer");
  _combo_layer->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  _combo_layer->set_mouse_filter(eng::MouseFilter::IGNORE);
  _overlay = create_child<eng::Control>("Overlay");
  _overlay->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  _overlay->set_mouse_filter(eng::MouseFilter::IGNORE);
}

void BattleScreen::_build_enemy_top_hud() {
  // The boss variant is 24 taller and swaps the energy bar for a counter and a line about the
  // boss's next action. _enemy_energy_bar therefore stays null against a boss, and _counter_label
  // and _boss_line stay null in a duel.
  const bool boss = _battle->_is_boss;
  const float w = 0.62f * _vp.x;
  _top_panel = _kit.panel(*this, {MARGIN, MARGIN}, {w, boss ? 166.0f : 142.0f}, {}, "EnemyPanel");
  _top_panel->set_mouse_filter(eng::MouseFilter::IGNORE);
  const float inner = w - 24.0f;
  _enemy_name = _make_label(*_top_panel, _t("enemy"), 19.0f,
                            boss ? eng::Color{1.0f, 0.88f, 0.45f, 1.0f} : eng::Color{1.0f, 0.9f, 0.92f, 1.0f},
                            "EnemyName");
  place(_enemy_name, {12.0f, 10.0f}, {inner, 26.0f});
  // The 1000 here and in the label is only a starting value; _on_hp_changed() sets the real
  // maximum with each report.
  _enemy_hp_bar = _top_panel->create_child<HudBar>(ENEMY_COLOR, 1000.0, "EnemyHpBar");
  place(_enemy_hp_bar, {12.0f, 40.0f}, {inner, 42.0f});
  _enemy_hp_label = _make_label(*_top_panel, hud::hp_text(1000, 1000, 0), 22.0f, WHITE, "EnemyHpLabel");
  place(_enemy_hp_label, {12.0f, 40.0f}, {inner, 42.0f});
  _enemy_hp_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  _enemy_hp_label->set_outline(5.0f, {0.0f, 0.0f, 0.0f, 0.78f});
  if (boss) {
    // The 20 is a placeholder. In a campaign battle _refresh_campaign_hud() overwrites it at the
    // end of setup(). The same member serves the badge of the campaign panel, so one refresh
    // covers both layouts.
    _counter_label = _make_label(*_top_panel, format_text(_t("moves_left"), {20}), 20.0f,
                                 {0.65f, 0.92f, 1.0f, 1.0f}, "CounterLabel");
    place(_counter_label, {12.0f, 88.0f}, {inner, 30.0f});
    _counter_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    _boss_line = _make_label(*_top_panel, "", 18.0f, BOSS_LINE_CALM, "BossLine");
    place(_boss_line, {12.0f, 122.0f}, {inner, 30.0f});
    _boss_line->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  } else {
    _enemy_energy_bar = _top_panel->create_child<HudBar>(ENEMY_ENERGY_COLOR, Balance::MAX_ENERGY, "EnemyEnergyBar");
    _enemy_energy_bar->set_value(0.0);
    place(_enemy_energy_bar, {12.0f, 92.0f}, {inner, 28.0f});
    _enemy_energy_label = _make_label(*_top_panel, hud::energy_text(0, Balance::MAX_ENERGY), 18.0f, WHITE,
                                      "EnemyEnergyLabel");
    place(_enemy_energy_label, {12.0f, 92.0f}, {inner, 28.0f});
    _enemy_energy_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  }
}

void BattleScreen::_build_campaign_top_hud() {
  const bool timed = _battle->campaign_kind == "timed";
  // Leaves room for the menu button: the panel ends 78 from the right edge, the button starts at
  // 12 + 54 = 66 from it, and 12 remain between them.
  const float w = _vp.x - MARGIN - 78.0f;
  _top_panel = _kit.panel(*this, {MARGIN, MARGIN}, {w, 174.0f}, {}, "CampaignPanel");
  _top_panel->set_mouse_filter(eng::MouseFilter::IGNORE);
  const std::int64_t stage = _context.progress.current_campaign_stage();
  _stage_title = _make_label(*_top_panel, format_text(_t(timed ? "stage_timed" : "stage_num"), {stage}), 20.0f,
                             timed ? eng::Color{1.0f, 0.86f, 0.28f, 1.0f} : eng::Color{0.75f, 0.92f, 1.0f, 1.0f},
                             "StageTitle");
  place(_stage_title, {14.0f, 14.0f}, {w - 168.0f - 28.0f, 30.0f});
  eng::Panel* badge = _kit.row_panel(*_top_panel, {w - 168.0f - 10.0f, 10.0f}, {168.0f, 50.0f},
                                     timed ? eng::Color{0.88f, 0.36f, 0.16f, 1.0f} : eng::Color{0.2f, 0.48f, 0.86f, 1.0f},
                                     {1.0f, 1.0f, 1.0f, 0.16f}, "CounterBadge");
  badge->set_mouse_filter(eng::MouseFilter::IGNORE);
  _counter_label = _make_label(*badge, "", 22.0f, WHITE, "CounterLabel");
  place(_counter_label, {0.0f, 0.0f}, {168.0f, 50.0f});
  _counter_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  // Stays empty here; _refresh_campaign_hud() fills it with goal chips and rebuilds them on each
  // update.
  _goal_row = _top_panel->create_child<eng::Control>("GoalRow");
  _goal_row->set_mouse_filter(eng::MouseFilter::IGNORE);
  place(_goal_row, {14.0f, 66.0f}, {w - 28.0f, 46.0f});
  const hud::StarScores stars = star_scores_of(*_battle);
  const float bar_w = w - 28.0f;
  // The bar's maximum is the third star's score, so its right end stands for three stars and only
  // the first two need a mark.
  _score_bar = _top_panel->create_child<HudBar>(SCORE_COLOR, static_cast<double>(stars[2]), "ScoreBar");
  _score_bar->set_value(0.0);
  place(_score_bar, {14.0f, 174.0f - 14.0f - 38.0f}, {bar_w, 38.0f});
  for (int i = 0; i < 2; ++i) {
    // Places a mark at its share of the bar, less half its width of 3. On a screen 720 wide, bar_w
    // is 720 - 14 - 78 - 28 = 600, and a first star at 1000 of 4000 puts the mark at 0.25 * 600 -
    // 1.5 = 148.5. The max() avoids a division by zero when the third threshold is 0.
    const float at = static_cast<float>(stars[i]) / static_cast<float>(std::max<std::int64_t>(1, stars[2]));
    _score_marks[i] = _score_bar->create_child<eng::ColorRect>(eng::Color{1.0f, 1.0f, 1.0f, 0.65f}, "StarMark");
    _score_marks[i]->set_mouse_filter(eng::MouseFilter::IGNORE);
    place(_score_marks[i], {at * bar_w - 1.5f, 0.0f}, {3.0f, 38.0f});
  }
  _score_label = _make_label(*_top_panel, hud::score_text(_context.text, 0, stars), 20.0f, WHITE, "ScoreLabel");
  _score_label->set_outline(5.0f, {0.0f, 0.0f, 0.0f, 0.78f});
  place(_score_label, {14.0f, 174.0f - 14.0f - 38.0f}, {bar_w, 38.0f});
  _score_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
}

void BattleScreen::_build_player_panel() {
  const bool campaign = _battle->is_campaign;
  const float w = 0.64f * _vp.x;
  const float h = campaign ? CAMPAIGN_PANEL_H : DUEL_PANEL_H;
  _player_panel = _kit.panel(*this, {_vp.x - MARGIN - w, _vp.y - MARGIN - h}, {w, h}, {}, "PlayerPanel");
  _player_panel->set_mouse_filter(eng::MouseFilter::IGNORE);
  const float inner = w - 24.0f;
  float y = 8.0f;
  _avatar_label = _make_label(*_player_panel, FIRE, 24.0f, WHITE, "AvatarLabel");
  place(_avatar_label, {12.0f, y}, {34.0f, 30.0f});
  // Stays null when the battle has no hero; the name is then empty and the passive label is not
  // created.
  const HeroData* current = nullptr;
  if (!_battle->hero_data().id.empty()) current = &_battle->hero_data();
  _player_name = _make_label(*_player_panel, current ? eng::utf8::to_upper(current->display_name) : "", 19.0f, CREAM,
                             "PlayerName");
  place(_player_name, {50.0f, y + 2.0f}, {inner * 0.5f, 28.0f});
  if (!campaign && current && !current->pvp_passive_key.empty()) {
    _passive_label = _make_label(*_player_panel, _t(current->pvp_passive_key), 16.0f, {1.0f, 0.84f, 0.34f, 1.0f},
                                 "PassiveLabel");
    // Shares the line with the name, which takes the first half. The 38 is the name's offset of 50
    // less the left margin of 12, so this label ends at 12 + inner, flush with the bars below.
    // Clipping keeps a long translation inside its box.
    place(_passive_label, {50.0f + inner * 0.5f, y + 4.0f}, {inner * 0.5f - 38.0f, 26.0f});
    _passive_label->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
    _passive_label->set_clip_contents(true);
  }
  y += 34.0f;
  // A campaign battle has no bar for the player's HP. _player_hp_bar stays null, _on_hp_changed()
  // skips the player, and the energy bar moves up by the 50 not added here.
  if (!campaign) {
    _player_hp_bar = _player_panel->create_child<HudBar>(PLAYER_COLOR, 1000.0, "PlayerHpBar");
    place(_player_hp_bar, {12.0f, y}, {inner, 44.0f});
    _player_hp_label = _make_label(*_player_panel, hud::hp_text(1000, 1000, 0), 22.0f, WHITE, "PlayerHpLabel");
    _player_hp_label->set_outline(5.0f, {0.0f, 0.0f, 0.0f, 0.78f});
    place(_player_hp_label, {12.0f, y}, {inner, 44.0f});
    _player_hp_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    y += 50.0f;
  }
  _energy_bar = _player_panel->create_child<HudBar>(ENERGY_COLOR, Balance::MAX_ENERGY, "EnergyBar");
  _energy_bar->set_value(0.0);
  place(_energy_bar, {12.0f, y}, {inner, 28.0f});
  _energy_label = _make_label(*_player_panel, hud::energy_text(0, Balance::MAX_ENERGY), 18.0f, WHITE, "EnergyLabel");
  place(_energy_label, {12.0f, y}, {inner, 28.0f});
  _energy_label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  y += 34.0f;
  const float ability_h = campaign ? 62.0f : 70.0f;
  // Anchored to the panel's bottom, not to y, so the heights must leave room for the rows above.
  // In a duel the energy bar ends at 92 + 28 = 120 and the button starts at 214 - 10 - 70 = 134;
  // in a campaign these are 70 and 80. A new row needs a taller panel.
  _ability_button = _kit.button(*_player_panel, "AbilityButton", std::string(FIRE) + " " + _t("fire_strike"),
                                {{12.0f, h - 10.0f - ability_h}, {w - 24.0f, ability_h}}, ABILITY_ORANGE, 22.0f);
  // Locked until _on_energy_changed() reports full energy.
  _ability_button->set_disabled(true);
  _ability_button->pressed.connect(*this, [this] { _on_ability_pressed(); });
}

// --- builders ----------------------------------------------------------------------------------------

eng::Label* BattleScreen::_make_label(eng::Node& parent, std::string_view text, float size, eng::Color color,
                                      std::string name) {
  return _kit.label(parent, text, size, color, 4.0f, std::move(name));
}

// A ninth of the font size in whole steps, but at least 6: size 54 gives 6, 90 gives 10, and 30
// would give 3 and is raised to 6.
float BattleScreen::fx_outline(float size) { return std::max(6.0f, std::floor(size / 9.0f)); }

// Measures in bold because a narrower weight would let the drawn line overrun its box. The outline
// goes in as a function, not a number, since it depends on the font size being fitted.
float BattleScreen::fit_fx_size(std::string_view text, float size, float width, eng::FontChain* fonts) {
  eng::TextStyle style;
  style.size = size;
  style.weight = eng::FontWeight::BOLD;  // as the screen's labels are drawn
  return fit_line_size(text, style, width, fonts, FX_LEAST_SIZE, &BattleScreen::fx_outline);
}

eng::Label* BattleScreen::_fx_label(eng::Node& parent, std::string_view text, float size, eng::Color color,
                                    eng::Rect2 box, std::string name) {
  // The fitted size replaces the requested one before the outline is computed, so a shrunken line
  // also gets the thinner outline. Only the box's width is fitted; the caller has to choose a
  // sufficient height.
  size = fit_fx_size(text, size, box.size.x, get_fonts());
  eng::Label* l = _kit.label(parent, text, size, color, fx_outline(size), std::move(name));
  eng::TextStyle style = l->get_style();
  style.outline_color = {0.05f, 0.04f, 0.12f, 1.0f};
  l->set_style(style);
  l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  place(l, box.position, box.size);
  // Puts the pivot in the middle of the box, so scaling the label grows it from its centre and not
  // from a corner.
  l->set_pivot_offset(box.size * 0.5f);
  return l;
}

eng::ColorRect* BattleScreen::_make_dim(eng::Node& parent, eng::Color color, std::string name) {
  auto* dim = parent.create_child<eng::ColorRect>(color, std::move(name));
  dim->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  // A dim covers the full parent even at zero opacity, so it must let taps through.
  dim->set_mouse_filter(eng::MouseFilter::IGNORE);
  return dim;
}

void BattleScreen::_tween_bar(HudBar* bar, double value, double duration) {
  // Starts from the value the bar shows now, not from the last target: a hit that lands while the
  // bar is still sliding continues from where it stands. The callback holds an ObjectRef, so a
  // step that runs after the bar is gone does nothing.
  eng::ObjectRef<HudBar> ref(bar);
  bar->create_tween()
      .tween_method([ref](float v) { if (HudBar* b = ref.get()) b->set_value(v); },
                    static_cast<float>(bar->get_value()), static_cast<float>(value), duration)
      .set_trans(eng::Trans::QUAD)
      .set_ease(eng::Ease::OUT);
}

void BattleScreen::_pulse(eng::Control* node) {
  // Three warm flashes of 0.52 seconds each, about 1.6 in all. At t = 1 red is raised by 0.3 and
  // blue by only 0.15, which tints towards yellow. Each flash ends at t = 0, a modulate of plain
  // white, so the node gets its normal look back.
  eng::ObjectRef<eng::Control> ref(node);
  auto set = [ref](float t) {
    if (eng::Control* c = ref.get()) c->set_modulate({1.0f + 0.3f * t, 1.0f + 0.25f * t, 1.0f + 0.15f * t, 1.0f});
  };
  eng::Tween& tw = node->create_tween();
  for (int i = 0; i < 3; ++i) {
    tw.tween_method(set, 0.0f, 1.0f, 0.26);
    tw.tween_method(set, 1.0f, 0.0f, 0.26);
  }
}

// --- read-outs ---------------------------------------------------------------------------------------

void BattleScreen::_on_hp_changed(const std::string& who, int hp, int max_hp) {
  // The bar and its label are created together, so testing the bar covers both. The new maximum is
  // set before the tween so that the slide runs on the right scale. The text changes at once,
  // while the bar takes 0.22 seconds.
  if (who == "enemy" && _enemy_hp_bar) {
    _enemy_hp_bar->set_max(max_hp);
    _tween_bar(_enemy_hp_bar, hp, 0.22);
    // Only a boss has a shield in this read-out; other enemies pass 0.
    const std::int64_t shield = _battle->_is_boss ? _battle->boss_shield : 0;
    _enemy_hp_label->set_text(hud::hp_text(hp, max_hp, shield));
  } else if (who == "player" && _player_hp_bar) {
    _player_hp_bar->set_max(max_hp);
    _tween_bar(_player_hp_bar, hp, 0.22);
    _player_hp_label->set_text(hud::hp_text(hp, max_hp, _battle->player_shield));
  }
}

// Needs no null check, as the player panel is built in each mode. The ability button is enabled
// exactly while energy has reached the maximum, and each report of full energy starts the pulse
// again.
void BattleScreen::_on_energy_changed(int energy, int max_energy) {
  _energy_bar->set_max(max_energy);
  _tween_bar(_energy_bar, energy, 0.18);
  _energy_label->set_text(hud::energy_text(energy, max_energy));
  const bool full = energy >= max_energy;
  _ability_button->set_disabled(!full);
  if (full) _pulse(_ability_button);
}

void BattleScreen::_on_enemy_energy_changed(int energy, int max_energy) {
  // Null against a boss and in ordinary campaign stages, where the top panel has no energy bar.
  if (!_enemy_energy_bar) return;
  _enemy_energy_bar->set_max(max_energy);
  _tween_bar(_enemy_energy_bar, energy, 0.18);
  _enemy_energy_label->set_text(hud::energy_text(energy, max_energy));
}

void BattleScreen::_refresh_campaign_hud() {
  // Runs once from setup() and then on each campaign_hud_updated; in other modes it leaves the
  // panels alone.
  if (!_battle || !_battle->is_campaign) return;
  const Battle& b = *_battle;
  if (_counter_label)
    _counter_label->set_text(hud::campaign_counter(_context.text, b.campaign_kind == "timed", b.time_left, b.moves_left));
  if (_goal_row) {
    // The chips are rebuilt from scratch instead of updated. Walking backwards keeps the remaining
    // indices valid whether a child leaves the list at once or later.
    for (int i = _goal_row->get_child_count() - 1; i >= 0; --i) _goal_row->get_child(i)->queue_free();
    float x = 0.0f;
    auto chip = [&](std::string_view icon, std::int64_t left, eng::Color color) {
      // Zero or less counts as done, so clearing more than the goal asks shows the green chip and
      // the tick, not a negative number.
      const bool done = left <= 0;
      eng::Panel* p = _kit.row_panel(*_goal_row, {x, 0.0f}, {102.0f, 46.0f},
                                     done ? eng::Color{0.18f, 0.42f, 0.28f, 0.95f} : eng::Color{0.14f, 0.17f, 0.3f, 0.95f},
                                     done ? eng::Color{0.35f, 0.92f, 0.52f, 1.0f} : color, "GoalChip");
      p->set_mouse_filter(eng::MouseFilter::IGNORE);
      const std::string count = done ? std::string("\xE2\x9C\x93") : std::to_string(left);
      eng::Label* l = _make_label(*p, format_text("%s %s", {icon, count}), 19.0f,
                                  done ? eng::Color{0.55f, 1.0f, 0.68f, 1.0f} : WHITE, "GoalLabel");
      place(l, {0.0f, 0.0f}, {102.0f, 46.0f});
      l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
      // The chip's width of 102 plus a gap of 10, so the chips start at 0, 112, 224 and so on.
      x += 112.0f;
    };
    for (const GemGoal& g : b.gem_goals_remaining) {
      const RgbColor c = PieceTypes::color_for(g.color);
      // Wraps the colour into 0 to 5 before indexing. The added 6 is for negative values, whose
      // remainder is negative in C++: -1 becomes 5, and 7 becomes 1.
      chip(CampaignCatalog::GEM_ICONS[static_cast<std::size_t>(((g.color % 6) + 6) % 6)], g.count,
           {c.r, c.g, c.b, 1.0f});
    }
    if (b.clear_obstacles_goal) {
      const bool slime = b.campaign_stage_data && b.campaign_stage_data->slime_count > 0;
      chip(slime ? "\xF0\x9F\xA7\xAA\xE2\x9D\x84" : "\xE2\x9D\x84\xF0\x9F\x93\xA6", b.obstacles_left,
           slime ? eng::Color{0.38f, 0.92f, 0.56f, 1.0f} : eng::Color{0.55f, 0.85f, 1.0f, 1.0f});
    }
    // Tests the total, not what is left, so the chip stays and turns to done once the last
    // treasure is found.
    if (b.treasures_total > 0) chip("\xF0\x9F\x8E\x81", b.treasures_left, {1.0f, 0.82f, 0.22f, 1.0f});
  }
  if (_score_bar) {
    const hud::StarScores stars = star_scores_of(b);
    // Set directly without a tween, so the bar and the text agree straight away.
    _score_bar->set_value(static_cast<double>(b.score));
    _score_label->set_text(hud::score_text(_context.text, b.score, stars));
  }
  if (b._is_boss) {
    // Rewrites the text from the battle's fields and leaves the bar alone, so a change of shield
    // shows even when the HP did not move.
    if (_enemy_hp_label) _enemy_hp_label->set_text(hud::hp_text(b.enemy_hp, b.enemy_max_hp, b.boss_shield));
    if (_boss_line) {
      const hud::BossLine line = hud::boss_line(_context.text, b.boss_next_action_info());
      _boss_line->set_text(line.text);
      _boss_line->set_font_color(line.urgent ? BOSS_LINE_URGENT : BOSS_LINE_CALM);
    }
  }
}

// --- presses -----------------------------------------------------------------------------------------

void BattleScreen::_on_ability_pressed() {
  if (_battle) _battle->use_ability();
}

void BattleScreen::_on_menu_pressed() {
  // A handler takes over completely: with one set, neither the click sound nor the scene change
  // below happens here.
  if (_menu_handler) {
    _menu_handler();
    return;
  }
  _sfx("click");
  if (!_context.scenes || !_battle) return;
  // Leaving applies no result: nothing is granted and nothing is lost.
  const Battle& b = *_battle;
  // The first matching flag decides, so an online battle returns to the friends scene whatever its
  // other flags say. A battle with none of the three goes to the menu.
  if (b.is_online_pvp) {
    _context.scenes->goto_scene("friends");
  } else if (b.is_tournament) {
    _context.scenes->goto_scene("arena");
  } else if (b.is_campaign) {
    _context.scenes->goto_scene("campaign");
  } else {
    _context.scenes->goto_scene("menu");
  }
}

// Returns true when the key was used up by closing the emote bar; on false the caller decides what
// the back key does.
bool BattleScreen::on_back_pressed() {
  if (_emote_bar) {
    _toggle_emote_bar();
    return true;
  }
  return false;
}

void BattleScreen::show_result(bool won, const BattleResult& result) {
  // The presenter receives the outcome and takes over the way out. Without one the result is not
  // shown, and the screen goes to the menu if there is a navigator.
  if (_result_presenter) {
    _result_presenter(won, result);
    return;
  }
  if (_context.scenes) _context.scenes->goto_scene("menu");
}

void BattleScreen::process(double dt) {
  (void)dt;
  // Frames may arrive before setup() has supplied a battle, and both updates below depend on one.
  if (!_battle) return;
  _update_booster_limit_dim();
  _update_turn_timer();
}

}  // namespace vx

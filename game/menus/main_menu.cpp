// The main menu's layout, badges, modals, tour steps and back key.
#include "game/menus/main_menu.h"

#include "engine/text/utf8.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_rect.h"
#include "game/core/text_format.h"
#include "game/menus/daily_reward_modal.h"
#include "game/menus/online_lobby_modal.h"
#include "game/menus/lucky_wheel_modal.h"
#include "game/menus/quests_modal.h"
#include "game/menus/tournament_modal.h"
#include "game/progress/cosmetics_catalog.h"
#include "game/progress/hero_database.h"
#include "game/progress/text_lookup.h"

#include <cmath>

namespace vx {

namespace {

constexpr eng::Color FILL{0.08f, 0.1f, 0.2f, 1.0f};
constexpr eng::Color SCRIM{0.05f, 0.07f, 0.16f, 0.56f};
constexpr eng::Color GOLD{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color GEMS{0.52f, 0.84f, 1.0f, 1.0f};
constexpr eng::Color TROPHIES{1.0f, 0.72f, 0.28f, 1.0f};
constexpr eng::Color STARS{1.0f, 0.9f, 0.36f, 1.0f};
constexpr eng::Color SETTINGS{0.26f, 0.32f, 0.5f, 1.0f};
constexpr eng::Color BADGE_GREEN{0.24f, 0.68f, 0.42f, 1.0f};
constexpr eng::Color BADGE_ORANGE{0.92f, 0.54f, 0.14f, 1.0f};
constexpr eng::Color BADGE_OFF{0.24f, 0.3f, 0.48f, 1.0f};
constexpr eng::Color DAILY_OFF{0.24f, 0.28f, 0.44f, 1.0f};
constexpr eng::Color LOGO{1.0f, 0.72f, 0.24f, 1.0f};
constexpr eng::Color SUBTITLE{0.86f, 0.8f, 1.0f, 1.0f};
constexpr eng::Color LEVEL{1.0f, 0.88f, 0.55f, 1.0f};
constexpr eng::Color ARENA_LINE{0.2f, 0.28f, 0.48f, 1.0f};
constexpr eng::Color TUTORIAL{0.55f, 0.38f, 0.86f, 1.0f};
constexpr eng::Color CAMPAIGN{0.2f, 0.7f, 0.42f, 1.0f};
constexpr eng::Color PLAY{0.96f, 0.42f, 0.14f, 1.0f};
constexpr eng::Color TOURNAMENT{0.54f, 0.32f, 0.88f, 1.0f};
constexpr eng::Color TOURNAMENT_BORDER{1.0f, 0.84f, 0.28f, 1.0f};
constexpr eng::Color ONLINE{0.14f, 0.56f, 0.78f, 1.0f};
constexpr eng::Color NAV_ROW_1{0.2f, 0.25f, 0.42f, 1.0f};
constexpr eng::Color FRIENDS{0.18f, 0.42f, 0.72f, 1.0f};
constexpr eng::Color NAV_ROW_2{0.24f, 0.29f, 0.48f, 1.0f};

eng::Color drawing_color(const CatalogColor& c, float alpha = 1.0f) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), alpha};
}

// The switch has no default, so compilers can warn when a new difficulty lacks a case; a value
// outside the enum falls through to the easy key.
std::string_view difficulty_key(Difficulty d) {
  switch (d) {
    case Difficulty::EASY: return "diff_easy";
    case Difficulty::NORMAL: return "diff_normal";
    case Difficulty::HARD: return "diff_hard";
  }
  return "diff_easy";
}

}  // namespace

MainMenu::MainMenu(ScreenContext& context) : KitScreen("MainMenu", context, kit_styles::MENU) {}

// Children are made from back to front: the background first, the controls over it, then the modal
// layer, the tour's layer and the update prompt's layer. The last two also get a z index of their
// own.
void MainMenu::build() {
  ScreenContext& c = context();
  _build_background();
  _build_counter_bar();
  _build_utility_row();
  _build_logo();
  _build_pedestal();
  _build_arena_line();
  _build_mode_buttons();
  _build_navigation();
  add_modal_layer();
  _onboarding_layer = create_child<eng::Control>("OnboardingLayer");
  _onboarding_layer->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  // The layer covers the whole screen, so it must let taps pass or the menu under it could not be
  // used.
  _onboarding_layer->set_mouse_filter(eng::MouseFilter::IGNORE);
  _onboarding_layer->set_z_index(ONBOARDING_LAYER);
  _forced_update_layer = create_child<eng::Control>("ForcedUpdateLayer");
  _forced_update_layer->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  // Lets taps through only while there is no prompt; show_forced_update() switches it to STOP and
  // clear_forced_update() switches it back.
  _forced_update_layer->set_mouse_filter(eng::MouseFilter::IGNORE);
  _forced_update_layer->set_z_index(FORCED_UPDATE_LAYER);

  c.audio.play_music("menu");
  c.platform.notify_game_ready();
  c.progress.currencies_changed.connect(*this, [this] { refresh_counters(); });
  c.progress.quests_changed.connect(*this, [this] { refresh_badges(); });
  // Connected before the deferred checks below run, so that what they report finds the menu
  // listening.
  _connect_update_signals();
  // Runs once build() is over. The tour reads the global rects of the heroes, campaign, tournament
  // and play buttons, so it can't come before they are made.
  call_deferred([this] {
    show_onboarding_if_needed();
    ScreenContext& sc = context();
    if (sc.config.is_rustore() && sc.config.rustore_forced_update_enabled()) (void)sc.platform.check_forced_update();
    // At most once in ten minutes; a build that is too old hears of it through min_version_mismatch.
    if (sc.hub) sc.hub->check_server_config();
  });
}

void MainMenu::_connect_update_signals() {
  ScreenContext& c = context();
  // Bound to the menu, so each connection ends with it and a new menu connects afresh.
  c.platform.forced_update_required.connect(
      *this, [this](const std::string& reason, const std::string& url) { show_forced_update(reason, url); });
  c.platform.forced_update_cleared.connect(*this, [this] { clear_forced_update(); });
  // The hub may be null; the menu then listens to the platform's update signals alone.
  if (c.hub)
    c.hub->min_version_mismatch.connect(
        *this, [this](int, const std::string& url) { show_forced_update("server_min_version", url); });
}

// Three full-screen layers: a solid fill, the picture over it and a half-transparent scrim that
// dims both. They ignore the pointer, so a press on the bare background reaches the menu's own
// gui_input().
void MainMenu::_build_background() {
  auto* fill = create_child<eng::ColorRect>(FILL, "Background");
  fill->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  fill->set_mouse_filter(eng::MouseFilter::IGNORE);
  constexpr std::string_view IMAGE = "backgrounds/menu_bg.jpg";
  // Without the picture the fill still gives a complete background, so a missing file needs no
  // other handling.
  if (context().assets.exists(IMAGE)) {
    auto* image = create_child<eng::TextureRect>("BackgroundImage");
    image->set_texture_path(context().assets.root() / IMAGE);
    image->set_stretch_mode(eng::StretchMode::KEEP_ASPECT_COVERED);
    image->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    image->set_mouse_filter(eng::MouseFilter::IGNORE);
  }
  auto* scrim = create_child<eng::ColorRect>(SCRIM, "Scrim");
  scrim->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  scrim->set_mouse_filter(eng::MouseFilter::IGNORE);
}

void MainMenu::_build_counter_bar() {
  const float bar_w = vp().x - 24.0f;
  eng::Panel* bar = kit().panel(*this, {12, 14}, {bar_w, 72}, {}, "CounterBar");
  bar->set_mouse_filter(eng::MouseFilter::STOP);
  // The 86 px are the 12 px left margin, the 58 px settings button, its 7 px right margin and a 9
  // px gap. On a screen 720 wide the bar is 696, so a counter gets 610 / 4 = 152.5 px.
  const float w = (bar_w - 86.0f) / 4.0f;
  // The order here fixes the indexes that refresh_counters() writes to: gold 0, gems 1, trophies
  // 2, stars 3.
  const std::array<std::pair<const char*, eng::Color>, 4> kinds = {
      {{"GoldCounter", GOLD}, {"GemsCounter", GEMS}, {"TrophiesCounter", TROPHIES}, {"StarsCounter", STARS}}};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    _counters[i] = kit().label(*bar, "", 22.0f, kinds[i].second, {}, kinds[i].first);
    _counters[i]->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);
    _counters[i]->set_rect({{12.0f + static_cast<float>(i) * w, 18}, {w, 36}});
    // Cuts a long number at its own cell, so it can't run into the next counter.
    _counters[i]->set_clip_contents(true);
  }
  eng::Button* settings = kit().button(*bar, "SettingsButton", "⚙", {{bar_w - 58 - 7, 7}, {58, 58}}, SETTINGS, 28.0f);
  settings->pressed.connect(*this, [this] {
    click();
    context().scenes.goto_scene("settings");
  });
  // The labels were made empty; this gives them their first numbers.
  refresh_counters();
}

void MainMenu::_build_utility_row() {
  ScreenContext& c = context();
  const float row_w = vp().x - 24.0f;
  // Four buttons with three 8 px gaps: a width of 720 gives (696 - 24) / 4 = 168 px each, starting
  // at x 12, 188, 364 and 540.
  const float w = (row_w - 24.0f) / 4.0f;
  auto at = [w](int i) { return eng::Rect2{{12.0f + static_cast<float>(i) * (w + 8.0f), 94}, {w, 58}}; };
  const CosmeticRow& avatar = CosmeticsCatalog::get_avatar(c.progress.equipped_avatar_id());
  const std::string profile_text =
      std::string(avatar.icon) + " " + format_text(t("player_lvl"), {c.progress.player_level()});
  eng::Button* profile =
      kit().button(*this, "ProfileButton", profile_text, at(0), drawing_color(avatar.color).darkened(0.35f), 18.0f);
  profile->pressed.connect(*this, [this] {
    click();
    context().scenes.goto_scene("collection");
  });
  _quests = kit().button(*this, "QuestsButton", "📜 " + t("quests"), at(1), BADGE_OFF, 18.0f);
  _quests->pressed.connect(*this, [this] { open_quests(); });
  _wheel = kit().button(*this, "WheelButton", "🎡 " + t("wheel"), at(2), BADGE_OFF, 18.0f);
  _wheel->pressed.connect(*this, [this] { open_wheel(); });
  // Made without text, because the day's number comes from refresh_badges(), which also sets it
  // again later.
  _daily = kit().button(*this, "DailyButton", "", at(3), DAILY_OFF, 18.0f);
  _daily->pressed.connect(*this, [this] { open_daily(); });
  // Must follow the making of all three badge buttons: refresh_badges() tests only _quests, then
  // uses _wheel and _daily as well.
  refresh_badges();
}

void MainMenu::_build_logo() {
  // The utility row ends at 94 + 58 = 152, so the minimum of 160 keeps the logo below it on short
  // screens. Above a height of 1280 the logo moves down with the screen: at 1600 it starts at 200.
  const float top = std::max(160.0f, vp().y * 0.125f);
  eng::Label* logo = kit().label(*this, "VORNIX", 44.0f, LOGO, {}, "Logo");
  logo->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  logo->set_rect({{0, top}, {vp().x, 54}});
  if (context().config.is_yandex_games()) {
    eng::Label* sub = kit().label(*this, t("yg_subtitle"), 22.0f, SUBTITLE, {}, "Subtitle");
    sub->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    sub->set_rect({{0, top + 50}, {vp().x, 34}});
  }
}

void MainMenu::_build_pedestal() {
  ScreenContext& c = context();
  // Handed to the database by address, so it has to live until get_by_id() returns.
  const TextLookupOf<I18n> names(c.i18n);
  const HeroData hero = HeroDatabase::get_by_id(c.progress.current_hero_id(), &names);
  const eng::Color color = drawing_color(c.progress.hero_effective_color(hero));
  eng::StyleBox glow;
  glow.bg_color = color.with_alpha(0.26f);
  // Half the plate's height of 46, which rounds its ends into half circles.
  glow.corner_radius = 23.0f;
  auto* plate = create_child<eng::Panel>(glow, "HeroGlow");
  plate->set_art_cache(eng::ArtCache::ON);
  // The plate lies near the hero, so it lets presses through to gui_input(), where the hero's tap
  // is tested.
  plate->set_mouse_filter(eng::MouseFilter::IGNORE);
  plate->set_rect({{vp().x / 2 - 122, vp().y * 0.39f}, {244, 46}});

  _hero = create_child<HeroPortrait>(c.looks);
  _hero->setup(color, false, hero.id);
  // gui_input() measures the tap's distance from this same anchor, so the portrait and its tap
  // area move together.
  _hero->set_position(hero_anchor());
  _hero->set_scale({1.88f, 1.88f});

  eng::Label* name = kit().label(*this, eng::utf8::to_upper(hero.display_name), 42.0f, eng::Color::WHITE, {}, "HeroName");
  name->set_align(eng::HAlign::CENTER, eng::VAlign::TOP);
  name->set_rect({{0, vp().y * 0.445f}, {vp().x, 50}});
  eng::Label* level = kit().label(*this, format_text(t("level"), {c.progress.hero_level(hero.id)}), 24.0f, LEVEL, {},
                                  "HeroLevel");
  level->set_align(eng::HAlign::CENTER, eng::VAlign::TOP);
  level->set_rect({{0, vp().y * 0.445f + 48}, {vp().x, 32}});
}

void MainMenu::_build_arena_line() {
  ScreenContext& c = context();
  // A pointer rather than a reference, so that the next line can turn it to another row.
  const ArenaRow* arena = &GameManager::get_arena(c.progress.current_arena_id());
  // A saved arena that is locked is shown as the first one of the list. Only the text changes; the
  // progress keeps its own arena id.
  if (!c.progress.is_arena_unlocked(*arena)) arena = &GameManager::arenas().front();
  const std::string text = format_text("🏆 %s  •  %s", {t(arena->i18n_key), t(difficulty_key(c.progress.arena_difficulty()))});
  const float y = vp().y * 0.518f;
  // Leaves room for the tutorial button: at a width of 720 this one ends at 488 and the other runs
  // from 500 to 700, a gap of 12 px.
  eng::Button* line = kit().button(*this, "ArenaLineButton", text, {{20, y}, {vp().x - 252, 58}}, ARENA_LINE, 17.0f);
  // The names of arena and difficulty vary in length with the language, so a text that is too long
  // ends in an ellipsis.
  line->set_text_overflow(eng::TextOverflow::ELLIPSIS);
  line->pressed.connect(*this, [this] {
    click();
    context().scenes.goto_scene("arena");
  });
  eng::Button* tutorial =
      kit().button(*this, "TutorialButton", "🎓 " + t("tutorial_btn"), {{vp().x - 220, y}, {200, 58}}, TUTORIAL, 18.0f);
  tutorial->pressed.connect(*this, [this] {
    click();
    context().progress.start_guided_onboarding();
  });
}

void MainMenu::_build_mode_buttons() {
  ScreenContext& c = context();
  // The offsets below leave 10 px between the buttons: 76 + 10 = 86, 86 + 74 + 10 = 170, 170 + 74
  // + 10 = 254. At a height of 1280 the column runs from about 737 to 1063, above the navigation's
  // first row at 1120.
  const float m = vp().y * 0.576f;
  const float w = vp().x - 40.0f;
  _campaign = kit().button(*this, "CampaignButton", format_text(t("campaign_btn"), {c.progress.campaign_max_stage()}),
                           {{20, m}, {w, 76}}, CAMPAIGN, 26.0f);
  _campaign->pressed.connect(*this, [this] {
    click();
    context().scenes.goto_scene("campaign");
  });
  _play = kit().button(*this, "PlayButton", "⚔  " + t("play"), {{20, m + 86}, {w, 74}}, PLAY, 28.0f);
  _play->pressed.connect(*this, [this] {
    click();
    GameManager& p = context().progress;
    // Step 7 of the tour points at this button, so the press itself completes the step. It is
    // stored before the battle starts.
    if (p.onboarding_step() == 7) p.set_onboarding_step(8);
    p.start_arena_battle();
  });
  const bool active = c.progress.is_tournament_active();
  const std::string tournament_text = active ? format_text(t("tournament_menu_cont"), {c.progress.tournament_round()})
                                             : t("tournament_menu_btn");
  _tournament = kit().button(*this, "TournamentButton", tournament_text, {{20, m + 170}, {w, 74}}, TOURNAMENT, 24.0f);
  // Marks a tournament that is under way or free to enter. This is decided once, as the menu is
  // built; the two refresh methods don't touch it.
  if (active || c.progress.can_free_tournament()) {
    // Works on a copy of the kit's normal box and sets it back for that state alone, so the
    // button's other states keep the kit's border.
    eng::StyleBox lit = _tournament->get_style(eng::ButtonState::NORMAL);
    lit.border_width = 3.0f;
    lit.border_color = TOURNAMENT_BORDER;
    _tournament->set_style(eng::ButtonState::NORMAL, lit);
  }
  _tournament->pressed.connect(*this, [this] { open_tournament(); });
  if (!c.config.is_yandex_games()) {
    OnlinePvP* hub = c.hub;
    // Chooses only the caption. What a press does depends on the hub pointer, which the handler
    // tests by itself.
    const bool live = hub && hub->is_server_enabled();
    eng::Button* online = kit().button(*this, "OnlinePvPMenuBtn", t(live ? "online_pvp_menu_btn" : "online_pvp_menu_soon"),
                                       {{20, m + 254}, {w, 72}}, ONLINE, 22.0f);
    // The handler keeps the raw hub pointer, so the hub has to outlive this button.
    online->pressed.connect(*this, [this, hub] {
      click();
      if (!hub) {
        show_toast(t("coming_soon"), kit_colors::NOT_NOW);
        return;
      }
      _open_online_lobby(*hub);
    });
  }
}

// The handler keeps scene_key as a view, not a copy, so callers must pass text that outlives the
// button; the string literals used in _build_navigation() do.
eng::Button* MainMenu::_nav_button(eng::Rect2 rect, std::string name, std::string_view text, eng::Color base,
                                   float size, std::string_view scene_key) {
  eng::Button* b = kit().button(*this, std::move(name), text, rect, base, size);
  b->pressed.connect(*this, [this, scene_key] {
    click();
    GameManager& p = context().progress;
    // Step 3 of the tour asks for the heroes button, so pressing it moves the tour on before the
    // scene changes. Other buttons leave the step alone.
    if (scene_key == "heroes" && p.onboarding_step() == 3) p.set_onboarding_step(4);
    context().scenes.goto_scene(scene_key);
  });
  return b;
}

void MainMenu::_build_navigation() {
  // The 44 px are two side margins of 14 and two gaps of 8: at a width of 720 each button is about
  // 225 px wide.
  const float w = (vp().x - 44.0f) / 3.0f;
  auto at = [w](int i, float top) { return eng::Rect2{{14.0f + static_cast<float>(i) * (w + 8.0f), top}, {w, 68}}; };
  // Measured up from the bottom edge, so the rows stay there at any height. With buttons 68 high,
  // 10 px remain between the rows and 14 px below the second.
  const float row1 = vp().y - 160.0f, row2 = vp().y - 82.0f;
  (void)_nav_button(at(0, row1), "ArenaButton", "🏆 " + t("arena"), NAV_ROW_1, 20.0f, "arena");
  // Kept because step 3 of the tour points at this button's rect.
  _heroes = _nav_button(at(1, row1), "HeroesButton", "🦸 " + t("heroes"), NAV_ROW_1, 20.0f, "heroes");
  (void)_nav_button(at(2, row1), "CollectionButton", "🎒 " + t("collection"), NAV_ROW_1, 20.0f, "collection");

  const std::size_t chests = context().progress.chests().size();
  std::string rewards = "🎁 " + t("rewards");
  // The count is added only when there is a chest to open, so the text never shows a zero.
  if (chests > 0) rewards += format_text(" (%d)", {chests});
  // This build has no friends button, so two wider buttons share the second row: at 720 each is
  // (720 - 36) / 2 = 342 px.
  if (context().config.is_yandex_games()) {
    const float half = (vp().x - 36.0f) / 2.0f;
    (void)_nav_button({{14, row2}, {half, 68}}, "RewardsButton", rewards, NAV_ROW_2, 22.0f, "rewards");
    (void)_nav_button({{14 + half + 8, row2}, {half, 68}}, "ShopButton", "🛒 " + t("shop"), NAV_ROW_2, 22.0f, "shop");
    return;
  }
  (void)_nav_button(at(0, row2), "FriendsNavBtn", "👥 " + t("friends"), FRIENDS, 22.0f, "friends");
  (void)_nav_button(at(1, row2), "RewardsButton", rewards, NAV_ROW_2, 22.0f, "rewards");
  (void)_nav_button(at(2, row2), "ShopButton", "🛒 " + t("shop"), NAV_ROW_2, 22.0f, "shop");
}

// --- refreshes ---------------------------------------------------------------------------------------

void MainMenu::refresh_counters() {
  // The labels are null until the counter bar is built. They are made together, so testing the
  // first is enough.
  if (!_counters[0]) return;
  const GameManager& p = context().progress;
  _counters[0]->set_text(format_text("💰 %d", {p.gold()}));
  _counters[1]->set_text(format_text("💎 %d", {p.gems()}));
  _counters[2]->set_text(format_text("🏆 %d", {p.trophies()}));
  _counters[3]->set_text(format_text("⭐ %d", {p.total_campaign_stars()}));
}

// Recolours the buttons through style_button(), which may be called again on the same button. The
// text size is passed each time, since leaving it out would bring back the kit's default.
void MainMenu::refresh_badges() {
  if (!_quests) return;
  const GameManager& p = context().progress;
  kit().style_button(*_quests, p.has_claimable_quest() ? BADGE_GREEN : BADGE_OFF, 18.0f);
  kit().style_button(*_wheel, p.can_free_spin() ? BADGE_ORANGE : BADGE_OFF, 18.0f);
  // The index counts from 0 and the player's days from 1, so index 0 is shown as day 1.
  _daily->set_text("🎁 " + format_text(t("daily"), {p.next_daily_index() + 1}));
  kit().style_button(*_daily, p.can_claim_daily() ? BADGE_GREEN : DAILY_OFF, 18.0f);
}

// Bundles what a modal opened through open_in() needs from the menu: the layer, the screen size, a
// way to close and a way to show a toast. Both callbacks hold this menu's pointer, so they must
// not be called after it is gone.
OpenIn MainMenu::_open_in_args() {
  return OpenIn{*modal_layer(), vp(),
                [this] {
                  click();
                  close_modal();
                },
                [this](const std::string& text, eng::Color color) { show_toast(text, color); }};
}

void MainMenu::_open_online_lobby(OnlinePvP& hub) {
  // Empties the layer first, so the lobby doesn't open on top of an earlier modal. The click has
  // already been played by the online button's handler.
  modal_layer()->clear();
  (void)OnlinePvPModal::open_in(_open_in_args(), LobbyServices{hub, context().i18n, context().audio, context().scenes});
}

void MainMenu::open_tournament() {
  click();
  modal_layer()->clear();
  (void)TournamentModal::open_in(_open_in_args(), context());
}

// Shared end of the quests, wheel, daily and exit modals. Gold, gems or claimable rewards may have
// changed while one was open, so the counters and badges are read again.
void MainMenu::on_modal_closed() {
  modal_layer()->let_taps_through();
  refresh_counters();
  refresh_badges();
}

// --- modals ------------------------------------------------------------------------------------------

void MainMenu::open_quests() {
  click();
  ModalLayer& layer = *modal_layer();
  layer.clear();
  QuestsModal* modal = layer.open(std::make_unique<QuestsModal>(context()));
  // The pointer is tested before connecting, as open() may give none. Without this connection the
  // layer would not be told here to let taps through again.
  if (modal) modal->closed.connect(*this, [this] { on_modal_closed(); });
}

void MainMenu::open_wheel() {
  click();
  ModalLayer& layer = *modal_layer();
  layer.clear();
  LuckyWheelModal* modal = layer.open(std::make_unique<LuckyWheelModal>(context()));
  // A spin uses up the free turn or gold, so closing the wheel has to refresh its badge and the
  // counters, which on_modal_closed() does.
  if (modal) modal->closed.connect(*this, [this] { on_modal_closed(); });
}

void MainMenu::open_daily() {
  (void)DailyRewardModal::open(
      *modal_layer(), vp(), context(), kit(), [this] { on_modal_closed(); }, [this] { on_modal_closed(); });
}

void MainMenu::open_exit_confirmation() {
  (void)ExitConfirmation::open(*modal_layer(), vp(), context(), kit(), [this] { on_modal_closed(); });
}

bool MainMenu::_wheel_is_spinning() const {
  // The cast gives null both for an empty layer and for another kind of modal, so either one
  // counts as not spinning.
  const auto* wheel = dynamic_cast<const LuckyWheelModal*>(modal_layer()->modal());
  return wheel && wheel->is_spinning();
}

// --- the menu's own update prompt --------------------------------------------------------------------

void MainMenu::show_forced_update(std::string reason, std::string update_url) {
  if (!_forced_update_layer) return;
  _free_guide();
  // A spinning wheel is left in place under the prompt, so that it can finish and grant its paid
  // prize; another modal is closed.
  if (modal_layer()->has_modal() && !_wheel_is_spinning()) close_modal();
  // A second signal replaces the prompt instead of stacking a new one on it. The old one is hidden
  // at once, because queue_free() puts off its deletion.
  if (ForceUpdateModal* earlier = _forced_update.get()) {
    earlier->set_visible(false);
    earlier->queue_free();
  }
  // From here the full-screen layer catches the taps meant for the menu below.
  _forced_update_layer->set_mouse_filter(eng::MouseFilter::STOP);
  ScreenContext& c = context();
  auto* modal = _forced_update_layer->create_child<ForceUpdateModal>(c.i18n, c.audio, c.platform);
  modal->setup(vp(), std::move(reason), UpdatePrompt{true, std::move(update_url), {}, {}}, c.config.is_rustore());
  _forced_update = eng::ObjectRef<ForceUpdateModal>(modal);
}

void MainMenu::clear_forced_update() {
  if (ForceUpdateModal* modal = _forced_update.get()) {
    modal->set_visible(false);
    modal->queue_free();
  }
  // Forgotten at once and not when the deletion happens, since on_back_pressed() and
  // show_onboarding_if_needed() take a set reference as a prompt still on screen.
  _forced_update = {};
  if (_forced_update_layer) _forced_update_layer->set_mouse_filter(eng::MouseFilter::IGNORE);
}

// --- back key and hero tap ---------------------------------------------------------------------------

bool MainMenu::on_back_pressed() {
  OnlinePvPApi& online = context().online;
  if (online.has_blocking_update_modal()) return true;
  if (online.has_optional_update_modal()) {
    online.dismiss_optional_update_modal();
    return true;
  }
  // A forced update can't be dismissed with the back key, so the press is swallowed.
  if (_forced_update) return true;
  if (_guide) {
    click();
    _on_skip();
    return true;
  }
  if (modal_layer()->has_modal()) {
    if (_wheel_is_spinning()) return true;  // it finishes its spin and grants its prize
    click();
    close_modal();
    return true;
  }
  open_exit_confirmation();
  return true;
}

// Receives the presses that no child took. Only the start of a press counts; moves and releases
// return false.
bool MainMenu::gui_input(const eng::InputEvent& event, eng::Vec2 local) {
  const eng::PointerEvent* p = eng::as_pointer(event);
  if (!p || p->phase != eng::PointerPhase::PRESS) return false;
  const eng::Vec2 d = local - hero_anchor();
  // Compares the straight distance to the anchor with the radius, so the tap area is a circle: a
  // press 30 px across and 40 px down is 50 px away.
  if (_hero && std::sqrt(d.x * d.x + d.y * d.y) <= HERO_TAP_RADIUS) {
    _hero->play_idle_alt();
    context().audio.play_sfx("special");
  }
  return true;
}

// --- the tour ----------------------------------------------------------------------------------------

void MainMenu::_free_guide() {
  if (OnboardingOverlay* guide = _guide.get()) {
    guide->set_visible(false);
    guide->queue_free();
  }
  _guide = {};
}

void MainMenu::show_onboarding_if_needed() {
  // Removes an earlier guide first, so a repeated call leaves one at most, and none when a check
  // below returns.
  _free_guide();
  if (!_onboarding_layer || _forced_update || modal_layer()->has_modal()) return;
  GameManager& p = context().progress;
  int step = p.onboarding_step();
  // A new player has step 0; the tour starts by storing step 1, so it is the stored step that
  // later calls and _on_next() go on from.
  if (step == 0 && p.should_start_onboarding()) {
    step = 1;
    p.set_onboarding_step(1);
  }
  // Only these steps are shown on the menu. For another one, such as 4 or 8, no guide is made.
  if (step != 1 && step != 2 && step != 3 && step != 6 && step != 7) return;

  auto* guide = _onboarding_layer->create_child<OnboardingOverlay>(context().i18n, context().audio, context().looks);
  _guide = eng::ObjectRef<OnboardingOverlay>(guide);
  guide->skip_pressed.connect(*this, [this] { _on_skip(); });
  guide->next_pressed.connect(*this, [this] { _on_next(); });
  switch (step) {
    case 1: guide->setup(vp(), t("onb_s1"), t("onb_next")); break;
    case 2: guide->setup(vp(), t("onb_s2"), t("onb_go")); break;
    // Steps 3 and 7 have no text for a next button: the pointed-at button moves the tour on, in
    // _nav_button() and in the play button's handler.
    case 3: guide->setup(vp(), t("onb_s3"), "", _heroes->get_global_rect(), true); break;
    case 6: {
      // Joins the two buttons' rects into one. They share x and width and the tournament starts
      // 170 px lower, so the result is 170 + 74 = 244 px high and takes in the play button between
      // them.
      const eng::Rect2 a = _campaign->get_global_rect(), b = _tournament->get_global_rect();
      const eng::Vec2 top_left{std::min(a.position.x, b.position.x), std::min(a.position.y, b.position.y)};
      const eng::Vec2 end{std::max(a.end().x, b.end().x), std::max(a.end().y, b.end().y)};
      guide->setup(vp(), t("onb_s6"), t("onb_to_battle"), {top_left, end - top_left}, false);
      break;
    }
    case 7: guide->setup(vp(), t("onb_s7"), "", _play->get_global_rect(), true); break;
    default: break;
  }
}

void MainMenu::_on_next() {
  GameManager& p = context().progress;
  // Read from the progress and not from the guide, so the step stored there decides what follows.
  const int step = p.onboarding_step();
  if (step == 1 || step == 2 || step == 6) {
    // The menu's steps aren't all in a row: 1 leads to 2, 2 to 3 and 6 to 7.
    p.set_onboarding_step(step == 6 ? 7 : step + 1);
    // Rebuilt at the end of the frame: the guide whose button or dim called here is still busy.
    call_deferred([this] { show_onboarding_if_needed(); });
    _free_guide();
  } else {
    // In the remaining steps the guide just goes away; the stored step stays as it is.
    _free_guide();
  }
}

void MainMenu::_on_skip() {
  // Stored before the guide is removed. No new guide is asked for here, unlike in _on_next().
  context().progress.skip_onboarding();
  _free_guide();
}

}  // namespace vx

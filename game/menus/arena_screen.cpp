// The arena screen: league, difficulty, arenas, duel buttons and the gate modal.
#include "game/menus/arena_screen.h"

#include "game/core/text_format.h"
#include "game/menus/catalog_paint.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"
#include "game/menus/online_lobby_modal.h"
#include "game/menus/tournament_modal.h"

#include <array>

namespace vx {

namespace {
// Stacks the league panel, difficulty row, arena list and duel buttons down the screen, all filled
// from the progress service. A press asks that service to check or store the choice, and then just
// the affected part is redrawn: the weekly and difficulty buttons are restyled in place, while the
// arena cards are thrown away and built again. The static functions work out the state from
// progress alone, without widgets. The gate, lobby and tournament cards share the one modal layer
// that build() adds last.
constexpr eng::Color BACKGROUND{0.08f, 0.1f, 0.19f, 1.0f};
constexpr eng::Color TROPHY_COLOR{1.0f, 0.78f, 0.28f, 1.0f};
constexpr eng::Color WEEKLY_ON{0.24f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color WEEKLY_OFF{0.26f, 0.28f, 0.4f, 1.0f};
constexpr eng::Color WEEKLY_PRIZE{1.0f, 0.85f, 0.25f, 1.0f};
constexpr std::array<eng::Color, 3> DIFF_COLORS = {
    {{0.26f, 0.74f, 0.44f, 1.0f}, {0.28f, 0.58f, 0.96f, 1.0f}, {0.92f, 0.34f, 0.3f, 1.0f}}};
constexpr std::array<std::string_view, 3> DIFF_KEYS = {"diff_easy", "diff_normal", "diff_hard"};
constexpr eng::Color DIFF_OPEN{0.22f, 0.26f, 0.4f, 1.0f};
constexpr eng::Color DIFF_LOCKED{0.18f, 0.2f, 0.3f, 1.0f};
constexpr eng::Color CARD_FILL{0.13f, 0.15f, 0.26f, 1.0f};
constexpr eng::Color LOCKED_BORDER{0.28f, 0.3f, 0.38f, 1.0f};
constexpr eng::Color LOCKED_BADGE_BORDER{0.4f, 0.4f, 0.45f, 1.0f};
constexpr eng::Color MOD_COLOR{0.65f, 0.9f, 1.0f, 1.0f};
constexpr eng::Color REQ_COLOR{1.0f, 0.8f, 0.32f, 1.0f};
constexpr eng::Color SELECTED_COLOR{0.24f, 0.7f, 0.42f, 1.0f};
constexpr eng::Color LOCKED_BUTTON{0.24f, 0.26f, 0.36f, 1.0f};
constexpr eng::Color FIGHT_COLOR{0.96f, 0.42f, 0.14f, 1.0f};
constexpr eng::Color ONLINE_COLOR{0.14f, 0.56f, 0.78f, 1.0f};
constexpr eng::Color TOURNAMENT_COLOR{0.55f, 0.34f, 0.88f, 1.0f};
constexpr eng::Color GATE_TITLE{1.0f, 0.8f, 0.28f, 1.0f};
constexpr eng::Color GO_CAMPAIGN{0.22f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color STAY_WEAK{0.28f, 0.36f, 0.56f, 1.0f};
constexpr float CARD_HEIGHT = 144.0f;
}  // namespace

ArenaScreen::ArenaScreen(ScreenContext& context) : KitScreen("ArenaScreen", context, kit_styles::ARENA) {}

std::string_view ArenaScreen::selected_arena(const GameManager& progress) {
  const ArenaRow& stored = GameManager::get_arena(progress.current_arena_id());
  // The row counts only if its id equals the stored one, so a lookup that answers with some other
  // row ends at the first arena, just as a locked choice does.
  if (stored.id == progress.current_arena_id() && progress.is_arena_unlocked(stored)) return stored.id;
  return GameManager::arenas()[0].id;
}

ArenaButton ArenaScreen::arena_button(const GameManager& progress, const ArenaRow& arena) {
  if (progress.is_arena_unlocked(arena)) {
    return arena.id == selected_arena(progress) ? ArenaButton::SELECTED : ArenaButton::SELECT;
  }
  // The chapter gate is tested before trophies. An arena that lacks both is therefore LOCKED_GATE,
  // and LOCKED_TROPHIES means that enough chapters are done.
  return progress.completed_chapters() < arena.req_chapter ? ArenaButton::LOCKED_GATE : ArenaButton::LOCKED_TROPHIES;
}

// The number is compared with the button positions 0 to 2 in _style_difficulty(), so the enum's
// values must follow the order of DIFF_KEYS and DIFF_COLORS.
int ArenaScreen::shown_difficulty(const GameManager& progress) { return static_cast<int>(progress.arena_difficulty()); }

void ArenaScreen::build() {
  add_background(BACKGROUND);
  TopBar& bar = add_top_bar(t("arena_title"));
  (void)bar.add_counter(format_text("🏆 %d", {context().progress.trophies()}), TROPHY_COLOR);
  _build_league();
  _build_difficulty();
  _list = create_child<eng::ScrollList>("ArenaList");
  // On a screen 1280 high the list covers 308 to 1180, which leaves 10 below the difficulty panel
  // and 12 above the duel buttons at 1192.
  _list->set_rect({{16, 308}, {vp().x - 32, vp().y - 408}});
  _list->get_content().set_separation(12.0f);
  // The cards and their tappable buttons get the same filter, so that a drag begun on one of them
  // can still reach the list and scroll it.
  _list->get_content().set_mouse_filter(eng::MouseFilter::PASS);
  // The guard must exist before _rebuild_arenas(), which registers the card buttons' taps with it.
  _guard = ScrollDragGuard::attach(_list);
  _rebuild_arenas();
  _build_bottom();
  // Added after the rest so that modals come later in child order than the screen's own widgets.
  // The open functions dereference this layer without a check, so they need build() to have run.
  add_modal_layer();
}

void ArenaScreen::_build_league() {
  const GameManager& p = context().progress;
  eng::Panel* panel = kit().panel(*this, {16, 92}, {vp().x - 32, 92}, {}, "LeaguePanel");
  const LeagueRow& league = p.current_league();
  eng::Label* name = kit().label(*panel, std::string(league.icon) + " " + t(league.name_key), 22.0f,
                                 paint_color(league.color).lightened(0.15f), {}, "LeagueName");
  // On a screen 720 wide the label ends at 436 and the weekly button starts at 458.
  name->set_rect({{16, 10}, {vp().x - 300, 34}});
  // An empty result means the top league: the line then shows the trophies alone, with no next
  // target.
  const std::optional<LeagueRow> next = p.next_league();
  const std::string second = next ? format_text(t("league_next_req"), {p.trophies(), next->min_trophies, t(next->name_key)})
                                  : format_text(t("league_max_tag"), {p.trophies()});
  eng::Label* line = kit().label(*panel, second, 18.0f, eng::Color::WHITE, {}, "LeagueLine");
  line->set_rect({{16, 48}, {vp().x - 300, 30}});
  // The text is left empty because _refresh_weekly() sets the text, the colour and the disabled
  // state together at the end of this method.
  _weekly = kit().button(*panel, "WeeklyPrizeButton", "", {{vp().x - 32 - 230, 18}, {214, 56}}, WEEKLY_ON);
  _weekly->pressed.connect(*this, [this] {
    // The claim itself decides, not the look of the button: an empty prize gives just a click
    // sound and changes nothing on the panel.
    const std::optional<LeaguePrize> prize = context().progress.claim_weekly_league();
    if (!prize) {
      click();
      return;
    }
    context().audio.play_sfx("reward");
    // Comes after the claim, because the refresh asks the progress service whether a prize is
    // still open.
    _refresh_weekly();
    show_toast(format_text("+%d 💰  +%d 💎  +🎁", {prize->gold, prize->gems}), WEEKLY_PRIZE);
  });
  _refresh_weekly();
}

void ArenaScreen::_refresh_weekly() {
  const bool open = context().progress.can_claim_weekly_league();
  _weekly->set_text(t(open ? "league_weekly_btn" : "league_claimed"));
  kit().style_button(*_weekly, open ? WEEKLY_ON : WEEKLY_OFF);
  _weekly->set_disabled(!open);
}

void ArenaScreen::_build_difficulty() {
  eng::Panel* panel = kit().panel(*this, {16, 194}, {vp().x - 32, 104}, {}, "DifficultyPanel");
  eng::Label* heading = kit().label(*panel, t("diff_label"), 18.0f, eng::Color::WHITE, {}, "DifficultyLabel");
  heading->set_rect({{16, 6}, {vp().x - 64, 30}});
  // Subtracted are the panel's outer margins (32), its inner margins (32) and two gaps of 8. At a
  // width of 720 this leaves 640 / 3, about 213 a button, and the third ends at 672, 16 inside the
  // panel's edge.
  const float bw = (vp().x - 32 - 32 - 16) / 3.0f;
  for (int i = 0; i < 3; ++i) {
    eng::Button* b = kit().button(*panel, format_text("Difficulty_%d", {i}), "",
                                  {{16 + (bw + 8) * static_cast<float>(i), 40}, {bw, 54}}, DIFF_OPEN, 16.0f);
    // i is captured by value because the loop variable is gone when the press arrives. Locked
    // levels stay enabled, since their press has to open the gate.
    b->pressed.connect(*this, [this, i] { press_difficulty(i); });
    _difficulty[static_cast<std::size_t>(i)] = b;
  }
  _style_difficulty();
}

void ArenaScreen::_style_difficulty() {
  const GameManager& p = context().progress;
  const int current = shown_difficulty(p);
  for (int i = 0; i < 3; ++i) {
    eng::Button& b = *_difficulty[static_cast<std::size_t>(i)];
    const bool open = p.is_difficulty_unlocked(i);
    b.set_text((open ? "" : "🔒 ") + t(DIFF_KEYS[static_cast<std::size_t>(i)]));
    // The current level is tested first, so it keeps its own colour whatever its lock state; the
    // others are told apart by open or locked.
    kit().style_button(b, i == current ? DIFF_COLORS[static_cast<std::size_t>(i)] : open ? DIFF_OPEN : DIFF_LOCKED,
                       16.0f);
  }
}

void ArenaScreen::press_difficulty(int i) {
  click();
  GameManager& p = context().progress;
  // A locked level leaves the stored choice as it was and opens the gate with the chapter it
  // needs.
  if (!p.is_difficulty_unlocked(i)) {
    open_gate(format_text(t("arena_gate_diff_body"), {t(DIFF_KEYS[static_cast<std::size_t>(i)]),
                                                      GameManager::required_chapter_for_difficulty(i)}));
    return;
  }
  (void)p.set_arena_difficulty(i);
  _style_difficulty();
}

void ArenaScreen::_rebuild_arenas() {
  eng::VBoxContainer& rows = _list->get_content();
  // Walks from the back so that the remaining indices stay valid even if a row leaves the
  // container at once. The old rows are hidden and queued instead of deleted on the spot, because
  // press_arena() can arrive here from a button inside one of them, and they must not show beside
  // the new cards.
  for (int i = rows.get_child_count() - 1; i >= 0; --i) {
    eng::Node* row = rows.get_child(i);
    if (auto* item = dynamic_cast<eng::CanvasItem*>(row)) item->set_visible(false);
    row->queue_free();
  }
  const GameManager& p = context().progress;
  const float w = vp().x - 32;
  for (std::size_t index = 0; index < GameManager::arenas().size(); ++index) {
    const ArenaRow& arena = GameManager::arenas()[index];
    const bool open = p.is_arena_unlocked(arena);
    const eng::Color accent = paint_color(arena.accent);
    eng::Panel* card = kit().row_panel(rows, {0, 0}, {w, CARD_HEIGHT}, CARD_FILL, open ? accent : LOCKED_BORDER,
                                       "Arena_" + std::string(arena.id));
    // The rows container does the placing, so the card's size is also given as a minimum for that
    // layout to keep.
    card->set_custom_minimum_size({w, CARD_HEIGHT});
    card->set_mouse_filter(eng::MouseFilter::PASS);
    // The style is copied, changed and set back, which keeps the fill and border colour from
    // row_panel() and alters the border width alone.
    eng::StyleBox plate = card->get_style();
    plate.border_width = 3.0f;
    card->set_style(plate);

    eng::StyleBox disc;
    disc.bg_color = accent.darkened(open ? 0.35f : 0.65f);
    // Half of the badge's side of 88, which makes the square panel a circle.
    disc.corner_radius = 44.0f;
    disc.border_width = 3.0f;
    disc.border_color = open ? accent.lightened(0.25f) : LOCKED_BADGE_BORDER;
    auto* badge = card->create_child<eng::Panel>(disc, "ArenaBadge");
    badge->set_art_cache(eng::ArtCache::ON);
    badge->set_mouse_filter(eng::MouseFilter::IGNORE);
    badge->set_rect({{14, 28}, {88, 88}});
    eng::Label* icon = kit().label(*badge, open ? "🏆" : "🔒", 34.0f, eng::Color::WHITE);
    icon->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    icon->set_rect({{0, 0}, {88, 88}});

    // The texts start at 116, right of the badge, and 160 is kept for the button. A card 688 wide
    // gives 412, so they end at 528 and the button begins at 530.
    const float tw = w - 116 - 160;
    eng::Label* name = kit().label(*card, t(arena.i18n_key), 21.0f, eng::Color::WHITE.with_alpha(open ? 1.0f : 0.55f),
                                   {}, "ArenaName");
    name->set_wrap(eng::TextWrap::WORDS);
    name->set_rect({{116, 12}, {tw, 56}});
    // The key comes from the arena's position, not its id: the first arena reads "arena_mod_0".
    // Reordering the table means renumbering these texts.
    eng::Label* mod = kit().label(*card, t(format_text("arena_mod_%d", {index})), 17.0f, MOD_COLOR, {}, "ArenaMod");
    mod->set_rect({{116, 70}, {tw, 28}});
    // A req_chapter of 0 means no campaign condition, so just the trophies are named.
    const std::string req = arena.req_chapter > 0
                                ? format_text(t("arena_req_both"), {arena.trophies, arena.req_chapter})
                                : format_text(t("trophies_req"), {arena.trophies});
    eng::Label* req_line = kit().label(*card, req, 17.0f, REQ_COLOR, {}, "ArenaReq");
    req_line->set_rect({{116, 100}, {tw, 28}});

    const eng::Rect2 rect{{w - 158, 43}, {144, 58}};
    const std::string button_name = "ArenaSelect_" + std::string(arena.id);
    switch (arena_button(p, arena)) {
      case ArenaButton::SELECTED: {
        eng::Button* b = kit().button(*card, button_name, t("selected"), rect, SELECTED_COLOR);
        b->set_disabled(true);
        break;
      }
      case ArenaButton::SELECT: {
        eng::Button* b = kit().button(*card, button_name, t("select"), rect, accent.darkened(0.1f));
        b->set_mouse_filter(eng::MouseFilter::PASS);
        // Goes through the drag guard instead of the pressed signal, so that a scroll that begins
        // on the button is not taken for a choice. The index is captured, since it does not depend
        // on the card that the press will replace.
        _guard.connect_tap(*b, [this, index] { press_arena(index); });
        break;
      }
      case ArenaButton::LOCKED_GATE:
      case ArenaButton::LOCKED_TROPHIES: {
        eng::Button* b = kit().button(*card, button_name, "🔒 " + t("locked"), rect, LOCKED_BUTTON);
        b->set_mouse_filter(eng::MouseFilter::PASS);
        // Missing trophies have no gate text, so that button is disabled; a chapter gate stays
        // tappable and explains itself through press_arena().
        if (arena_button(p, arena) == ArenaButton::LOCKED_TROPHIES) {
          b->set_disabled(true);
        } else {
          _guard.connect_tap(*b, [this, index] { press_arena(index); });
        }
        break;
      }
    }
  }
}

void ArenaScreen::press_arena(std::size_t index) {
  const ArenaRow& arena = GameManager::arenas()[index];
  GameManager& p = context().progress;
  click();
  if (!p.is_arena_unlocked(arena)) {
    // An arena short of trophies alone returns without a message or a change. Its button is
    // disabled, but this method is public and can be called directly.
    if (p.completed_chapters() < arena.req_chapter) {
      open_gate(format_text(t("arena_gate_arena_body"), {arena.req_chapter, arena.trophies}));
    }
    return;
  }
  p.set_current_arena_id(std::string(arena.id));
  // Both the old and the new choice change their buttons, so the whole list is rebuilt. The arena
  // reference stays usable for the toast because it points into the arena table, not into a card.
  _rebuild_arenas();
  show_toast(t("arena_selected_toast"), paint_color(arena.accent));
}

void ArenaScreen::_build_bottom() {
  // The 48 is two margins of 16 and two gaps of 8. A width of 720 gives 224 a button, at 16, 248
  // and 480, ending at 704.
  const float bw = (vp().x - 48) / 3.0f;
  const float y = vp().y - 88;
  eng::Button* fight = kit().button(*this, "ArenaFightButton", "⚔ " + t("play"), {{16, y}, {bw, 72}}, FIGHT_COLOR, 19.0f);
  fight->pressed.connect(*this, [this] {
    click();
    context().progress.start_arena_battle();
  });
  eng::Button* online = kit().button(*this, "ArenaOnlinePvPBtn", t("online_pvp_btn"), {{16 + bw + 8, y}, {bw, 72}},
                                     ONLINE_COLOR, 18.0f);
  online->pressed.connect(*this, [this] {
    click();
    open_online_lobby();
  });
  const GameManager& p = context().progress;
  // The round is read when the screen is built; this file does not update the button afterwards.
  const std::string text = p.is_tournament_active() ? format_text(t("tournament_btn_cont"), {p.tournament_round()})
                                                    : t("tournament_btn");
  eng::Button* tournament = kit().button(*this, "ArenaTournamentButton", text, {{16 + 2 * (bw + 8), y}, {bw, 72}},
                                         TOURNAMENT_COLOR, 18.0f);
  tournament->pressed.connect(*this, [this] {
    click();
    open_tournament();
  });
}

// Clears the layer first, so that a new card replaces an open one instead of stacking on it. The
// callbacks capture the screen, so they may be called only while it lives.
OpenIn ArenaScreen::_open_in_args() {
  ModalLayer& layer = *modal_layer();
  layer.clear();
  return OpenIn{layer, vp(),
                [this] {
                  click();
                  close_modal();
                },
                [this](const std::string& text, eng::Color color) { show_toast(text, color); }};
}

void ArenaScreen::open_tournament() { (void)TournamentModal::open_in(_open_in_args(), context()); }

void ArenaScreen::open_online_lobby() {
  // LobbyServices takes the dereferenced hub, so the null test has to come before it is built.
  OnlinePvP* hub = context().hub;
  if (!hub) {
    // A screen built without the online hub (a test's) has no lobby to open.
    close_modal();
    show_toast(t("coming_soon"), kit_colors::NOT_NOW);
    return;
  }
  (void)OnlinePvPModal::open_in(_open_in_args(),
                                LobbyServices{*hub, context().i18n, context().audio, context().scenes});
}

void ArenaScreen::open_gate(const std::string& body) {
  ModalLayer& layer = *modal_layer();
  // The layer takes ownership of the control and hands back a pointer to it. Null means that
  // nothing was opened, and the method stops before it builds any contents.
  auto* gate = layer.open(std::make_unique<eng::Control>("ArenaGate"));
  if (!gate) return;
  gate->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  auto* dim = gate->create_child<ModalDim>(0.74f);
  dim->pressed_down.connect(*this, [this] {
    click();
    close_modal();
  });
  const float cw = card_width(vp(), 36.0f, 580.0f);
  eng::Panel* card = centred_card(kit(), *gate, vp(), {cw, 430}, "ArenaGateModal");
  eng::Label* title = kit().label(*card, t("arena_gate_title"), 24.0f, GATE_TITLE, {}, "GateTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{20, 20}, {cw - 40, 44}});
  eng::Label* text = kit().label(*card, body, 19.0f, eng::Color::WHITE, {}, "GateBody");
  text->set_wrap(eng::TextWrap::WORDS);
  text->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  text->set_rect({{24, 76}, {cw - 48, 240}});
  // Three gaps of 16 make up the 48. A card 580 wide gives buttons of 266, at 16 to 282 and 298 to
  // 564.
  const float bw = (cw - 48) / 2;
  eng::Button* go = kit().button(*card, "GoCampaignBtn", t("arena_gate_go_campaign"), {{16, 340}, {bw, 70}}, GO_CAMPAIGN);
  go->pressed.connect(*this, [this] {
    click();
    context().scenes.goto_scene("campaign");
  });
  eng::Button* stay = kit().button(*card, "StayWeakBtn", t("arena_gate_play_weak"), {{32 + bw, 340}, {bw, 70}}, STAY_WEAK);
  stay->pressed.connect(*this, [this] {
    click();
    close_modal();
  });
  pop_in(*card, 0.85f, 0.18);
}

}  // namespace vx

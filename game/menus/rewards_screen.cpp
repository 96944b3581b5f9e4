// The chest grid, the empty state and the opening sequence.
#include "game/menus/rewards_screen.h"
#include "game/menus/catalog_paint.h"

#include "engine/core/tween.h"
#include "engine/text/utf8.h"
#include "engine/ui/panel.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_dim.h"

#include <algorithm>

namespace vx {

namespace {
constexpr eng::Color CARD_FILL{0.14f, 0.16f, 0.26f, 0.95f};
constexpr eng::Color EMPTY_TINT{0.5f, 0.5f, 0.58f, 1.0f};
constexpr eng::Color SHOP_COLOR{0.92f, 0.64f, 0.16f, 1.0f};
constexpr eng::Color GOLD_COLOR{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color GEMS_COLOR{0.52f, 0.84f, 1.0f, 1.0f};
constexpr eng::Color XP_COLOR{0.7f, 1.0f, 0.72f, 1.0f};
constexpr eng::Color HERO_COLOR{1.0f, 0.62f, 0.22f, 1.0f};
constexpr eng::Color COLLECT_COLOR{0.24f, 0.74f, 0.42f, 1.0f};
constexpr float DIM_OPACITY = 0.8f;
// The body starts 12 px below the bar.
constexpr TopBarLook TOP_BAR{.height = RewardsScreen::BODY_TOP - 2 * TopBar::MARGIN, .counter_text = 22.0f};

}  // namespace

RewardsScreen::RewardsScreen(ScreenContext& context) : KitScreen("RewardsScreen", context, kit_styles::REWARDS) {}

// The counter and the content node are made before the first refresh and rebuild, which fill them.
// The modal layer is added after the content, so an opening is drawn over the grid.
void RewardsScreen::build() {
  add_background(BACKGROUND);
  TopBar& bar = add_top_bar(t("rewards_title"), TOP_BAR);
  _count = bar.add_counter("", eng::Color::WHITE);
  _count->set_name("ChestCount");
  _content = create_child<eng::Control>("Content");
  _content->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  _content->set_mouse_filter(eng::MouseFilter::IGNORE);
  add_modal_layer();
  // The count follows every change at once, but the grid is left alone while an opening is on
  // screen. collect rebuilds it when the opening ends, so a change held back here is not lost.
  context().progress.chests_changed.connect(*this, [this] {
    _refresh_count();
    if (!_modal_open) _rebuild();
  });
  _refresh_count();
  _rebuild();
}

void RewardsScreen::_refresh_count() {
  if (_count)
    _count->set_text(format_text(t("chests_count"), {static_cast<std::int64_t>(context().progress.chests().size())}));
}

// Empties the content node and fills it again from the current chests. Freeing is deferred, so the
// old nodes are hidden first and do not show through the new ones for the rest of the frame.
void RewardsScreen::_rebuild() {
  if (!_content) return;
  for (int i = _content->get_child_count() - 1; i >= 0; --i) {
    eng::Node* child = _content->get_child(i);
    if (auto* item = dynamic_cast<eng::CanvasItem*>(child)) item->set_visible(false);
    child->queue_free();
  }
  // The old guard was attached to the list that is now being freed. _build_grid attaches a new
  // one; the empty state has no list and leaves the reference empty.
  _guard = {};
  const std::vector<ChestEntry> chests = context().progress.chests();
  if (chests.empty())
    _build_empty();
  else
    _build_grid(chests);
}

void RewardsScreen::_build_grid(const std::vector<ChestEntry>& chests) {
  auto* list = _content->create_child<eng::ScrollList>("ChestList");
  list->set_rect({{GAP, BODY_TOP}, {vp().x - 2 * GAP, vp().y - 12.0f - BODY_TOP}});
  list->get_content().set_separation(GAP);
  list->get_content().set_mouse_filter(eng::MouseFilter::PASS);
  _guard = ScrollDragGuard::attach(list);
  // The 36 px are three gaps of 12: left, middle and right. On a 720 px wide view a card is 342
  // px, the second starts at 354 and ends at 696, which is the full width of its line.
  const float cw = (vp().x - 36.0f) / 2.0f;
  eng::Control* line = nullptr;
  for (std::size_t i = 0; i < chests.size(); ++i) {
    if (i % 2 == 0) {
      line = list->get_content().create_child<eng::Control>("ChestRow");
      line->set_custom_minimum_size({vp().x - 2 * GAP, CARD_HEIGHT});
      line->set_mouse_filter(eng::MouseFilter::PASS);
    }
    // A chest stored without a type is drawn as a common one; open applies the same fallback, so
    // the card and the opening animation agree.
    const ChestTypeRow& row = ChestTypes::info(chests[i].type.empty() ? ChestTypes::COMMON : chests[i].type);
    const eng::Color colour = paint_color(row.color);
    eng::StyleBox box = kit().panel_box(CARD_FILL);
    box.border_width = 3.0f;
    box.border_color = colour;
    auto* card = line->create_child<eng::Panel>(box, "ChestCard_" + std::to_string(i));
    card->set_art_cache(eng::ArtCache::ON);
    card->set_rect({{static_cast<float>(i % 2) * (cw + GAP), 0.0f}, {cw, CARD_HEIGHT}});
    card->set_mouse_filter(eng::MouseFilter::PASS);
    auto* icon = card->create_child<ChestIcon>();
    icon->setup(row.type, ChestIcon::CARD_SCALE);
    icon->set_position({cw / 2.0f, 84.0f});
    const std::string_view key = row.i18n_key.empty() ? std::string_view("chest_common") : row.i18n_key;
    eng::Label* name = kit().label(*card, t(key), 18.0f, colour, {}, "ChestName");
    name->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    name->set_rect({{8.0f, 140.0f}, {cw - 16.0f, 34.0f}});
    eng::Button* open_button = kit().button(*card, "OpenButton_" + std::to_string(i), t("open"),
                                            {{14.0f, 182.0f}, {cw - 28.0f, 52.0f}}, colour);
    const auto index = static_cast<std::int64_t>(i);
    // open decides by itself whether the press counts, and the button has nothing to do when it is
    // refused, so the result is dropped.
    open_button->pressed.connect(*this, [this, index] { (void)open(index); });
  }
}

// Positions are shares of the height left below the bar. On a 720 by 1280 view that is 1162 px,
// which puts the chest at about y 501, the text at 677 and the shop button at about 896.
void RewardsScreen::_build_empty() {
  const float body = vp().y - 12.0f - BODY_TOP;
  auto* icon = _content->create_child<ChestIcon>("EmptyChest");
  icon->setup(ChestTypes::COMMON, ChestIcon::EMPTY_SCALE);
  icon->set_modulate(EMPTY_TINT);
  icon->set_position({vp().x / 2.0f, BODY_TOP + body * 0.34f});
  eng::Label* text = kit().label(*_content, t("empty_inventory"), 22.0f, {0.85f, 0.88f, 0.95f, 1.0f}, {}, "EmptyText");
  text->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  text->set_wrap(eng::TextWrap::WORDS);
  text->set_rect({{40.0f, BODY_TOP + body * 0.5f - 10.0f}, {vp().x - 80.0f, 80.0f}});
  eng::Button* shop = kit().button(*_content, "EmptyShopButton", "🛒 " + t("shop"),
                                   {{(vp().x - 290.0f) / 2.0f, BODY_TOP + body * 0.68f}, {290.0f, 62.0f}}, SHOP_COLOR);
  shop->pressed.connect(*this, [this] {
    click();
    context().scenes.goto_scene("shop");
  });
}

std::vector<RewardsScreen::RewardRow> RewardsScreen::reward_rows(const ChestRoll& roll) const {
  std::vector<RewardRow> rows;
  if (roll.gold > 0) rows.push_back({"💰 " + t("reward_gold"), format_text("+%d", {roll.gold}), GOLD_COLOR});
  if (roll.gems > 0) rows.push_back({"💎 " + t("reward_gems"), format_text("+%d", {roll.gems}), GEMS_COLOR});
  if (roll.xp > 0) rows.push_back({"⭐ " + t("reward_xp"), format_text("+%d", {roll.xp}), XP_COLOR});
  // The name is upper-cased through the UTF-8 helper because byte-wise conversion would not handle
  // letters outside ASCII.
  if (!roll.unlocked_hero_name.empty())
    rows.push_back({"🦸 " + t("new_hero"), eng::utf8::to_upper(roll.unlocked_hero_name), HERO_COLOR});
  return rows;
}

// Starts the sequence and leaves the stored chest as it is; _lid opens it later by the index kept
// here. A press that ended a scroll is refused, and so is a second press while an opening runs.
bool RewardsScreen::open(std::int64_t index) {
  if (_guard.was_drag() || _modal_open) return false;
  const std::vector<ChestEntry> chests = context().progress.chests();
  if (index < 0 || index >= static_cast<std::int64_t>(chests.size())) return false;
  const std::string type =
      chests[static_cast<std::size_t>(index)].type.empty() ? std::string(ChestTypes::COMMON) : chests[static_cast<std::size_t>(index)].type;

  // The same screen object plays one opening after another, so each field of the sequence is reset
  // here. A leftover _granted or _collect would make process skip the lid or the collect button.
  _modal_open = true;
  _granted = false;
  _index = index;
  _elapsed = 0.0;
  _rows.clear();
  _rows_shown = 0;
  _collect = nullptr;
  ModalLayer& layer = *modal_layer();
  layer.clear();
  layer.take_taps();
  auto* dim = layer.create_child<ModalDim>(DIM_OPACITY, "OpeningDim");
  dim->set_opacity(0.0f);
  dim->create_tween().tween_method([dim](float a) { dim->set_opacity(a); }, 0.0f, 1.0f, 0.18).bind_to(*dim);
  _big_chest = layer.create_child<ChestIcon>("OpeningChest");
  _big_chest->setup(type, ChestIcon::OPENING_SCALE);
  _big_chest->set_position({vp().x * 0.5f, vp().y * 0.36f});
  _big_chest->shake_mag = 4.5f;
  context().audio.play_sfx("chest");
  return true;
}

// Drives the sequence from the time elapsed since the tap. _granted, _rows_shown and _collect
// record what has already happened, so each step runs once and a long frame skips none: a single
// step of 2 s stops the shake, opens the lid and adds the rows and the button together. With three
// rows the times are 1.04, 1.14 and 1.24 s, and the button comes at 1.34 s.
void RewardsScreen::process(double dt) {
  if (!_modal_open || !_big_chest) return;
  const double before = _elapsed;
  _elapsed += dt;
  // True only in the frame that crosses the half second, so the shake is stopped once.
  if (before < SHAKE_SECONDS && _elapsed >= SHAKE_SECONDS) _big_chest->shake_mag = 0.0f;
  // The halo grows linearly up to the lid: at 0.66 s it is (0.66 - 0.5) / 0.32 = 0.5.
  if (_elapsed >= SHAKE_SECONDS && !_granted)
    _big_chest->glow = static_cast<float>(std::min(1.0, (_elapsed - SHAKE_SECONDS) / GLOW_SECONDS));
  if (!_granted && _elapsed >= LID_AT) _lid();
  if (!_granted) return;
  while (_rows_shown < static_cast<int>(_rows.size()) && _elapsed >= row_time(_rows_shown)) _add_row(_rows_shown++);
  // With no rows at all this holds as well, and the button comes at 1.04 s, when the first row
  // would have come.
  if (!_collect && _rows_shown == static_cast<int>(_rows.size()) && _elapsed >= collect_time(_rows_shown)) _add_collect();
}

// Runs once per opening: _granted is set first, and process tests it before calling.
void RewardsScreen::_lid() {
  _granted = true;
  _big_chest->glow = 1.0f;
  ModalLayer& layer = *modal_layer();
  auto* flash = layer.create_child<eng::ColorRect>(eng::Color::WHITE, "OpeningFlash");
  flash->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  flash->set_mouse_filter(eng::MouseFilter::IGNORE);
  flash->set_opacity(0.0f);
  // The steps of this tween follow one another: 0.08 s up, 0.35 s down, then the flash frees
  // itself. The lid's two movements below are joined with parallel and run together.
  eng::Tween& ft = flash->create_tween();
  ft.tween_method([flash](float a) { flash->set_opacity(a); }, 0.0f, 0.75f, 0.08).bind_to(*flash);
  ft.tween_method([flash](float a) { flash->set_opacity(a); }, 0.75f, 0.0f, 0.35).bind_to(*flash);
  ft.callback([flash] { flash->queue_free(); });
  context().audio.play_sfx("reward");
  ChestIcon* chest = _big_chest;
  eng::Tween& lid = chest->create_tween();
  lid.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  lid.tween_method([chest](float v) { chest->lid_offset = v; }, 0.0f, -90.0f, 0.32).bind_to(*chest);
  lid.parallel().tween_method([chest](float v) { chest->lid_rotation = v; }, 0.0f, -0.4f, 0.32).bind_to(*chest);
  // Without a roll _rows stays empty, and the player gets just the collect button to close the
  // view.
  const std::optional<ChestRoll> roll = context().progress.open_chest(_index);
  if (roll) _rows = reward_rows(*roll);
}

// Rows are 48 px high and stacked from 54% of the height, with 16% of the width free on each side.
// On a 1280 px high view four rows end at about 883, clear of the collect button at about 1050.
void RewardsScreen::_add_row(int k) {
  const RewardRow& r = _rows[static_cast<std::size_t>(k)];
  auto* row = modal_layer()->create_child<eng::Control>("RewardRow_" + std::to_string(k));
  const eng::Vec2 size{vp().x * 0.68f, 48.0f};
  row->set_rect({{vp().x * 0.16f, vp().y * 0.54f + 48.0f * static_cast<float>(k)}, size});
  row->set_mouse_filter(eng::MouseFilter::IGNORE);
  // The pivot is the centre, so the row grows from its middle and not from its top left corner.
  row->set_pivot_offset(size / 2.0f);
  eng::Label* name = kit().label(*row, r.name, 24.0f, eng::Color::WHITE, {}, "RewardName");
  name->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);
  name->set_rect({{0.0f, 0.0f}, {size.x * 0.55f, size.y}});
  eng::Label* value = kit().label(*row, r.value, 28.0f, r.color, {}, "RewardValue");
  value->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
  value->set_rect({{size.x * 0.55f, 0.0f}, {size.x * 0.45f, size.y}});
  row->set_scale({0.0f, 0.0f});
  row->set_opacity(0.0f);
  eng::Tween& pop = row->create_tween();
  pop.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  pop.tween_method([row](float s) { row->set_scale({s, s}); }, 0.0f, 1.0f, 0.2).bind_to(*row);
  // BACK easing overshoots its end value. That gives the scale its bounce, but opacity has to be
  // held within 0..1.
  pop.parallel().tween_method([row](float a) { row->set_opacity(std::clamp(a, 0.0f, 1.0f)); }, 0.0f, 1.0f, 0.2).bind_to(*row);
}

void RewardsScreen::_add_collect() {
  _collect = kit().button(*modal_layer(), "CollectButton", t("collect"),
                          {{vp().x * 0.16f, vp().y * 0.82f}, {vp().x * 0.68f, 70.0f}}, COLLECT_COLOR, 26.0f);
  _collect->pressed.connect(*this, [this] { collect(); });
}

// Grants nothing, as the contents were paid at the lid. It clears the sequence's state and layer,
// then rebuilds the grid that was held back during the opening. A second call finds no collect
// button and returns.
void RewardsScreen::collect() {
  if (!_modal_open || !_collect) return;
  click();
  _modal_open = false;
  _big_chest = nullptr;
  _collect = nullptr;
  _rows.clear();
  modal_layer()->clear();
  _refresh_count();
  _rebuild();
}

// During an opening the press is always consumed: before the collect button exists it has no
// effect, so the sequence cannot be cut short, and afterwards it acts as that button.
bool RewardsScreen::on_back_pressed() {
  if (!_modal_open) return false;
  if (_collect) collect();
  return true;
}

void RewardsScreen::exit_tree() {
  // An opening cut off before the lid leaves its chest stored, to be opened another time; one past
  // the lid has opened it already. Either way the sequence ends here.
  _modal_open = false;
  // process and collect test these pointers, so once they are null neither touches the nodes of
  // the abandoned sequence.
  _big_chest = nullptr;
  _collect = nullptr;
  KitScreen::exit_tree();
}

}  // namespace vx

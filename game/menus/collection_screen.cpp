// The collection's tabs, cards, purchases and equipping.
#include "game/menus/collection_screen.h"
#include "game/menus/catalog_paint.h"

#include "engine/text/utf8.h"
#include "engine/ui/panel.h"
#include "game/core/text_format.h"
#include "game/menus/hero_portrait.h"
#include "game/menus/kit/ringed_disc.h"
#include "game/progress/hero_database.h"
#include "game/progress/text_lookup.h"

#include <algorithm>

namespace vx {

namespace {
// Draws the player's catalog as a scrolled list of cards, two to a line, with one tab shown at a
// time. build() makes the top bar and tab buttons once; show_tab() stores the tab name and calls
// _rebuild(), which drops the old list and fills a new one. Cards keep no state of their own: a
// button handler changes the progress service, then calls _rebuild() to read it back. _rebuild()
// must set _card_width and reset _line and _in_line before the first card, because _card() places
// cards from them.
constexpr eng::Color GOLD_LINE{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color GEMS_LINE{0.55f, 0.88f, 1.0f, 1.0f};
constexpr eng::Color TAB_ON{0.25f, 0.7f, 0.42f, 1.0f};
constexpr eng::Color TAB_OFF{0.22f, 0.26f, 0.42f, 1.0f};
constexpr eng::Color CARD_FILL{0.14f, 0.16f, 0.26f, 0.95f};
constexpr eng::Color NOT_OWNED{0.32f, 0.34f, 0.44f, 1.0f};
constexpr eng::Color LOCKED{0.3f, 0.3f, 0.4f, 1.0f};
constexpr eng::Color LOCKED_TINT{0.4f, 0.4f, 0.48f, 1.0f};
constexpr eng::Color SELECTED{0.24f, 0.7f, 0.42f, 1.0f};
constexpr eng::Color EQUIPPED{0.24f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color OWNED_EMOTE{0.24f, 0.68f, 0.42f, 1.0f};
constexpr eng::Color GOLD_PRICE{0.88f, 0.62f, 0.16f, 1.0f};
constexpr eng::Color GEMS_PRICE{0.32f, 0.62f, 0.96f, 1.0f};
constexpr eng::Color EQUIPPED_TOAST{0.35f, 0.92f, 0.55f, 1.0f};
constexpr eng::Color HERO_TOAST{1.0f, 0.84f, 0.24f, 1.0f};
constexpr float GAP = 12.0f;
constexpr float FIGURE_SCALE = 0.62f;
// The gold above the gems at the bar's right end.
constexpr TopBarLook TOP_BAR{.height = 80.0f, .counters = CounterLayout::STACKED, .counter_text = 24.0f, .title_text = 27.0f};

std::string price_text(std::string_view currency, int price) {
  return format_text(currency == "gold" ? "💰 %d" : "💎 %d", {price});
}
}  // namespace

CollectionScreen::CollectionScreen(ScreenContext& context)
    : KitScreen("CollectionScreen", context, kit_styles::COLLECTION) {}

void CollectionScreen::build() {
  add_background(BACKGROUND);
  TopBar& bar = add_top_bar(t("collection_title"), TOP_BAR);
  _gold = bar.add_counter("", GOLD_LINE);
  _gold->set_name("GoldLabel");
  _gems = bar.add_counter("", GEMS_LINE);
  _gems->set_name("GemsLabel");
  _refresh_balances();
  // Purchases and rewards never touch the two labels themselves; this signal brings the new
  // balances in.
  context().progress.currencies_changed.connect(*this, [this] { _refresh_balances(); });

  // The 48 is a margin of 12 on both sides plus four gaps of 6 between the five tabs. At a width
  // of 720 a tab is 134.4 wide, and the last one runs from 573.6 to 708.
  const float tw = (vp().x - 48.0f) / 5.0f;
  for (std::size_t i = 0; i < TABS.size(); ++i) {
    const std::string tab(TABS[i]);
    _tabs[i] = kit().button(*this, "CollectionTab_" + tab, t("col_" + tab),
                            {{12.0f + static_cast<float>(i) * (tw + 6.0f), bar.bottom() + GAP}, {tw, 56.0f}},
                            TAB_OFF, 18.0f);
    // The tab name is captured by value, since the loop's string is gone when the button is
    // pressed.
    _tabs[i]->pressed.connect(*this, [this, tab] {
      click();
      show_tab(tab);
    });
  }
  show_tab(_current_tab);
}

void CollectionScreen::_refresh_balances() {
  if (_gold) _gold->set_text(format_text("💰 %d", {context().progress.gold()}));
  if (_gems) _gems->set_text(format_text("💎 %d", {context().progress.gems()}));
}

void CollectionScreen::show_tab(std::string_view tab) {
  _current_tab = std::string(tab);
  // All tabs are styled again, so the one that was lit before need not be remembered.
  for (std::size_t i = 0; i < _tabs.size(); ++i)
    if (_tabs[i]) kit().style_button(*_tabs[i], TABS[i] == _current_tab ? TAB_ON : TAB_OFF, 18.0f);
  _rebuild();
}

void CollectionScreen::_rebuild() {
  // The guard is tied to the old list, so it is released before that list goes, and a new one is
  // attached below.
  _guard = {};
  if (_list) {
    // The list is hidden at once and only queued for freeing. _rebuild() often runs inside the
    // handler of a button in this very list, and that handler still uses its captured values after
    // the call.
    _list->set_visible(false);
    _list->queue_free();
  }
  const float width = vp().x - 2 * GAP;
  _list = create_child<eng::ScrollList>("CollectionList");
  _list->set_rect({{GAP, CONTENT_TOP}, {width, vp().y - 14.0f - CONTENT_TOP}});
  _list->get_content().set_separation(GAP);
  // PASS is set here and on the card lines and cards, so that a drag begun on a card can still
  // reach the list.
  _list->get_content().set_mouse_filter(eng::MouseFilter::PASS);
  _guard = ScrollDragGuard::attach(_list);
  // Two columns with one gap: at a screen width of 720 the list is 696 wide and a card 342, so the
  // second card starts at 354 and ends at 696.
  _card_width = (width - GAP) / 2.0f;
  // _line still points into the old list here. Without this reset the first new card would be
  // added to a line that is about to be freed.
  _line = nullptr;
  _in_line = 0;
  // A name that matches none of the four tests shows the effects, so a new tab needs its own
  // branch as well as an entry in TABS.
  if (_current_tab == "heroes") {
    const TextLookupOf<I18n> text(context().i18n);
    for (const HeroData& hero : HeroDatabase::all(&text)) _hero_card(hero);
  } else if (_current_tab == "skins") {
    for (const CosmeticRow& row : CosmeticsCatalog::SKINS) _cosmetic_card(row, 270.0f);
  } else if (_current_tab == "emotes") {
    for (const CosmeticRow& row : CosmeticsCatalog::EMOTES) _cosmetic_card(row, 240.0f);
  } else if (_current_tab == "avatars") {
    for (const CosmeticRow& row : CosmeticsCatalog::AVATARS) _cosmetic_card(row, 246.0f);
  } else {
    for (const CosmeticRow& row : CosmeticsCatalog::EFFECTS) _cosmetic_card(row, 246.0f);
  }
}

eng::Panel* CollectionScreen::_card(std::string id, float height, eng::Color border) {
  // The first card and every odd one after it open a new line; the third card, for example, finds
  // _in_line at 2 and starts again at column 0.
  if (!_line || _in_line == 2) {
    _line = _list->get_content().create_child<eng::Control>("CardRow");
    _line->set_mouse_filter(eng::MouseFilter::PASS);
    _in_line = 0;
  }
  // The line takes the height of its taller card, and its full width even when it holds only one
  // card.
  _line->set_custom_minimum_size({2 * _card_width + GAP, std::max(height, _line->get_custom_minimum_size().y)});
  eng::StyleBox box = kit().panel_box(CARD_FILL);
  box.corner_radius = 16.0f;
  box.border_width = 3.0f;
  box.border_color = border;
  auto* card = _line->create_child<eng::Panel>(box, "CollectionCard_" + id);
  card->set_art_cache(eng::ArtCache::ON);
  card->set_rect({{static_cast<float>(_in_line) * (_card_width + GAP), 0.0f}, {_card_width, height}});
  card->set_mouse_filter(eng::MouseFilter::PASS);
  // Counted after the card is placed, so _in_line is the card's column (0 or 1) above and the
  // number of cards in the line from here on.
  ++_in_line;
  return card;
}

eng::Label* CollectionScreen::_name(eng::Panel& card, std::string text, float size, float y) {
  eng::Label* l = kit().label(card, text, size, eng::Color::WHITE, {}, "CardName");
  l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  l->set_wrap(eng::TextWrap::WORDS);
  l->set_rect({{10.0f, y}, {_card_width - 20.0f, 52.0f}});
  return l;
}

// Measured from the card's bottom edge so that cards of different heights keep the same 12 px
// margin: a height of 262 gives a button from 198 to 250.
eng::Rect2 CollectionScreen::_button_rect(float card_height) const {
  return {{12.0f, card_height - 64.0f}, {_card_width - 24.0f, 52.0f}};
}

void CollectionScreen::_hero_card(const HeroData& hero) {
  GameManager& progress = context().progress;
  const bool unlocked = progress.is_hero_unlocked(hero.id);
  const eng::Color effective = paint_color(progress.hero_effective_color(hero));
  constexpr float HEIGHT = 262.0f;
  eng::Panel* card = _card(hero.id, HEIGHT, unlocked ? effective : LOCKED);
  auto* figure = card->create_child<HeroPortrait>(context().looks);
  figure->setup(effective, false, hero.id);
  figure->set_position({_card_width / 2.0f, 86.0f});
  figure->set_scale({FIGURE_SCALE, FIGURE_SCALE});
  if (!unlocked) figure->set_modulate(LOCKED_TINT);
  _name(*card, eng::utf8::to_upper(hero.display_name), 20.0f, 144.0f);

  const eng::Rect2 rect = _button_rect(HEIGHT);
  const std::string name = "CardButton_" + hero.id;
  // The current hero is tested first, because it would otherwise get an active select button as an
  // unlocked one.
  if (progress.current_hero_id() == hero.id) {
    kit().button(*card, name, t("selected"), rect, SELECTED, 17.0f)->set_disabled(true);
  } else if (unlocked) {
    eng::Button* b = kit().button(*card, name, t("select"), rect, paint_color(hero.theme_color), 17.0f);
    // The handler keeps its own copy of the id, as the hero reference belongs to the loop in
    // _rebuild().
    const std::string id = hero.id;
    _guard.connect_tap(*b, [this, id] {
      click();
      context().progress.set_current_hero_id(id);
      _rebuild();
    });
  } else {
    const bool gold = hero.unlock_currency == "gold";
    eng::Button* b = kit().button(*card, name, format_text(t("unlock_for"), {price_text(hero.unlock_currency, hero.unlock_price)}),
                                  rect, gold ? GOLD_PRICE : GEMS_PRICE, 17.0f);
    // The whole hero is copied into the handler: buy_hero() needs the display name for its toast
    // as well as the id.
    _guard.connect_tap(*b, [this, hero] { buy_hero(hero); });
  }
}

void CollectionScreen::_badge(eng::Panel& card, const CosmeticRow& item, float radius) {
  // A disc in the item's colour darkened, ringed 3 px in it lightened.
  const eng::Color colour = paint_color(item.color);
  card.create_child<RingedDisc>(RingedDisc::Look{radius, colour.lightened(0.2f), radius - 3.0f, colour.darkened(0.35f)},
                                eng::Vec2{_card_width / 2.0f, 68.0f}, "Badge");
  eng::Label* icon = kit().label(card, item.icon, 40.0f, eng::Color::WHITE, 0.0f, "BadgeIcon");
  icon->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  // The label's box is the square around the disc, with the same centre, so the centred icon sits
  // in the middle. With a radius of 42 it is 84 wide and runs from y 26 to 110.
  icon->set_rect({{_card_width / 2.0f - radius, 68.0f - radius}, {2 * radius, 2 * radius}});
}

void CollectionScreen::_cosmetic_card(const CosmeticRow& item, float height) {
  GameManager& progress = context().progress;
  // A free item counts as owned even when the progress service has no record of it.
  const bool owned = item.is_free() || progress.is_cosmetic_owned(item.id);
  const eng::Color colour = paint_color(item.color);
  eng::Panel* card = _card(std::string(item.id), height, owned ? colour : NOT_OWNED);
  // A skin is shown on its hero's figure, painted in the skin's colour; the other kinds get a
  // badge. An emote is labelled with its bubble text instead of a name.
  if (item.kind == CosmeticKind::SKIN) {
    auto* figure = card->create_child<HeroPortrait>(context().looks);
    figure->setup(colour, false, item.hero_id);
    figure->set_position({_card_width / 2.0f, 86.0f});
    figure->set_scale({FIGURE_SCALE, FIGURE_SCALE});
    _name(*card, t(item.name_key), 18.0f, 148.0f);
  } else if (item.kind == CosmeticKind::EMOTE) {
    _badge(*card, item, 42.0f);
    _name(*card, t(item.bubble_key), 19.0f, 122.0f);
  } else {
    _badge(*card, item, 44.0f);
    _name(*card, t(item.name_key), 18.0f, 124.0f);
  }

  const eng::Rect2 rect = _button_rect(height);
  const std::string name = "CardButton_" + std::string(item.id);
  // This comes before the equipped test because is_equipped() is false for emotes, which would
  // then be offered an equip button.
  if (item.kind == CosmeticKind::EMOTE && owned) {
    kit().button(*card, name, t("owned_tag"), rect, OWNED_EMOTE, 17.0f)->set_disabled(true);
    return;
  }
  if (owned && is_equipped(item)) {
    kit().button(*card, name, t("equipped"), rect, EQUIPPED, 17.0f)->set_disabled(true);
    return;
  }
  if (owned) {
    eng::Button* b = kit().button(*card, name, t("equip"), rect, colour.darkened(0.15f), 17.0f);
    _guard.connect_tap(*b, [this, item] {
      click();
      equip(item);
      _rebuild();
      show_toast(t("equipped_toast"), EQUIPPED_TOAST);
    });
    return;
  }
  const bool gold = item.currency == "gold";
  eng::Button* b = kit().button(*card, name, format_text("%s (%s)", {t("buy"), price_text(item.currency, item.price)}),
                                rect, gold ? GOLD_PRICE : GEMS_PRICE, 17.0f);
  _guard.connect_tap(*b, [this, item] { buy_cosmetic(item); });
}

bool CollectionScreen::is_skin_equipped(const CosmeticRow& skin) const {
  const std::string worn = context().progress.equipped_skin_for(skin.hero_id);
  if (worn == skin.id) return true;
  // With nothing worn, the skins of all other heroes stay unmarked and can be equipped.
  return worn.empty() && skin.id == "skin_ray_default";
}

bool CollectionScreen::is_equipped(const CosmeticRow& item) const {
  const GameManager& progress = context().progress;
  switch (item.kind) {
    case CosmeticKind::SKIN: return is_skin_equipped(item);
    case CosmeticKind::AVATAR: return progress.equipped_avatar_id() == item.id;
    case CosmeticKind::EFFECT: return progress.equipped_effect_id() == item.id;
    case CosmeticKind::EMOTE: return false;
  }
  // Reached only by a kind outside the listed cases; the function must still return a value.
  return false;
}

void CollectionScreen::equip(const CosmeticRow& item) {
  GameManager& progress = context().progress;
  switch (item.kind) {
    case CosmeticKind::SKIN:
      // Wearing a skin also makes its hero the current one when that hero is unlocked, so this can
      // change the selection in the heroes tab.
      progress.equip_skin(item.hero_id, item.id);
      // A skin of a locked hero is worn without selecting that hero.
      if (progress.is_hero_unlocked(item.hero_id)) progress.set_current_hero_id(std::string(item.hero_id));
      break;
    case CosmeticKind::AVATAR: progress.equip_avatar(item.id); break;
    case CosmeticKind::EFFECT: progress.equip_effect(item.id); break;
    case CosmeticKind::EMOTE: break;
  }
}

// The progress service decides whether the purchase goes through. On failure its reason is used as
// a string key, with "insufficient_gold" standing in for an empty one, and the list stays as it
// is.
void CollectionScreen::buy_hero(const HeroData& hero) {
  const OperationResult result = context().progress.buy_hero_direct(hero.id);
  if (!result.success) {
    click();
    show_toast(t(result.reason.empty() ? "insufficient_gold" : result.reason), kit_colors::FAILURE);
    return;
  }
  context().audio.play_sfx("reward");
  // The new hero is selected before the rebuild, so that its card comes back already marked as
  // selected.
  context().progress.set_current_hero_id(hero.id);
  _rebuild();
  show_toast(format_text(t("hero_unlocked_toast"), {eng::utf8::to_upper(hero.display_name)}), HERO_TOAST);
}

void CollectionScreen::buy_cosmetic(const CosmeticRow& item) {
  const OperationResult result = context().progress.buy_cosmetic_direct(item.id);
  if (!result.success) {
    click();
    show_toast(t(result.reason.empty() ? "insufficient_gold" : result.reason), kit_colors::FAILURE);
    return;
  }
  context().audio.play_sfx("reward");
  // This rebuild shows the item as owned, which is the final state for an emote. Other kinds are
  // equipped right after the purchase and need the second rebuild to show the equipped mark.
  _rebuild();
  show_toast(t("purchased_toast"), EQUIPPED_TOAST);
  if (item.kind == CosmeticKind::EMOTE) return;
  equip(item);
  _rebuild();
}

}  // namespace vx

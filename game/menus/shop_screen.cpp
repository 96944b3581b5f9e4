// The shop's tabs, cards, purchases and the free gems offer.
#include "game/menus/shop_screen.h"
#include "game/menus/catalog_paint.h"

#include "engine/text/utf8.h"
#include "engine/ui/panel.h"
#include "game/core/text_format.h"
#include "game/menus/kit/ad_failure_toast.h"
#include "game/menus/chest_icon.h"
#include "game/menus/hero_portrait.h"
#include "game/menus/kit/ringed_disc.h"
#include "game/progress/cosmetics_catalog.h"

namespace vx {

namespace {
constexpr eng::Color GOLD_LINE{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color GEMS_LINE{0.55f, 0.88f, 1.0f, 1.0f};
constexpr eng::Color TAB_ON{0.25f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color TAB_OFF{0.22f, 0.26f, 0.42f, 1.0f};
constexpr eng::Color CARD_FILL{0.14f, 0.16f, 0.26f, 0.95f};
constexpr eng::Color OWNED_BORDER{0.28f, 0.65f, 0.42f, 1.0f};
constexpr eng::Color OWNED_BUTTON{0.24f, 0.68f, 0.42f, 1.0f};
constexpr eng::Color GEMS_PRICE{0.32f, 0.62f, 0.98f, 1.0f};
constexpr eng::Color GOLD_PRICE{0.92f, 0.64f, 0.16f, 1.0f};
constexpr eng::Color REWARD_GEMS{0.55f, 0.92f, 1.0f, 1.0f};
constexpr eng::Color REWARD_GOLD{1.0f, 0.88f, 0.34f, 1.0f};
constexpr eng::Color REWARD_OTHER{0.92f, 0.95f, 1.0f, 0.9f};
constexpr eng::Color AD_PURPLE{0.62f, 0.36f, 0.92f, 1.0f};
constexpr eng::Color AD_WAIT{0.34f, 0.36f, 0.46f, 1.0f};
constexpr eng::Color STATUS_UNLIMITED{0.68f, 0.92f, 1.0f, 1.0f};
constexpr eng::Color STATUS_WAIT{1.0f, 0.78f, 0.36f, 1.0f};
constexpr eng::Color STATUS_HOURLY{0.48f, 0.95f, 0.65f, 1.0f};
constexpr eng::Color HERO_TOAST{1.0f, 0.84f, 0.24f, 1.0f};
constexpr eng::Color PURCHASED_TOAST{0.3f, 0.9f, 0.5f, 1.0f};
// The gold above the gems at the bar's right end, outlined 5 px.
constexpr TopBarLook TOP_BAR{.height = 82.0f, .counters = CounterLayout::STACKED, .counter_text = 24.0f, .counter_outline = 5.0f};

}  // namespace

ShopScreen::ShopScreen(ScreenContext& context) : KitScreen("ShopScreen", context, kit_styles::SHOP) {}

void ShopScreen::build() {
  add_background(BACKGROUND);
  TopBar& bar = add_top_bar(t("shop_title"), TOP_BAR);
  _gold = bar.add_counter("", GOLD_LINE);
  _gold->set_name("GoldLabel");
  _gems = bar.add_counter("", GEMS_LINE);
  _gems->set_name("GemsLabel");
  _refresh_balances();

  const float tw = (vp().x - 40.0f) / 3.0f;
  for (std::size_t i = 0; i < ShopCatalog::CATEGORIES.size(); ++i) {
    const std::string cat(ShopCatalog::CATEGORIES[i]);
    const float x = 12.0f + static_cast<float>(i % 3) * (tw + 8.0f);
    const float y = bar.bottom() + 12.0f + static_cast<float>(i / 3) * 64.0f;
    _tabs[i] = kit().button(*this, "ShopTab_" + cat, t("cat_" + cat), {{x, y}, {tw, 58.0f}}, TAB_OFF, 20.0f);
    _tabs[i]->pressed.connect(*this, [this, cat] {
      click();
      show_category(cat);
    });
  }
  GameManager& progress = context().progress;
  progress.currencies_changed.connect(*this, [this] { _refresh_balances(); });
  progress.purchase_completed.connect(
      *this, [this](const std::string& id, bool ok, const PurchaseRecord& record) { _on_outcome(id, ok, record); });
  show_category(_current_cat);
}

void ShopScreen::_refresh_balances() {
  if (_gold) _gold->set_text(format_text("💰 %d", {context().progress.gold()}));
  if (_gems) _gems->set_text(format_text("💎 %d", {context().progress.gems()}));
}

void ShopScreen::show_category(std::string_view category) {
  _current_cat = std::string(category);
  for (std::size_t i = 0; i < _tabs.size(); ++i)
    if (_tabs[i]) kit().style_button(*_tabs[i], ShopCatalog::CATEGORIES[i] == _current_cat ? TAB_ON : TAB_OFF, 20.0f);
  _rebuild();
}

void ShopScreen::_rebuild() {
  _ad_btn = nullptr;
  _ad_status_lbl = nullptr;
  _cd_accum = 0.0;
  _guard = {};
  if (_list) {
    _list->set_visible(false);
    _list->queue_free();
  }
  _list = create_child<eng::ScrollList>("ShopList");
  _list->set_rect({{12.0f, LIST_TOP}, {vp().x - 24.0f, vp().y - 10.0f - LIST_TOP}});
  _list->get_content().set_separation(14.0f);
  _list->get_content().set_mouse_filter(eng::MouseFilter::PASS);
  _guard = ScrollDragGuard::attach(_list);
  for (const ProductRow& row : ShopCatalog::products_in(_current_cat)) _add_card(row, vp().x - 24.0f);
}

std::string ShopScreen::reward_text(const ProductRow& row) const {
  const std::string_view kind = row.reward_kind;
  if (kind == "gold") return format_text("+%d %s", {row.reward_amount, t("shop_gold_unit")});
  if (kind == "gems") return format_text("+%d %s", {row.reward_amount, t("shop_gems_unit")});
  if (kind == "chest") return t("chest_" + std::string(row.reward_id.empty() ? "common" : row.reward_id));
  if (kind == "hero") return t("desc_unlock_hero");
  if (kind == "cosmetic") return t("desc_unlock_cosmetic");
  if (kind == "booster") return t("desc_booster");
  if (kind == "hero_pack_starter" || kind == "hero_pack_elite") return t("desc_hero_pack");
  return {};
}

std::string ShopScreen::icon_mark(const ProductRow& row) {
  const std::string_view kind = row.reward_kind;
  if (kind == "gems") return "💎";
  if (kind == "gold") return "💰";
  if (kind == "booster") {
    const std::string_view list = row.reward_id;
    if (list.find(',') != std::string_view::npos) return "🎁";
    if (list.substr(0, 6) == "hammer") return "🔨";
    if (list.substr(0, 6) == "rocket") return "🚀";
    if (list.substr(0, 4) == "bomb") return "💣";
    return "☄\uFE0F";
  }
  if (kind == "cosmetic") {
    const std::optional<CosmeticRow> item = CosmeticsCatalog::find_any(row.reward_id);
    return item && !item->icon.empty() ? std::string(item->icon) : std::string("✨");
  }
  return "★";
}

void ShopScreen::_add_card(const ProductRow& row, float width) {
  GameManager& progress = context().progress;
  const bool owned = progress.is_product_already_owned(row);
  const eng::Color colour = paint_color(row.color);
  eng::StyleBox box = kit().panel_box(CARD_FILL);
  box.corner_radius = 16.0f;
  box.border_width = 3.0f;
  box.border_color = owned ? OWNED_BORDER : colour;
  auto* card = _list->get_content().create_child<eng::Panel>(box, "ShopCard_" + std::string(row.id));
  card->set_art_cache(eng::ArtCache::ON);
  card->set_custom_minimum_size({width, CARD_HEIGHT});
  card->set_clip_contents(true);
  card->set_mouse_filter(eng::MouseFilter::PASS);

  // The icon square, 90 × 90 at the card's left.
  auto* square = card->create_child<eng::Control>("IconSquare");
  square->set_rect({{14.0f, (CARD_HEIGHT - 90.0f) / 2.0f}, {90.0f, 90.0f}});
  square->set_mouse_filter(eng::MouseFilter::IGNORE);
  if (row.reward_kind == "chest") {
    auto* chest = square->create_child<ChestIcon>();
    chest->setup(row.reward_id.empty() ? "common" : row.reward_id, ChestIcon::SHOP_SCALE);
    chest->set_position({45.0f, 48.0f});
  } else if (row.reward_kind == "hero" || row.cat == ShopCatalog::CAT_SKINS) {
    auto* hero = square->create_child<HeroPortrait>(context().looks);
    hero->setup(colour, false, "");
    hero->set_position({45.0f, 52.0f});
    hero->set_scale({0.45f, 0.45f});
  } else {
    // The row's colour inside a darker ring, with a white mark on it.
    square->create_child<RingedDisc>(RingedDisc::Look{36.0f, colour.darkened(0.3f), 30.0f, colour},
                                     eng::Vec2{45.0f, 45.0f}, "CardIcon");
    eng::Label* mark = kit().label(*square, icon_mark(row), 28.0f, eng::Color::WHITE, 0.0f, "IconMark");
    mark->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    mark->set_rect({{0.0f, 0.0f}, {90.0f, 90.0f}});
  }

  const bool ad = row.price_currency == "ad";
  const float text_x = 116.0f, text_w = width - text_x - 210.0f;
  eng::Label* title = kit().label(*card, t(row.name_key), 24.0f, eng::Color::WHITE, {}, "CardTitle");
  title->set_wrap(eng::TextWrap::WORDS);
  title->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);
  title->set_rect({{text_x, ad ? 12.0f : 18.0f}, {text_w, ad ? 44.0f : 54.0f}});
  const bool money = row.reward_kind == "gold" || row.reward_kind == "gems";
  const eng::Color reward_colour =
      row.reward_kind == "gems" ? REWARD_GEMS : (row.reward_kind == "gold" ? REWARD_GOLD : REWARD_OTHER);
  eng::Label* reward =
      kit().label(*card, reward_text(row), money ? 27.0f : 21.0f, reward_colour, money ? 5.0f : 4.0f, "CardReward");
  reward->set_wrap(eng::TextWrap::WORDS);
  reward->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);
  reward->set_rect({{text_x, ad ? 58.0f : 76.0f}, {text_w, ad ? 42.0f : 58.0f}});

  const eng::Rect2 buy_rect{{width - 204.0f, (CARD_HEIGHT - 74.0f) / 2.0f}, {190.0f, 74.0f}};
  if (owned) {
    eng::Button* b = kit().button(*card, "CardBuyBtn", t("owned_tag"), buy_rect, OWNED_BUTTON, 21.0f);
    b->set_disabled(true);
    return;
  }
  eng::Button* buy = nullptr;
  if (ad) {
    buy = kit().button(*card, "CardBuyBtn", "", buy_rect, AD_PURPLE, 24.0f);
    _ad_btn = buy;
    _ad_status_lbl = kit().label(*card, "", 19.0f, STATUS_HOURLY, {}, "CardStatus");
    _ad_status_lbl->set_wrap(eng::TextWrap::WORDS);
    _ad_status_lbl->set_rect({{text_x, 102.0f}, {text_w, 44.0f}});
    _ad_reward_val = row.has_text_reward() || row.reward_amount <= 0 ? DEFAULT_AD_GEMS : row.reward_amount;
    refresh_ad_offer();
  } else if (row.price_currency == "gems") {
    buy = kit().button(*card, "CardBuyBtn", format_text("💎 %d", {row.price_amount}), buy_rect, GEMS_PRICE, 24.0f);
  } else {
    buy = kit().button(*card, "CardBuyBtn", format_text("💰 %d", {row.price_amount}), buy_rect, GOLD_PRICE, 24.0f);
  }
  const std::string id(row.id);
  _guard.connect_tap(*buy, [this, id] {
    click();
    (void)context().progress.try_purchase(id);
  });
}

void ShopScreen::refresh_ad_offer() {
  if (!_ad_btn) return;
  if (context().platform.has_rewarded_ads()) {
    _ad_btn->set_disabled(false);
    _ad_btn->set_text(format_text("🎬 +%d 💎", {_ad_reward_val}));
    kit().style_button(*_ad_btn, AD_PURPLE, 24.0f);
    _ad_status_lbl->set_text(t("shop_ad_unlimited"));
    _ad_status_lbl->set_font_color(STATUS_UNLIMITED);
    return;
  }
  const std::int64_t left = context().progress.shop_free_gems_cooldown_left();
  if (left > 0) {
    const std::string time = GameManager::format_cooldown(left);
    _ad_btn->set_disabled(true);
    _ad_btn->set_text("⏳ " + time);
    kit().style_button(*_ad_btn, AD_WAIT, 23.0f);
    _ad_status_lbl->set_text(format_text(t("shop_free_wait"), {time}));
    _ad_status_lbl->set_font_color(STATUS_WAIT);
    return;
  }
  _ad_btn->set_disabled(false);
  _ad_btn->set_text(format_text("🎁 +%d 💎", {_ad_reward_val}));
  kit().style_button(*_ad_btn, AD_PURPLE, 24.0f);
  _ad_status_lbl->set_text(t("shop_free_hourly"));
  _ad_status_lbl->set_font_color(STATUS_HOURLY);
}

void ShopScreen::process(double dt) {
  if (!_ad_btn) return;
  _cd_accum += dt;
  if (_cd_accum < OFFER_REFRESH_SECONDS) return;
  _cd_accum = 0.0;
  refresh_ad_offer();
}

void ShopScreen::_on_outcome(const std::string& product_id, bool success, const PurchaseRecord& record) {
  (void)product_id;
  if (success) {
    context().audio.play_sfx("reward");
    if (!record.reward.unlocked_hero.empty())
      show_toast(format_text(t("hero_unlocked_toast"), {eng::utf8::to_upper(record.reward.unlocked_hero)}), HERO_TOAST);
    else
      show_toast(t("purchased_toast"), PURCHASED_TOAST);
    _rebuild();
    return;
  }
  std::string text;
  if (record.reason == "free_cooldown") {
    text = format_text(t("free_cooldown_toast"), {GameManager::format_cooldown(record.remaining)});
    refresh_ad_offer();
  } else {
    const bool ad_test = context().config.is_ad_test_build();
    text = ad_failure_toast(record.reason, context().i18n, ad_test,
                            ad_test ? context().platform.get_ad_diagnostics(GameManager::SHOP_AD_PLACEMENT) : "");
  }
  show_toast(text, kit_colors::FAILURE);
}

}  // namespace vx

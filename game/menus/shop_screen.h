// ShopScreen: the scene "shop", the catalogue in six tabs of product cards with their prices, bought
// for gold or gems, and the free gems offer paid with a rewarded video (or, without one, free once an
// hour, shown as a countdown that steps twice a second). The screen changes no economy itself: a press
// asks for the purchase, and the outcome comes only through the progress service's signal, on which
// the screen toasts and redraws, whatever product it names.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "game/menus/kit/kit_screen.h"
#include "game/progress/shop_catalog.h"
#include "game/scenes/scroll_drag_guard.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

class ShopScreen final : public KitScreen {
public:
  static constexpr eng::Color BACKGROUND{0.09f, 0.11f, 0.2f, 1.0f};
  static constexpr float LIST_TOP = 240.0f;
  static constexpr float CARD_HEIGHT = 156.0f;
  static constexpr double OFFER_REFRESH_SECONDS = 0.5;
  static constexpr std::int64_t DEFAULT_AD_GEMS = 8;

  explicit ShopScreen(ScreenContext& context);

  void show_category(std::string_view category);
  [[nodiscard]] const std::string& current_category() const { return _current_cat; }
  // The reward line of a product row.
  [[nodiscard]] std::string reward_text(const ProductRow& row) const;
  // The white mark on a disc icon.
  [[nodiscard]] static std::string icon_mark(const ProductRow& row);
  // The free gems offer's button and status line, afresh.
  void refresh_ad_offer();
  [[nodiscard]] eng::Button* ad_button() const { return _ad_btn; }

protected:
  void build() override;
  void process(double dt) override;

private:
  void _rebuild();
  void _add_card(const ProductRow& row, float width);
  void _on_outcome(const std::string& product_id, bool success, const PurchaseRecord& record);
  void _refresh_balances();

  std::string _current_cat{ShopCatalog::CAT_HERO_PACKS};
  std::array<eng::Button*, 6> _tabs{};
  eng::Label* _gold = nullptr;
  eng::Label* _gems = nullptr;
  eng::ScrollList* _list = nullptr;
  ScrollDragGuardRef _guard;
  eng::Button* _ad_btn = nullptr;
  eng::Label* _ad_status_lbl = nullptr;
  std::int64_t _ad_reward_val = DEFAULT_AD_GEMS;
  double _cd_accum = 0.0;
};

}  // namespace vx

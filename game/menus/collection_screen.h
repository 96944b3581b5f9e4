// CollectionScreen: the scene "collection", everything the player can own or wear in five tabs of
// cards: heroes (select, buy), skins, avatars and board effects (buy, equip) and emotes (buy only;
// they are offered in battle, never equipped). Every change goes through the progress service and
// rebuilds the shown tab from it, so the owned, equipped and selected marks follow the save record.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "game/menus/kit/kit_screen.h"
#include "game/progress/cosmetics_catalog.h"
#include "game/progress/hero_data.h"
#include "game/scenes/scroll_drag_guard.h"

#include <array>
#include <string>
#include <string_view>

namespace vx {

class CollectionScreen final : public KitScreen {
public:
  static constexpr std::array<std::string_view, 5> TABS{"heroes", "skins", "emotes", "avatars", "effects"};
  static constexpr eng::Color BACKGROUND{0.09f, 0.11f, 0.2f, 1.0f};
  static constexpr float CONTENT_TOP = 170.0f;

  explicit CollectionScreen(ScreenContext& context);

  void show_tab(std::string_view tab);
  [[nodiscard]] const std::string& current_tab() const { return _current_tab; }

  // Whether the skin is the one its hero wears (Ray's classic skin also while Ray wears none).
  [[nodiscard]] bool is_skin_equipped(const CosmeticRow& skin) const;
  [[nodiscard]] bool is_equipped(const CosmeticRow& item) const;
  void equip(const CosmeticRow& item);
  void buy_hero(const HeroData& hero);
  void buy_cosmetic(const CosmeticRow& item);

protected:
  void build() override;

private:
  void _rebuild();
  eng::Panel* _card(std::string id, float height, eng::Color border);
  void _hero_card(const HeroData& hero);
  void _cosmetic_card(const CosmeticRow& item, float height);
  void _badge(eng::Panel& card, const CosmeticRow& item, float radius);
  eng::Label* _name(eng::Panel& card, std::string text, float size, float y);
  [[nodiscard]] eng::Rect2 _button_rect(float card_height) const;
  void _refresh_balances();

  std::string _current_tab{"skins"};
  std::array<eng::Button*, 5> _tabs{};
  eng::Label* _gold = nullptr;
  eng::Label* _gems = nullptr;
  eng::ScrollList* _list = nullptr;
  ScrollDragGuardRef _guard;
  eng::Control* _line = nullptr;
  int _in_line = 0;
  float _card_width = 0.0f;
};

}  // namespace vx

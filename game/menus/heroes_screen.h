// HeroesScreen: the scene of the key "heroes": the eleven heroes as a scrolling list of cards with the
// figure, level, rarity, stats, ability, description and arena passive, and the actions select,
// upgrade for gold and unlock for gold or gems. A hero's two-slide story opens once when the hero is
// first selected or bought, and again from the card's story button. During the guided tour the screen
// shows its steps 4 (the first card) and 5 (the back button).
#pragma once

#include "engine/ui/scroll_list.h"
#include "game/menus/kit/kit_screen.h"
#include "game/menus/onboarding_overlay.h"
#include "game/menus/story_dialogue_modal.h"
#include "game/progress/hero_data.h"
#include "game/scenes/scroll_drag_guard.h"

#include <string>

namespace vx {

class HeroesScreen final : public KitScreen {
public:
  static constexpr float CARD_HEIGHT = 316.0f;
  static constexpr int ONBOARDING_LAYER = 90;
  static constexpr int STORY_LAYER = 95;

  explicit HeroesScreen(ScreenContext& context);

  [[nodiscard]] static eng::Color rarity_color(std::string_view rarity);
  // "💰 %d" or "💎 %d" with the hero's price.
  [[nodiscard]] static std::string price_text(const HeroData& hero);

  [[nodiscard]] bool on_back_pressed() override;
  void process(double dt) override;

  void select_hero(const std::string& id);
  void unlock_hero(const std::string& id);
  void upgrade_hero(const std::string& id);
  // Not forced, it opens only a story not yet seen and never during the guided tour.
  void open_hero_story(const std::string& id, bool forced);

  [[nodiscard]] StoryDialogueModal* story() const { return _story.get(); }
  [[nodiscard]] OnboardingOverlay* onboarding() const { return _guide.get(); }
  [[nodiscard]] eng::ScrollList& list() const { return *_list; }

protected:
  void build() override;

private:
  void _rebuild();
  void _add_card(const HeroData& hero);
  void _refresh_counters();
  void _show_onboarding();
  void _free_guide();

  eng::Label* _gold = nullptr;
  eng::Label* _gems = nullptr;
  eng::ScrollList* _list = nullptr;
  ScrollDragGuardRef _guard;
  eng::Control* _onboarding_layer = nullptr;
  eng::Control* _story_layer = nullptr;
  eng::ObjectRef<StoryDialogueModal> _story;
  eng::ObjectRef<OnboardingOverlay> _guide;
  int _frames = 0;
};

}  // namespace vx

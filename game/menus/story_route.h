// The one door through which the map and the heroes screen open a story: a card with the badge, the
// speaker, the hero's portrait colour as its accent and the slides shown one after the other. Each
// press on its button shows the next slide; the last one ends the story.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/kit/screen_kit.h"

#include <string>
#include <vector>

namespace vx {

struct StoryRequest {
  std::string badge;
  std::string speaker;
  std::string hero_id = "ray";
  eng::Color accent{0.35f, 0.78f, 1.0f, 1.0f};
  std::vector<std::string> slides;
};

class StoryCard final : public SelfClosingModal {
public:
  StoryCard(ScreenContext& context, eng::Vec2 vp, StoryRequest request);

  // Plays "click" and ends the story at once.
  void dismiss();
  [[nodiscard]] int slide() const { return _slide; }
  [[nodiscard]] const StoryRequest& request() const { return _request; }

protected:
  void ready() override;

private:
  void _show_slide();
  void _next();

  ScreenContext& _context;
  eng::Vec2 _vp;
  StoryRequest _request;
  ScreenKit _kit{kit_styles::STORY};
  eng::Label* _text = nullptr;
  eng::Button* _button = nullptr;
  int _slide = 0;
};

// Adds the story's card to `layer`; nullptr when the story has no slide.
StoryCard* open_story(eng::Node& layer, ScreenContext& context, eng::Vec2 vp, StoryRequest request);

}  // namespace vx

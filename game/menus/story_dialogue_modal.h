// StoryDialogueModal: a short story told as a card of slides, over a dim that takes every tap.
//
//   ┌ StoryCard (min(vp - 28, 660) × 476) ─────────────────────────┐
//   │ StoryBadge                          1 / 3   [ SkipBtn ]       │
//   │          StorySpeaker                                          │
//   │  (hero)  StoryBody, wrapped at words                           │
//   │                                                                │
//   │                                        [ NextBtn: NEXT ▸ ]     │
//   └────────────────────────────────────────────────────────────────┘
//
// The host creates it, adds it to one of its layers, listens to `finished` and calls `setup`; the
// modal ends itself (Skip, the last Next, or the host's back key through `dismiss`) and frees itself.
// The battle screen shows the chapter stories with it, the campaign map its chapter stories and the
// heroes screen each hero's story.
#pragma once

#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/battle/view/hero_display.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/menus/kit/screen_kit.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The slides of a chapter story: the texts of "ch_story_<id>_1" to "_3" that exist, in order.
[[nodiscard]] std::vector<std::string> chapter_story_slides(std::string_view story_id, const I18n& i18n);
// A chapter story's accent by the first three letters of its id, so a story that leads out of a
// chapter takes that chapter's colour; the intro and any other story take chapter 1's blue.
[[nodiscard]] eng::Color chapter_story_accent(std::string_view story_id);

class StoryDialogueModal final : public eng::Control {
public:
  static constexpr int DRAW_ORDER = 95;
  static constexpr float CARD_HEIGHT = 476.0f;
  static constexpr float CARD_WIDEST = 660.0f;

  // Once, when the story closes through dismiss.
  eng::Signal<> finished;

  // The services and the looks generator must outlive the modal.
  StoryDialogueModal(const I18n& i18n, AudioManager& audio, eng::Pcg32& looks);

  // Builds the card for the viewport from scratch: the badge line, the speaker's heading, the hero of
  // the portrait in the accent colour, and the slides (an empty list is one empty slide).
  void setup(eng::Vec2 vp, const std::string& badge_text, const std::string& speaker_name, const std::string& hero_id,
             eng::Color accent, std::vector<std::string> slides);
  // The next slide, or the end on the last one.
  void next();
  // "click", `finished`, and the modal frees itself. Only the first call counts.
  void dismiss();

  [[nodiscard]] int slide_index() const { return _index; }
  [[nodiscard]] int slide_count() const { return static_cast<int>(_slides.size()); }
  [[nodiscard]] bool is_dismissed() const { return _dismissed; }
  [[nodiscard]] HeroDisplay* portrait() const { return _portrait; }

  bool gui_input(const eng::InputEvent& event, eng::Vec2 local) override;

private:
  void _show_slide();

  const I18n& _i18n;
  AudioManager& _audio;
  eng::Pcg32& _looks;
  ScreenKit _kit{kit_styles::STORY};
  std::vector<std::string> _slides{std::string()};
  int _index = 0;
  bool _dismissed = false;
  eng::Label* _body = nullptr;
  eng::Label* _counter = nullptr;
  eng::Button* _next = nullptr;
  HeroDisplay* _portrait = nullptr;
};

}  // namespace vx

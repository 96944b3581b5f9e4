// BattleEnd: the end of a battle and the ways out of it, as one layer on the battle screen's overlay.
// It holds the battle tutorial, the result card with its bonus and challenge share, the chapter
// stories that the campaign shows between chapters, the quit confirmation and the battle's back key.
// The screen forwards its hooks to it: `start_tutorial_if_needed`, `show_result`, the menu button and
// `on_back_pressed`.
//
// Everything it starts belongs to its nodes: a video outcome, a story's end or a tutorial signal that
// comes after the scene was left finds nothing to touch.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "game/battle/battle.h"
#include "game/battle/end/battle_exit.h"
#include "game/battle/end/battle_tutorial.h"
#include "game/battle/end/online_rematch.h"
#include "game/battle/end/quit_confirmation.h"
#include "game/battle/end/result_card.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/story_dialogue_modal.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class BattleEnd final : public eng::Control {
public:
  static constexpr eng::Color SHARE_COPIED_COLOR{0.42f, 0.92f, 0.56f, 1.0f};

  // What the battle screen lends: its toasts and popups, the ability button and the emote bar.
  struct ScreenHooks {
    std::function<void(const std::string&, eng::Color)> toast;
    std::function<void(const std::string&, eng::Color)> popup;
    std::function<std::optional<eng::Rect2>()> ability_button;
    std::function<bool()> emote_bar_open;
    std::function<void()> close_emote_bar;
  };

  // The online duel's rematch button was pressed; the screen runs the rematch.
  eng::Signal<> rematch_pressed;

  // The battle, the context and the looks generator must outlive the layer.
  BattleEnd(Battle& battle, ScreenContext& context, eng::Pcg32& looks, ScreenHooks hooks, eng::Vec2 vp);

  // An online duel's rematch through this link, from now on (invites of the opponent are remembered
  // until the card is built); the rematch node, for its wiring to the hub.
  OnlineRematch* enable_rematch(RematchLink& link);
  // After the intro of an offline battle: the tutorial card while the tour's battle flag is unset.
  void start_tutorial_if_needed();
  // Once, at the end of the battle, with the record that was already granted.
  void show_result(bool won, const BattleResult& result);
  // The screen's menu button: "click" and the quit confirmation, unless it is open.
  void on_menu_pressed();
  // The back key; always true.
  bool on_back_pressed();
  // A chapter story from the string tables, then on_done; on_done at once when it has no text.
  void show_transition_story(const std::string& story_id, std::function<void()> on_done);

  [[nodiscard]] ResultCard* result_card() const { return _card.get(); }
  [[nodiscard]] QuitConfirmation* quit_confirmation() const { return _quit.get(); }
  [[nodiscard]] StoryDialogueModal* story() const { return _story.get(); }
  [[nodiscard]] BattleTutorial* tutorial() const { return _tutorial.get(); }
  [[nodiscard]] OnlineRematch* rematch() const { return _rematch.get(); }
  [[nodiscard]] BattleKind kind() const;

  // The slides of a chapter story that the tables hold, and its accent colour.
  [[nodiscard]] static std::vector<std::string> story_slides(const std::string& story_id, const I18n& i18n);
  [[nodiscard]] static eng::Color story_accent(std::string_view story_id);

private:
  void _confirm_quit();
  void _close_quit();
  void _on_next_pressed();
  void _on_home_pressed();
  void _share_challenge();
  void _click() const { _context.audio.play_sfx("click"); }
  void _goto(std::string_view scene) const { _context.scenes.goto_scene(scene); }
  void _toast(const std::string& text, eng::Color color) const;

  Battle& _battle;
  ScreenContext& _context;
  eng::Pcg32& _looks;
  ScreenHooks _hooks;
  eng::Vec2 _vp;
  eng::ObjectRef<BattleTutorial> _tutorial;
  eng::ObjectRef<ResultCard> _card;
  eng::ObjectRef<QuitConfirmation> _quit;
  eng::ObjectRef<StoryDialogueModal> _story;
  eng::ObjectRef<OnlineRematch> _rematch;
  std::string _next_story;  // the chapter story before the next stage, taken when the card is built
};

}  // namespace vx

// VkAccountCard: the player's VK ID card of a screen and its two sign-in modals.
//
//   not linked: the description (or "waiting" while a browser sign-in runs) and SIGN IN WITH VK ID
//   linked:     VK badge, the display name, "VK ID linked ✓ • ID: <friend code>" and SIGN OUT
//
// The sign-in press starts the browser road (the waiting modal follows its status), or, where the
// build has no VK app, the manual code modal (paste the address VK ID returned, or link a local
// preview profile). The card is rebuilt on every status and profile change of the account.
#pragma once

#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/menus/kit/kit_screen.h"
#include "game/online/online_account.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class VkAccountCard final : public eng::Control {
 public:
  static constexpr float HEIGHT = 156.0f;
  // A pasted address longer than this is cut as it is typed or pasted: nothing longer is parsed.
  static constexpr std::size_t MAX_PASTE = VkAuthClient::MAX_CALLBACK_TEXT;

  // The screen gives its kit, texts, sounds and toasts, and its modal layer (made by the time the
  // card is pressed) for the two modals. clipboard: the system clipboard's text, if any.
  VkAccountCard(KitScreen& screen, OnlineAccount& account, float width,
                std::function<std::optional<std::string>()> clipboard);

  void rebuild();
  void press_sign_in();
  void press_sign_out();
  // "starting", "waiting", "expired", "error" (any other shows as waiting).
  void open_waiting_modal(std::string_view status);
  // "browser" or "needs_config".
  void open_manual_modal(std::string_view mode);
  // The submit button: the input's text parsed and exchanged.
  void submit_code();

 private:
  void _on_status(const std::string& status);
  void _on_auth_completed(bool success);
  void _apply_status(std::string_view status);
  [[nodiscard]] eng::Panel* _setup_card(float height);
  void _clear_modals();

  KitScreen* _screen;
  OnlineAccount* _account;
  float _width;
  std::function<std::optional<std::string>()> _clipboard;
  eng::ObjectRef<eng::Label> _poll_status;
  eng::ObjectRef<eng::Button> _retry;
  eng::ObjectRef<eng::LineEdit> _input;
};

}  // namespace vx

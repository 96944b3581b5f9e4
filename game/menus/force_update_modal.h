// ForceUpdateModal: the update prompt card over every scene. A mandatory prompt cannot be closed; an
// optional one closes by its later button or a tap on the dim. The update button reloads the page on
// the web, opens the store's page on the store build, and elsewhere opens the address from the server
// only when it is an https address (checked, and handed to the opener without a shell).
#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "game/core/i18n.h"
#include "game/core/audio_manager.h"
#include "game/online/update_prompt.h"
#include "game/platform/platform.h"

#include <string>
#include <string_view>

namespace vx {

class ForceUpdateModal final : public eng::Control {
 public:
  static constexpr int LAYER = 126;

  eng::Signal<> dismissed;

  ForceUpdateModal(I18n& i18n, AudioManager& audio, Platform& platform);

  // Builds the prompt; a second call builds it anew.
  void setup(eng::Vec2 vp, std::string reason, const UpdatePrompt& prompt, bool is_store_build);
  // Emits `dismissed` and frees the prompt.
  void dismiss();

  [[nodiscard]] bool is_mandatory() const { return _prompt.is_mandatory; }
  [[nodiscard]] const std::string& reason() const { return _reason; }
  // The body text: the version line first when a name is given, the notes after.
  [[nodiscard]] static std::string body_text(std::string_view body, const UpdatePrompt& prompt, bool optional_case);
  // Whether an address from the server may be opened: https only, well formed.
  [[nodiscard]] static bool may_open(std::string_view url);

 private:
  void _press_update();

  I18n* _i18n;
  AudioManager* _audio;
  Platform* _platform;
  UpdatePrompt _prompt;
  std::string _reason;
  bool _store = false;
  bool _dismissed = false;
};

}  // namespace vx

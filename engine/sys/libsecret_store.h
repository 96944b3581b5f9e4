// Secrets in the desktop's secret service (GNOME Keyring, KWallet) through libsecret.
// Built only where libsecret is found (VX_HAVE_LIBSECRET) and never in the browser.
#pragma once

#include "engine/sys/secret_store.h"

namespace eng {

#if defined(VX_HAVE_LIBSECRET) && !defined(__EMSCRIPTEN__)

class LibsecretStore final : public SecretStore {
public:
  // A store only when a session bus is named in the environment and the secret service answers a
  // lookup; nothing otherwise, so that the caller can fall back quietly.
  [[nodiscard]] static std::unique_ptr<LibsecretStore> connect();

  [[nodiscard]] std::optional<std::string> get(std::string_view key) override;
  [[nodiscard]] bool set(std::string_view key, std::string_view value) override;
  [[nodiscard]] bool erase(std::string_view key) override;
};

#endif

}  // namespace eng

// The VK ID sign-in's own half: the PKCE verifier and challenge (S256), the state, the authorize
// address and the pasted callback parser. One is held by the online hub; it keeps the verifier, state
// and redirect address of the last authorize address until they are cleared.
//
// The verifier and the state are secrets of one attempt: they come from the cryptographic generator
// and are never logged.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// The Android VK ID plugin of the game's native part, as the sign-in sees it. Desktop and web builds
// have none; tests hand in a fake.
class VkIdPlugin {
 public:
  virtual ~VkIdPlugin() = default;
  [[nodiscard]] virtual bool available() const = 0;
  // Starts VK ID's sign-in on the device; on_result later receives (access_token, vk_user_id) once,
  // with an empty token on failure or cancellation.
  virtual void start_auth(std::function<void(const std::string&, const std::string&)> on_result) = 0;
};

struct AuthorizeRequest {
  std::string url;
  std::string code_verifier;
  std::string code_challenge;
  std::string state;
  std::string redirect_uri;
};

class VkAuthClient {
 public:
  static constexpr std::string_view ANDROID_VKID_SINGLETON = "VornixVkId";
  static constexpr std::string_view PKCE_CHARSET =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  static constexpr std::string_view DEFAULT_SCOPE = "vkid.personal_info friends";
  // Pasted callback text longer than this is refused before it is looked at.
  static constexpr std::size_t MAX_CALLBACK_TEXT = 4096;

  // auth_endpoint: the VK ID authorize address (a setting); plugin may be null (no plugin road).
  explicit VkAuthClient(std::string auth_endpoint, VkIdPlugin* plugin = nullptr);

  // length clamped to 43..128; each byte of the cryptographic generator picks PKCE_CHARSET[byte % 64].
  // Empty when the generator fails.
  [[nodiscard]] static std::string generate_code_verifier(int length = 64);
  // base64url(SHA-256(verifier)) without "=".
  [[nodiscard]] static std::string compute_code_challenge(std::string_view verifier);
  // 32 cryptographic random bytes in base64url without "=" (43 characters); empty when the generator fails.
  [[nodiscard]] static std::string generate_state();
  // %XX sequences back to their bytes; a "%" without two hexadecimal digits stays as it is.
  [[nodiscard]] static std::string percent_decode(std::string_view text);

  // A fresh verifier (64), challenge and state, kept as pending with redirect_uri.
  AuthorizeRequest build_authorize_url(std::string_view client_id, std::string_view redirect_uri,
                                       std::string_view scope = DEFAULT_SCOPE);
  // True when no state is pending, else whether returned_state equals it.
  [[nodiscard]] bool verify_state(std::string_view returned_state) const;
  void clear_pending();
  [[nodiscard]] const std::string& pending_verifier() const { return _verifier; }
  [[nodiscard]] const std::string& pending_state() const { return _state; }
  [[nodiscard]] const std::string& pending_redirect_uri() const { return _redirect_uri; }

  // The fields of a pasted callback address, fragment or JSON object ({} when there are none).
  [[nodiscard]] static nlohmann::json parse_callback_url(std::string_view raw_input);

  [[nodiscard]] bool has_native_vkid_sdk() const { return _plugin != nullptr && _plugin->available(); }
  [[nodiscard]] VkIdPlugin* plugin() const { return _plugin; }
  [[nodiscard]] const std::string& auth_endpoint() const { return _endpoint; }

 private:
  std::string _endpoint;
  VkIdPlugin* _plugin;
  std::string _verifier;
  std::string _state;
  std::string _redirect_uri;
};

}  // namespace vx

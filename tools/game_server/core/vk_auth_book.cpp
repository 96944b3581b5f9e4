// Codes, states and VK tokens of the stand-in's sign-in.
#include "tools/game_server/core/vk_auth_book.h"

#include "engine/io/digest.h"
#include "engine/sys/random_bytes.h"

namespace vxserver {

namespace {

// Keeps the short-lived secrets of the sign-in and the lasting links from VK accounts to server
// users. In the browser road `start` stores a verifier, `authorize` issues a code bound to a
// challenge, `complete_started` redeems that code, and the caller then hands the reply to
// `approve` for `poll` to collect. In the plugin road a token from `make_vk_token` is redeemed
// once by `take_vk_token`.
std::string _random_text() {
  std::uint8_t bytes[24] = {};
  if (!eng::random_bytes(bytes, sizeof bytes)) return {};
  return eng::base64url(bytes, sizeof bytes);
}

}  // namespace

// A SHA-256 digest has 32 bytes, which is 43 base64url characters without padding; `authorize`
// checks for that length.
std::string s256_challenge(const std::string& verifier) {
  const auto digest = eng::sha256(verifier);
  return eng::base64url(digest.data(), digest.size());
}

VkAuthBook::Issued VkAuthBook::authorize(const std::string& state, const std::string& challenge,
                                         const std::string& redirect_uri, VkIdentity who) {
  if (state.empty()) return {{}, "state is missing"};
  if (challenge.size() != 43) return {{}, "code_challenge must be an S256 challenge"};
  if (redirect_uri.empty()) return {{}, "redirect_uri is missing"};
  if (who.vk_user_id.empty()) return {{}, "the VK user is missing"};
  // Comes after the argument checks, so a malformed request does not use up its state. The set is
  // emptied only by `reset`, so a state stays taken after its code is gone.
  if (!_authorized_states.insert(state).second) return {{}, "state was used already"};
  std::string code = _random_text();
  if (code.empty()) return {{}, "no random source"};
  // The serial, shared with the VK tokens, keeps codes distinct.
  code += std::to_string(++_serial);
  _codes[code] = Code{challenge, state, redirect_uri, std::move(who)};
  return {code, {}};
}

bool VkAuthBook::start(const std::string& state, const std::string& verifier) {
  if (state.empty() || verifier.size() < 43 || verifier.size() > 128 || _started.count(state)) return false;
  _started[state] = Started{verifier, false, {}};
  return true;
}

std::optional<VkIdentity> VkAuthBook::exchange(const std::string& code, const std::string& verifier,
                                               const std::string& state, const std::string& redirect_uri) {
  const auto it = _codes.find(code);
  if (it == _codes.end()) return std::nullopt;
  const Code c = it->second;
  // Erased before the checks, so a wrong verifier costs the code as well. `c` is a copy because
  // the erase ends the entry's life.
  _codes.erase(it);
  if (verifier.empty() || s256_challenge(verifier) != c.challenge) return std::nullopt;
  if (!state.empty() && state != c.state) return std::nullopt;
  if (redirect_uri != c.redirect_uri) return std::nullopt;
  return c.who;
}

std::optional<VkIdentity> VkAuthBook::complete_started(const std::string& code, const std::string& state) {
  const auto started = _started.find(state);
  if (started == _started.end() || started->second.done) return std::nullopt;
  const auto it = _codes.find(code);
  // Checked before `exchange`, so a code issued for another state is left unspent.
  if (it == _codes.end() || it->second.state != state) return std::nullopt;
  // Must be a copy: `exchange` erases the entry and compares the address after that.
  const std::string redirect_uri = it->second.redirect_uri;
  return exchange(code, started->second.verifier, state, redirect_uri);
}

void VkAuthBook::approve(const std::string& state, Json token_reply) {
  const auto it = _started.find(state);
  if (it == _started.end()) return;
  it->second.done = true;
  it->second.reply = std::move(token_reply);
}

std::optional<Json> VkAuthBook::poll(const std::string& state) {
  const auto it = _started.find(state);
  if (it == _started.end()) return std::nullopt;
  if (!it->second.done) return Json{{"status", "pending"}};
  // Moved out before the erase; a second poll finds nothing.
  Json reply = std::move(it->second.reply);
  _started.erase(it);
  return reply;
}

std::string VkAuthBook::make_vk_token(VkIdentity who) {
  std::string token = "vk-" + _random_text() + std::to_string(++_serial);
  _vk_tokens[token] = std::move(who);
  return token;
}

std::optional<VkIdentity> VkAuthBook::take_vk_token(const std::string& token) {
  const auto it = _vk_tokens.find(token);
  if (it == _vk_tokens.end()) return std::nullopt;
  VkIdentity who = it->second;
  _vk_tokens.erase(it);
  return who;
}

std::int64_t VkAuthBook::user_of(const std::string& vk_user_id) const {
  const auto it = _accounts.find(vk_user_id);
  return it == _accounts.end() ? 0 : it->second;
}

void VkAuthBook::forget_user(std::int64_t user_id) {
  // Walks the whole map because it is keyed by VK id, and several VK ids may lead to one user.
  for (auto it = _accounts.begin(); it != _accounts.end();) it = it->second == user_id ? _accounts.erase(it) : std::next(it);
}

}  // namespace vxserver

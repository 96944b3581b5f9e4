// The stand-in's VK ID sign-in: a fake authorize step that stands for VK ID's pages, the server-side
// start and poll of the browser road, the code exchange, and the plugin's access tokens. Every state
// and code is single-use; a code is only exchanged with the verifier whose S256 challenge the
// authorize step recorded.
#pragma once

#include "tools/game_server/core/json_text.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace vxserver {

class ServerState;

// The VK account the fake authorize step signs in as.
struct VkIdentity {
  std::string vk_user_id;
  std::string name;
};

class VkAuthBook {
public:
  // The authorize step: records the challenge for a fresh code and answers the code, or an error text.
  struct Issued {
    std::string code;
    std::string error;
  };
  [[nodiscard]] Issued authorize(const std::string& state, const std::string& challenge,
                                 const std::string& redirect_uri, VkIdentity who);

  // The browser road's start: the verifier kept for the state. False for a state already started.
  [[nodiscard]] bool start(const std::string& state, const std::string& verifier);

  // A code used up with its verifier: the identity, or nothing (unknown code, wrong verifier, state
  // or redirect address). The code is gone either way.
  [[nodiscard]] std::optional<VkIdentity> exchange(const std::string& code, const std::string& verifier,
                                                   const std::string& state, const std::string& redirect_uri);
  // The callback of a started state: exchanges the code with the start's verifier. False when the
  // state was never started, or the code does not belong to it.
  [[nodiscard]] std::optional<VkIdentity> complete_started(const std::string& code, const std::string& state);
  void approve(const std::string& state, Json token_reply);

  // The poll: "pending" while waiting, the approval once (then the state is gone), nothing for an
  // unknown state.
  [[nodiscard]] std::optional<Json> poll(const std::string& state);

  // Plugin road: a VK access token made by the test API stands for one identity.
  std::string make_vk_token(VkIdentity who);
  [[nodiscard]] std::optional<VkIdentity> take_vk_token(const std::string& token);

  // The server account of a VK account; 0 when none yet.
  [[nodiscard]] std::int64_t user_of(const std::string& vk_user_id) const;
  void link(const std::string& vk_user_id, std::int64_t user_id) { _accounts[vk_user_id] = user_id; }
  void forget_user(std::int64_t user_id);

  void reset() { *this = VkAuthBook(); }

private:
  struct Code {
    std::string challenge;
    std::string state;
    std::string redirect_uri;
    VkIdentity who;
  };
  struct Started {
    std::string verifier;
    bool done = false;
    Json reply;
  };
  std::map<std::string, Code> _codes;
  std::set<std::string> _authorized_states;
  std::map<std::string, Started> _started;
  std::map<std::string, VkIdentity> _vk_tokens;
  std::map<std::string, std::int64_t> _accounts;
  std::uint64_t _serial = 0;
};

// The S256 challenge of a verifier: base64url(SHA-256(verifier)) without "=".
[[nodiscard]] std::string s256_challenge(const std::string& verifier);

}  // namespace vxserver

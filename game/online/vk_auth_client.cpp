// PKCE, state and the callback parser of the VK ID sign-in.
#include "game/online/vk_auth_client.h"

#include "engine/io/digest.h"
#include "engine/io/json.h"
#include "engine/net/url.h"
#include "engine/sys/random_bytes.h"

#include <algorithm>
#include <optional>
#include <cstdint>
#include <vector>

namespace vx {

namespace {

// -1 marks a character that is no hexadecimal digit; percent_decode relies on it to leave a broken
// sequence alone.
int _hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The result is a view into the caller's text, not a copy, so it must not outlive that text.
std::string_view _trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

VkAuthClient::VkAuthClient(std::string auth_endpoint, VkIdPlugin* plugin)
    : _endpoint(std::move(auth_endpoint)), _plugin(plugin) {}

std::string VkAuthClient::generate_code_verifier(int length) {
  // The range 43..128 is what PKCE allows for a verifier, so an odd request such as 10 still gives
  // a valid one of 43.
  const std::size_t n = static_cast<std::size_t>(std::clamp(length, 43, 128));
  std::vector<std::uint8_t> bytes(n);
  if (!eng::random_bytes(bytes.data(), n)) return {};
  std::string out;
  out.reserve(n);
  // The set has 64 characters and a byte has 256 values, so each character is hit by exactly four
  // of them and the remainder favours none.
  for (const std::uint8_t b : bytes) out.push_back(PKCE_CHARSET[b % 64u]);
  return out;
}

std::string VkAuthClient::compute_code_challenge(std::string_view verifier) {
  const auto digest = eng::sha256(verifier);
  return eng::base64url(digest.data(), digest.size());
}

std::string VkAuthClient::generate_state() {
  std::uint8_t bytes[32];
  if (!eng::random_bytes(bytes, sizeof bytes)) return {};
  return eng::base64url(bytes, sizeof bytes);
}

// Decodes in a single pass, so "%2541" becomes "%41" and not "A". A "+" stays a plus sign and is
// not turned into a space.
std::string VkAuthClient::percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = _hex_value(text[i + 1]);
      const int lo = _hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    // Only the "%" of a broken sequence is copied here; what follows is looked at afresh, so
    // "%4%41" becomes "%4A".
    out.push_back(text[i]);
  }
  return out;
}

// Each call replaces the pending attempt, so a callback that belongs to an earlier address no
// longer matches the state.
AuthorizeRequest VkAuthClient::build_authorize_url(std::string_view client_id, std::string_view redirect_uri,
                                                   std::string_view scope) {
  AuthorizeRequest r;
  r.code_verifier = generate_code_verifier(64);
  r.code_challenge = compute_code_challenge(r.code_verifier);
  r.state = generate_state();
  r.redirect_uri = std::string(redirect_uri);
  // The address carries only the challenge. The verifier stays here, because PKCE needs it later
  // to prove that the code is redeemed by the one who asked for it.
  _verifier = r.code_verifier;
  _state = r.state;
  _redirect_uri = r.redirect_uri;
  // The endpoint must come without a query of its own, since "?" is added here. The values are
  // encoded so that an "&" or "=" inside the redirect address cannot split the query.
  r.url = _endpoint + "?response_type=code" + "&client_id=" + eng::percent_encode(client_id) +
          "&redirect_uri=" + eng::percent_encode(redirect_uri) + "&state=" + eng::percent_encode(r.state) +
          "&code_challenge=" + eng::percent_encode(r.code_challenge) + "&code_challenge_method=S256" +
          "&scope=" + eng::percent_encode(scope);
  return r;
}

bool VkAuthClient::verify_state(std::string_view returned_state) const {
  return _state.empty() || returned_state == _state;
}

void VkAuthClient::clear_pending() {
  _verifier.clear();
  _state.clear();
  _redirect_uri.clear();
}

// Tries the forms in order: a JSON object, the query after "?", the fragment after "#", and last
// the whole text as bare pairs such as "code=abc&state=x". Text that fits none of them gives an
// empty object.
nlohmann::json VkAuthClient::parse_callback_url(std::string_view raw_input) {
  nlohmann::json out = nlohmann::json::object();
  if (raw_input.size() > MAX_CALLBACK_TEXT) return out;
  const std::string_view text = _trim(raw_input);
  if (text.empty()) return out;
  if (text.front() == '{') {
    std::optional<nlohmann::json> parsed = eng::parse_json(text);
    // The object is returned as pasted, so its values may be of any JSON type, while the pairs
    // read below are always strings.
    if (parsed && parsed->is_object()) return *parsed;
    return out;
  }
  std::string_view query = text;
  const std::size_t q = text.find('?');
  if (q != std::string_view::npos) {
    query = text.substr(q + 1);
    // When there is a query, a fragment behind it is cut off, or it would stick to the last value.
    const std::size_t hash = query.find('#');
    if (hash != std::string_view::npos) query = query.substr(0, hash);
  } else {
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) query = text.substr(hash + 1);
  }
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view piece = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    // Split before decoding, so an encoded "&" or "=" stays part of its value. Only the first "="
    // divides: "a=b=c" gives "a" the value "b=c".
    const std::size_t eq = piece.find('=');
    if (piece.empty() || eq == std::string_view::npos) continue;
    // A repeated name keeps its last value, and "code=" is stored as an empty string, not left
    // out.
    out[percent_decode(piece.substr(0, eq))] = percent_decode(piece.substr(eq + 1));
  }
  return out;
}

}  // namespace vx

// Build and server settings: channel, build line, API base and ad units.
#include "game/core/server_config.h"

#include <algorithm>

namespace vx {

namespace {

// Answers build questions from the feature tags and settles on one API base for the run, from
// which the socket address and the test token follow. `api_base()` fills `_api_base` on its first
// call and returns the same string from then on. `use_desktop_test_base()` can fill it earlier, so
// it must run before `api_base()`, `ws_url()` or `web_test_token()`. Values read from the page
// count only when they form a local test base or equal a listed site origin; otherwise
// `API_BASE_URL` stands.
bool _is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// White space cut from both ends, then one trailing "/".
std::string_view _clean_base(std::string_view s) {
  while (!s.empty() && _is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && _is_space(s.back())) s.remove_suffix(1);
  if (!s.empty() && s.back() == '/') s.remove_suffix(1);
  return s;
}

bool _is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// The tags, the page and the assets are kept as pointers, so they must outlive this object.
ServerConfig::ServerConfig(const eng::FeatureTags& tags, PageGlobals& page, const eng::Assets* assets,
                           WebBlockIds web_blocks)
    : _tags(&tags), _page(&page), _assets(assets), _web_blocks(std::move(web_blocks)) {}

std::string_view ServerConfig::get_distribution_channel() const {
  // The order decides when both tags are set: such a build reports "web".
  if (_tags->has("web")) return CHANNEL_WEB;
  if (_tags->has("channel_rustore")) return CHANNEL_RUSTORE;
  return CHANNEL_SITE;
}

std::string ServerConfig::get_build_info_string() const {
  // On an ad-test build the suffix appears twice, as in "2.37-adtest (37) · site-adtest".
  const std::string suffix = is_ad_test_build() ? "-adtest" : "";
  // U+00B7 MIDDLE DOT between blanks.
  return std::string(APP_VERSION_NAME) + suffix + " (" + std::to_string(APP_VERSION_CODE) + ") \xC2\xB7 " +
         std::string(get_distribution_channel()) + suffix;
}

bool ServerConfig::is_local_test_base(std::string_view base) {
  constexpr std::string_view SCHEME = "http://";
  // `substr` clamps its length, so a base shorter than the scheme compares unequal instead of
  // reading past its end.
  if (base.substr(0, SCHEME.size()) != SCHEME) return false;
  std::string_view rest = base.substr(SCHEME.size());
  std::string_view host;
  for (const std::string_view candidate : {std::string_view("127.0.0.1"), std::string_view("localhost")}) {
    // This matches a prefix only; "localhost.example" gets through here and is refused by the
    // colon check below.
    if (rest.substr(0, candidate.size()) == candidate) host = candidate;
  }
  if (host.empty()) return false;
  rest.remove_prefix(host.size());
  if (rest.empty() || rest.front() != ':') return false;
  rest.remove_prefix(1);
  // The port: 1 to 65535. Without it the address is not a test base ("http://localhost" is refused).
  std::size_t digits = 0;
  unsigned port = 0;
  // Five digits at most, so the number cannot overflow. With "123456" the port becomes 12345 and
  // the leftover "6" is refused below, as it is not "/".
  while (digits < rest.size() && _is_digit(rest[digits]) && digits < 5) {
    port = port * 10 + static_cast<unsigned>(rest[digits] - '0');
    ++digits;
  }
  if (digits == 0 || port == 0 || port > 65535) return false;
  rest.remove_prefix(digits);
  // Then the end or a path; anything else ("@other.example", more digits, "." and a domain) could
  // make the real host another one.
  if (rest.empty()) return true;
  // A path may follow, but not a trailing "/": the base is joined with paths that start with one.
  if (rest.front() != '/' || rest.back() == '/') return false;
  // "?", "#", "%" and "@" are not in the list, so nothing but a plain path can follow the port.
  return std::all_of(rest.begin(), rest.end(), [](char c) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || _is_digit(c);
    return plain || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
  });
}

std::string ServerConfig::pick_api_base(std::string_view page_origin, std::string_view test_base) {
  const std::string_view test = _clean_base(test_base);
  if (is_local_test_base(test)) return std::string(test);
  // A valid test base has already won by now. The origin is lower-cased because the listed origins
  // are compared byte for byte.
  std::string origin(_clean_base(page_origin));
  std::transform(origin.begin(), origin.end(), origin.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const std::string_view site : SITE_WEB_ORIGINS)
    if (origin == site) return origin;
  return std::string(API_BASE_URL);
}

const std::string& ServerConfig::api_base() {
  // Empty means "not chosen yet". Each branch below stores a non-empty base, so the choice is made
  // once.
  if (!_api_base.empty()) return _api_base;
  if (!is_web_build()) {
    _api_base = API_BASE_URL;
  } else {
    const std::string test = _page->global_text("VX_API_BASE").value_or("");
    const std::string origin = _page->page_origin().value_or("");
    _api_base = pick_api_base(origin, test);
  }
  return _api_base;
}

std::string ServerConfig::ws_url() {
  const std::string& base = api_base();
  if (base == API_BASE_URL) return std::string(WS_PVP_URL);
  constexpr std::string_view HTTPS = "https://";
  constexpr std::string_view HTTP = "http://";
  const std::string_view b = base;
  if (b.substr(0, HTTPS.size()) == HTTPS) return "wss://" + std::string(b.substr(HTTPS.size())) + "/ws/pvp";
  if (b.substr(0, HTTP.size()) == HTTP) return "ws://" + std::string(b.substr(HTTP.size())) + "/ws/pvp";
  return std::string(WS_PVP_URL);
}

std::string ServerConfig::web_test_token() {
  // Asking for the token also settles the API base, after which `use_desktop_test_base` returns
  // false.
  if (!is_local_test_base(api_base())) return std::string();
  if (!is_web_build()) return _desktop_test_token;
  return _page->global_text("VX_TEST_TOKEN").value_or("");
}

bool ServerConfig::is_desktop_test_base(std::string_view base) {
  if (!base.empty() && base.back() == '/') base.remove_suffix(1);
  constexpr std::string_view SCHEME = "http://";
  // A local test base may carry a path; this one may not. Leading zeros in the port are refused too.
  if (!is_local_test_base(base) || base.find('/', SCHEME.size()) != std::string_view::npos) return false;
  // The check above guarantees a colon with a digit after it, so `colon + 1` is in range. Port
  // "0080" passes there as 80 and is refused here.
  const std::size_t colon = base.rfind(':');
  return base[colon + 1] != '0';
}

bool ServerConfig::use_desktop_test_base(std::string_view base, std::string token) {
  // An empty base fails `is_desktop_test_base`, so `back()` below has a character to read.
  if (is_web_build() || !_api_base.empty() || !is_desktop_test_base(base)) return false;
  if (base.back() == '/') base.remove_suffix(1);
  _api_base = std::string(base);
  _desktop_test_token = std::move(token);
  return true;
}

// Either the constant or the marker asset is enough, and both rewarded unit getters then return
// the same demo id.
bool ServerConfig::is_ad_test_build() const {
  return IS_AD_TEST_BUILD || (_assets && _assets->exists(AD_TEST_MARKER_ASSET));
}

std::string_view ServerConfig::get_rewarded_gems_unit_id() const {
  return is_ad_test_build() ? YANDEX_ADS_DEMO_REWARDED_ID : YANDEX_ADS_REWARDED_GEMS_ID;
}

std::string_view ServerConfig::get_rewarded_gold_unit_id() const {
  return is_ad_test_build() ? YANDEX_ADS_DEMO_REWARDED_ID : YANDEX_ADS_REWARDED_GOLD_ID;
}

bool ServerConfig::is_well_formed_block_id(std::string_view id) {
  constexpr std::string_view PREFIX = "R-A-";
  // Eight characters leave at least four after the prefix: "R-A-1234" passes, "R-A-123" does not.
  if (id.size() < 8 || id.substr(0, PREFIX.size()) != PREFIX) return false;
  const std::string_view rest = id.substr(PREFIX.size());
  return std::all_of(rest.begin(), rest.end(), [](char c) { return _is_digit(c) || c == '-'; });
}

// A malformed id becomes empty, which `web_rewarded_enabled` takes as no block.
std::string ServerConfig::rsya_touch_id() const {
  return is_well_formed_block_id(_web_blocks.touch) ? _web_blocks.touch : std::string();
}

std::string ServerConfig::rsya_desktop_id() const {
  return is_well_formed_block_id(_web_blocks.desktop) ? _web_blocks.desktop : std::string();
}

// One well-formed block is enough, so either id may still be empty when this is true.
bool ServerConfig::web_rewarded_enabled() const {
  return _tags->has("web_site") && (!rsya_touch_id().empty() || !rsya_desktop_id().empty());
}

}  // namespace vx

// Build and server settings: the distribution channel, the version, where the game server is, its
// endpoint paths, the legal and store pages and the rewarded ad units. All of it is fixed when the
// program is built (addresses come from the deployment's compile definitions) or read from the
// feature tags; the only state is the API base chosen on first use and kept for the run.
#pragma once

#include "engine/io/assets.h"
#include "engine/sys/feature_tags.h"
#include "game/core/page_globals.h"

#include <array>
#include <string>
#include <string_view>

// The deployment's addresses; a build for another server defines these.
#ifndef VX_SERVER_HOST
#define VX_SERVER_HOST "vornix.example"
#endif
#ifndef VX_SITE_SECOND_HOST
#define VX_SITE_SECOND_HOST "www.vornix.example"
#endif
#ifndef VX_RUSTORE_APP_URL
#define VX_RUSTORE_APP_URL "https://www.rustore.ru/catalog/app/com.vornix.game"
#endif
#ifndef VX_VK_APP_ID
#define VX_VK_APP_ID ""
#endif
#ifndef VX_YANDEX_ADS_ACCOUNT
#define VX_YANDEX_ADS_ACCOUNT "0"
#endif
#ifndef VX_WEB_RSYA_REWARDED_TOUCH_ID
#define VX_WEB_RSYA_REWARDED_TOUCH_ID ""
#endif
#ifndef VX_WEB_RSYA_REWARDED_DESKTOP_ID
#define VX_WEB_RSYA_REWARDED_DESKTOP_ID ""
#endif

namespace vx {

// The web rewarded block ids of the build (the advertising network's touch and desktop blocks);
// tests pass their own.
struct WebBlockIds {
  std::string touch{VX_WEB_RSYA_REWARDED_TOUCH_ID};
  std::string desktop{VX_WEB_RSYA_REWARDED_DESKTOP_ID};
};

class ServerConfig {
 public:
  static constexpr bool SERVER_ENABLED = true;
  static constexpr std::string_view CHANNEL_SITE = "site";
  static constexpr std::string_view CHANNEL_RUSTORE = "rustore";
  static constexpr std::string_view CHANNEL_WEB = "web";
  static constexpr int APP_VERSION_CODE = 37;
  static constexpr std::string_view APP_VERSION_NAME = "2.37";
  static constexpr int PROTOCOL_VERSION = 1;
  static constexpr bool IS_AD_TEST_BUILD = false;
  static constexpr std::string_view AD_TEST_MARKER_ASSET = "adtest.flag";

  static constexpr std::string_view API_BASE_URL = "https://" VX_SERVER_HOST;
  static constexpr std::string_view WS_PVP_URL = "wss://" VX_SERVER_HOST "/ws/pvp";
  static constexpr std::array<std::string_view, 2> SITE_WEB_ORIGINS = {"https://" VX_SERVER_HOST,
                                                                      "https://" VX_SITE_SECOND_HOST};
  static constexpr std::string_view PRIVACY_POLICY_URL = "https://" VX_SERVER_HOST "/privacy.html";
  static constexpr std::string_view TERMS_OFFER_URL = "https://" VX_SERVER_HOST "/offer.html";
  static constexpr std::string_view RUSTORE_APP_URL = VX_RUSTORE_APP_URL;
  static constexpr std::string_view VK_APP_ID = VX_VK_APP_ID;
  static constexpr std::string_view VK_REDIRECT_URI = "https://" VX_SITE_SECOND_HOST "/api/auth/vk/callback";

  static constexpr std::string_view CONFIG_PATH = "/api/config";
  static constexpr std::string_view AUTH_VK_PATH = "/api/auth/vk";
  static constexpr std::string_view AUTH_VK_START_PATH = "/api/auth/vk/start";
  static constexpr std::string_view AUTH_VK_POLL_PATH = "/api/auth/vk/poll";
  static constexpr std::string_view FRIENDS_PATH = "/api/friends";
  static constexpr std::string_view FRIENDS_ADD_PATH = "/api/friends/add";
  static constexpr std::string_view FRIENDS_ACCEPT_PATH = "/api/friends/accept";
  static constexpr std::string_view FRIENDS_REMOVE_PATH = "/api/friends/remove";
  static constexpr std::string_view ACCOUNT_PATH = "/api/account";

  static constexpr std::string_view YANDEX_ADS_REWARDED_GEMS_ID = "R-M-" VX_YANDEX_ADS_ACCOUNT "-1";
  static constexpr std::string_view YANDEX_ADS_REWARDED_GOLD_ID = "R-M-" VX_YANDEX_ADS_ACCOUNT "-2";
  static constexpr std::string_view YANDEX_ADS_DEMO_REWARDED_ID = "demo-rewarded-yandex";
  static constexpr std::string_view WEB_RSYA_REWARDED_TOUCH_ID = VX_WEB_RSYA_REWARDED_TOUCH_ID;
  static constexpr std::string_view WEB_RSYA_REWARDED_DESKTOP_ID = VX_WEB_RSYA_REWARDED_DESKTOP_ID;

  // assets may be null (no marker asset can then be found).
  ServerConfig(const eng::FeatureTags& tags, PageGlobals& page, const eng::Assets* assets = nullptr,
               WebBlockIds web_blocks = {});

  // "web" with the tag "web", else "rustore" with "channel_rustore", else "site".
  [[nodiscard]] std::string_view get_distribution_channel() const;
  [[nodiscard]] bool is_rustore() const { return get_distribution_channel() == CHANNEL_RUSTORE; }
  // Whether the store's forced-update check runs: on the store build.
  [[nodiscard]] bool rustore_forced_update_enabled() const { return is_rustore(); }
  [[nodiscard]] bool is_web_build() const { return _tags->has("web"); }
  [[nodiscard]] bool is_yandex_games() const { return _tags->has("yandex_games"); }
  // Whether the online service may talk to the game server at all (never on the web-portal build).
  [[nodiscard]] bool is_server_used() const { return SERVER_ENABLED && !is_yandex_games(); }
  // The settings screen's footer, "2.37 (37) · site"; "-adtest" after the name and the channel on an ad-test build.
  [[nodiscard]] std::string get_build_info_string() const;

  // The API base of the run, chosen on the first call and kept.
  [[nodiscard]] const std::string& api_base();
  [[nodiscard]] static std::string pick_api_base(std::string_view page_origin, std::string_view test_base);
  // "http://127.0.0.1:<port>" or "http://localhost:<port>", then the end or a path; nothing else.
  [[nodiscard]] static bool is_local_test_base(std::string_view base);
  [[nodiscard]] std::string ws_url();
  // The test sign-in token, only against a local test base: the page's on the web, the one given with
  // the desktop's test base elsewhere. The online service uses it when no token is stored.
  [[nodiscard]] std::string web_test_token();

  // The desktop's test server: exactly "http://127.0.0.1:PORT" or "http://localhost:PORT" with a port of
  // 1 to 65535, then at most one "/". Nothing else (no other host, scheme, user, path or blank) passes.
  [[nodiscard]] static bool is_desktop_test_base(std::string_view base);
  // Off the web, before the API base is chosen: makes that base (without its "/") the API base of the
  // run and keeps the token for `web_test_token`. False, changing nothing, for any other base, on the
  // web (whose page names its own) or once the base has been chosen.
  [[nodiscard]] bool use_desktop_test_base(std::string_view base, std::string token);

  [[nodiscard]] bool is_ad_test_build() const;
  [[nodiscard]] std::string_view get_rewarded_gems_unit_id() const;
  [[nodiscard]] std::string_view get_rewarded_gold_unit_id() const;
  // At least 8 characters, "R-A-", then only digits and "-".
  [[nodiscard]] static bool is_well_formed_block_id(std::string_view id);
  [[nodiscard]] std::string rsya_touch_id() const;
  [[nodiscard]] std::string rsya_desktop_id() const;
  [[nodiscard]] bool web_rewarded_enabled() const;

 private:
  const eng::FeatureTags* _tags;
  PageGlobals* _page;
  const eng::Assets* _assets;
  WebBlockIds _web_blocks;
  std::string _api_base;
  std::string _desktop_test_token;
};

}  // namespace vx

#include "game/core/server_config.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace vx {
namespace {

// A page whose globals the test sets, counting how often it is asked.
class FakePage final : public PageGlobals {
 public:
  std::optional<std::string> global_text(std::string_view name) override {
    ++reads;
    const auto it = globals.find(std::string(name));
    if (it == globals.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> page_origin() override {
    ++reads;
    return origin;
  }
  std::map<std::string, std::string> globals;
  std::optional<std::string> origin;
  int reads = 0;
};

TEST(ServerConfig, the_channel_follows_the_feature_tags_with_web_first) {
  struct Case {
    const char* tags;
    std::string_view channel;
    bool rustore;
  };
  const Case cases[] = {
      {"", "site", false},
      {"channel_site", "site", false},
      {"channel_rustore", "rustore", true},
      {"web,channel_rustore", "web", false},
      {"web,yandex_games", "web", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tags);
    const eng::FeatureTags tags = eng::FeatureTags::parse(c.tags);
    NoPageGlobals page;
    const ServerConfig config(tags, page);
    EXPECT_EQ(config.get_distribution_channel(), c.channel);
    EXPECT_EQ(config.is_rustore(), c.rustore);
    EXPECT_EQ(config.rustore_forced_update_enabled(), c.rustore);
  }
  NoPageGlobals page;
  const eng::FeatureTags portal = eng::FeatureTags::parse("web,yandex_games");
  EXPECT_FALSE(ServerConfig(portal, page).is_server_used());
  EXPECT_TRUE(ServerConfig(eng::FeatureTags(), page).is_server_used());
}

TEST(ServerConfig, the_build_line_carries_the_ad_test_suffix_only_on_an_ad_test_build) {
  vxtest::TempFolder tmp;
  const eng::Assets assets(tmp.path());
  NoPageGlobals page;
  const eng::FeatureTags store = eng::FeatureTags::parse("channel_rustore");
  const eng::FeatureTags site;
  EXPECT_EQ(ServerConfig(store, page, &assets).get_build_info_string(), "2.37 (37) \xC2\xB7 rustore");
  const ServerConfig plain(site, page, &assets);
  EXPECT_FALSE(plain.is_ad_test_build());
  EXPECT_EQ(plain.get_rewarded_gems_unit_id(), ServerConfig::YANDEX_ADS_REWARDED_GEMS_ID);
  EXPECT_EQ(plain.get_rewarded_gold_unit_id(), ServerConfig::YANDEX_ADS_REWARDED_GOLD_ID);

  std::ofstream(tmp.path() / "adtest.flag") << "";
  const ServerConfig ad_test(site, page, &assets);
  EXPECT_TRUE(ad_test.is_ad_test_build());
  EXPECT_EQ(ad_test.get_build_info_string(), "2.37-adtest (37) \xC2\xB7 site-adtest");
  EXPECT_EQ(ad_test.get_distribution_channel(), "site");
  EXPECT_EQ(ad_test.get_rewarded_gems_unit_id(), "demo-rewarded-yandex");
  EXPECT_EQ(ad_test.get_rewarded_gold_unit_id(), "demo-rewarded-yandex");
}

TEST(ServerConfig, local_test_bases_are_parsed_strictly) {
  struct Case {
    const char* base;
    bool local;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", true},
      {"http://localhost:3000", true},
      {"http://localhost:3000/game", true},
      {"http://localhost:1@other.example", false},
      {"http://localhost:1.other.example", false},
      {"http://localhost.other.example:80", false},
      {"http://127.0.0.1.other.example:80", false},
      {"http://localhost", false},
      {"http://localhost:", false},
      {"http://localhost:0", false},
      {"http://localhost:65536", false},
      {"http://localhost:123456", false},
      {"https://127.0.0.1:8080", false},
      {"HTTP://localhost:8080", false},
      {"http://LOCALHOST:8080", false},
      {"http://localhost:8080/", false},
      {"http://localhost:8080/a b", false},
      {"http://localhost:8080?x=@evil", false},
      {"ftp://localhost:21", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(ServerConfig::is_local_test_base(c.base), c.local);
  }
}

TEST(ServerConfig, pick_api_base_prefers_a_test_base_then_a_site_origin) {
  const std::string site0(ServerConfig::SITE_WEB_ORIGINS[0]);
  const std::string site1(ServerConfig::SITE_WEB_ORIGINS[1]);
  std::string shouted = site0;
  for (char& ch : shouted) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  const std::string api(ServerConfig::API_BASE_URL);
  struct Case {
    const char* name;
    std::string origin;
    std::string test_base;
    std::string expected;
  };
  const Case cases[] = {
      {"loopback test base with a trailing slash", site1, " http://127.0.0.1:8080/ ", "http://127.0.0.1:8080"},
      {"test base without a port", site1, "http://localhost", site1},
      {"https test base", "", "https://localhost:8080", api},
      {"disguised test base", "", "http://localhost:1@other.example", api},
      {"site origin in capitals with a slash", "", shouted + "/", site0},
      {"second site origin", site1, "", site1},
      {"unknown origin", "https://mirror.other.example", "", api},
      {"no page at all", "", "", api},
      {"a site origin as a prefix only", site0 + ".other.example", "", api},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ServerConfig::pick_api_base(c.origin, c.test_base), c.expected);
  }
}

TEST(ServerConfig, the_api_base_is_chosen_once_and_shapes_the_websocket_address) {
  const eng::FeatureTags web = eng::FeatureTags::parse("web");
  FakePage page;
  page.globals["VX_API_BASE"] = "http://localhost:8765/";
  page.globals["VX_TEST_TOKEN"] = "test-token";
  ServerConfig config(web, page);
  EXPECT_EQ(config.api_base(), "http://localhost:8765");
  EXPECT_EQ(config.ws_url(), "ws://localhost:8765/ws/pvp");
  EXPECT_EQ(config.web_test_token(), "test-token");
  const int reads_after_choice = page.reads;
  page.globals["VX_API_BASE"] = "http://127.0.0.1:9999";
  EXPECT_EQ(config.api_base(), "http://localhost:8765");
  EXPECT_EQ(config.ws_url(), "ws://localhost:8765/ws/pvp");
  EXPECT_EQ(page.reads, reads_after_choice);

  FakePage site_page;
  site_page.origin = std::string(ServerConfig::SITE_WEB_ORIGINS[1]);
  ServerConfig on_site(web, site_page);
  const std::string site1(ServerConfig::SITE_WEB_ORIGINS[1]);
  EXPECT_EQ(on_site.ws_url(), "wss://" + site1.substr(8) + "/ws/pvp");
  EXPECT_EQ(on_site.web_test_token(), "");

  FakePage elsewhere;
  elsewhere.origin = "https://mirror.other.example";
  ServerConfig mirrored(web, elsewhere);
  EXPECT_EQ(mirrored.api_base(), ServerConfig::API_BASE_URL);
  EXPECT_EQ(mirrored.ws_url(), ServerConfig::WS_PVP_URL);
}

TEST(ServerConfig, off_the_web_the_page_is_never_asked) {
  FakePage page;
  page.globals["VX_API_BASE"] = "http://localhost:8765";
  page.globals["VX_TEST_TOKEN"] = "test-token";
  const eng::FeatureTags native;
  ServerConfig config(native, page);
  EXPECT_EQ(config.api_base(), ServerConfig::API_BASE_URL);
  EXPECT_EQ(config.ws_url(), ServerConfig::WS_PVP_URL);
  EXPECT_EQ(config.web_test_token(), "");
  EXPECT_EQ(page.reads, 0);
}

TEST(ServerConfig, the_desktop_test_base_is_a_loopback_http_origin_and_nothing_more) {
  struct Case {
    const char* base;
    bool accepted;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", true},
      {"http://localhost:3000/", true},
      {"http://127.0.0.1:1", true},
      {"http://127.0.0.1:65535", true},
      {"http://localhost:3000//", false},
      {"http://localhost:3000/api", false},
      {"http://localhost:3000?x=1", false},
      {"http://localhost:3000#top", false},
      {"http://localhost", false},
      {"http://localhost/", false},
      {"http://localhost:", false},
      {"http://localhost:0", false},
      {"http://localhost:08080", false},
      {"http://localhost:65536", false},
      {"https://127.0.0.1:8080", false},
      {"ws://127.0.0.1:8080", false},
      {"http://127.0.0.2:8080", false},
      {"http://[::1]:8080", false},
      {"http://0x7f000001:8080", false},
      {"http://user@127.0.0.1:8080", false},
      {"http://127.0.0.1:8080@other.example", false},
      {"http://127.0.0.1.other.example:8080", false},
      {"http://localhost.:8080", false},
      {"http://LOCALHOST:8080", false},
      {" http://127.0.0.1:8080", false},
      {"http://127.0.0.1:8080 ", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(ServerConfig::is_desktop_test_base(c.base), c.accepted);
  }
}

TEST(ServerConfig, a_desktop_test_base_is_the_api_base_and_its_token_the_test_token) {
  NoPageGlobals page;
  const eng::FeatureTags native;
  ServerConfig config(native, page);
  EXPECT_FALSE(config.use_desktop_test_base("http://other.example:8080", "t"));
  ASSERT_TRUE(config.use_desktop_test_base("http://127.0.0.1:8765/", "test-token"));
  EXPECT_EQ(config.api_base(), "http://127.0.0.1:8765");
  EXPECT_EQ(config.ws_url(), "ws://127.0.0.1:8765/ws/pvp");
  EXPECT_EQ(config.web_test_token(), "test-token");
  // Chosen once: a second base changes nothing.
  EXPECT_FALSE(config.use_desktop_test_base("http://localhost:9999", "other"));
  EXPECT_EQ(config.api_base(), "http://127.0.0.1:8765");

  ServerConfig chosen(native, page);
  EXPECT_EQ(chosen.api_base(), ServerConfig::API_BASE_URL);
  EXPECT_FALSE(chosen.use_desktop_test_base("http://127.0.0.1:8765", "t"));
  EXPECT_EQ(chosen.web_test_token(), "");

  // The browser build takes its test base from the page only.
  const eng::FeatureTags web = eng::FeatureTags::parse("web");
  ServerConfig on_web(web, page);
  EXPECT_FALSE(on_web.use_desktop_test_base("http://127.0.0.1:8765", "t"));
}

TEST(ServerConfig, web_block_ids_count_only_when_well_formed) {
  struct Case {
    const char* id;
    bool ok;
  };
  const Case cases[] = {
      {"R-A-1234567-1", true}, {"R-A-1234", true}, {"R-A-123", false},  {"R-A-12a4567", false},
      {"R-M-1234567-1", false}, {"r-a-1234567", false}, {"", false},    {"R-A-1234 ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(ServerConfig::is_well_formed_block_id(c.id), c.ok);
  }
  NoPageGlobals page;
  const eng::FeatureTags web_site = eng::FeatureTags::parse("web,web_site");
  EXPECT_FALSE(ServerConfig(web_site, page).web_rewarded_enabled());
  const ServerConfig touch_only(web_site, page, nullptr, {"R-A-1234567-1", "R-A-bad"});
  EXPECT_EQ(touch_only.rsya_touch_id(), "R-A-1234567-1");
  EXPECT_EQ(touch_only.rsya_desktop_id(), "");
  EXPECT_TRUE(touch_only.web_rewarded_enabled());
  const eng::FeatureTags portal = eng::FeatureTags::parse("web");
  EXPECT_FALSE(ServerConfig(portal, page, nullptr, {"R-A-1234567-1", ""}).web_rewarded_enabled());
}

}  // namespace
}  // namespace vx

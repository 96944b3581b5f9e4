/*
 * Drives the hub's version check end to end: a rig starts the hub against a fake host and fake
 * HTTP, a test answers a recorded request, and the effects are read from the host's shown prompt,
 * its save data and the mismatch signal. Time is the host's plain counter, so throttles are tested
 * by adding seconds. The version numbers need the build's own code to lie from 30 to 37: a minimum
 * of 30 lets it pass, 38 does not.
 */
#include "game/online/online_pvp.h"

#include "tests/game/online/online_fakes.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using json = nlohmann::json;

struct PromptRig {
  explicit PromptRig(std::string_view tags = "") : t(eng::FeatureTags::parse(tags)), config(t, page) {
    // Built in the body, once host and http exist, and declared after them so that it is destroyed
    // first.
    hub = std::make_unique<OnlinePvP>(config, host, nullptr, &http);
    hub->min_version_mismatch.connect([this](int code, const std::string& url) { mismatches.emplace_back(code, url); });
    hub->start("", json::object());
    hub->update(0.016);  // the start-up check
  }
  // Needs at least one recorded request, since the index is the count minus one.
  void answer_last(const json& reply) { http.answer(http.requests.size() - 1, 200, reply.dump()); }

  eng::FeatureTags t;
  NoPageGlobals page;
  ServerConfig config;
  vxtest::FakeHost host;
  vxtest::FakeHttp http;
  std::unique_ptr<OnlinePvP> hub;
  std::vector<std::pair<int, std::string>> mismatches;
};

TEST(UpdatePrompts, the_check_is_throttled_and_asks_without_a_token) {
  PromptRig r;
  ASSERT_EQ(r.http.requests.size(), 1u);
  EXPECT_EQ(r.http.requests[0].request.url, "https://vornix.example/api/config?channel=site");
  EXPECT_EQ(r.http.requests[0].request.timeout_seconds, 8.0);
  r.hub->check_server_config();
  r.host.now += 599;
  r.hub->on_app_resumed();
  r.hub->update(0.016);
  EXPECT_EQ(r.http.requests.size(), 1u);
  // 599 s after the first check is still too early, 601 s is enough; passing true skips the wait.
  r.host.now += 2;
  r.hub->check_server_config();
  EXPECT_EQ(r.http.requests.size(), 2u);
  r.hub->check_server_config(true);
  EXPECT_EQ(r.http.requests.size(), 3u);
}

TEST(UpdatePrompts, mandatory_stays_on_its_layer_and_optional_shows_once_a_day) {
  PromptRig r;
  r.answer_last(json{{"min_app_version_code", 30}, {"latest_version_code", 40}, {"update_url", " https://a.example/u "}});
  ASSERT_TRUE(r.host.shown.has_value());
  EXPECT_FALSE(r.host.shown->is_mandatory);
  EXPECT_EQ(r.host.shown->update_url, "https://a.example/u");
  EXPECT_TRUE(r.hub->has_optional_update_modal());
  EXPECT_EQ(r.host.save[std::string(OnlinePvP::OPTIONAL_PROMPT_KEY)], r.host.now);
  r.hub->dismiss_optional_update_modal();
  EXPECT_FALSE(r.host.shown.has_value());
  // Within a day: nothing.
  r.host.now += 3600;
  r.hub->check_server_config(true);
  r.answer_last(json{{"min_app_version_code", 30}, {"latest_version_code", 40}});
  EXPECT_FALSE(r.host.shown.has_value());
  // Below the minimum: a mandatory prompt that an optional one never replaces and nothing dismisses.
  r.hub->check_server_config(true);
  // No time has passed since the last check, so only the forced call could have made this request
  // to answer.
  r.answer_last(json{{"min_app_version_code", 38}, {"update_url", "https://a.example/m"}});
  ASSERT_TRUE(r.hub->has_blocking_update_modal());
  EXPECT_EQ(r.mismatches, (std::vector<std::pair<int, std::string>>{{38, "https://a.example/m"}}));
  r.hub->dismiss_optional_update_modal();
  r.hub->on_update_prompt_dismissed();
  r.hub->show_update_modal(false, "https://a.example/o");
  EXPECT_TRUE(r.hub->has_blocking_update_modal());
  EXPECT_TRUE(r.host.shown->is_mandatory);
}

TEST(UpdatePrompts, replies_that_fail_or_are_not_objects_are_silent) {
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // A minimum of 99 would force a mandatory prompt if it were read, so silence shows the reply was
  // rejected.
  const Case cases[] = {{"server error", 500, "{\"min_app_version_code\":99}"},
                        {"no answer", 0, ""},
                        {"array", 200, "[99]"},
                        {"mistyped minimum", 200, "{\"min_app_version_code\":\"99\"}"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PromptRig r;
    r.http.answer(0, c.status, c.body);
    EXPECT_FALSE(r.host.shown.has_value());
    EXPECT_TRUE(r.mismatches.empty());
  }
}

TEST(UpdatePrompts, the_web_never_shows_the_optional_prompt) {
  PromptRig r("web");
  // The same reply brings up the optional prompt in the untagged rig.
  r.answer_last(json{{"min_app_version_code", 30}, {"latest_version_code", 40}});
  EXPECT_FALSE(r.host.shown.has_value());
}

}  // namespace
}  // namespace vx

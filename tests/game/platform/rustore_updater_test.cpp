// The store's forced update: which builds check, the availability answers, the immediate flow and the
// reasons it reports.
#include "game/platform/rustore_updater.h"

#include "engine/sys/feature_tags.h"
#include "game/core/page_globals.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace vxtest {
namespace {

using Method = vx::AppUpdateClient::Method;

// Stands in for the store package. Requests are only counted; a test answers them later by
// emitting the client's signals, which lets it change the client between a request and its answer.
class FakeUpdateClient final : public vx::AppUpdateClient {
 public:
  bool initialized = true;
  std::set<Method> methods{Method::GET_APP_UPDATE_INFO, Method::CHECK_IS_IMMEDIATE_UPDATE_ALLOWED,
                           Method::START_UPDATE_FLOW_IMMEDIATE};
  // Separate from methods, because a method can exist without a listed parameter count. The count
  // decides whether the info is passed: 1 passes it, 0 passes null. A method not in this map gives
  // nullopt.
  std::map<Method, int> params{{Method::CHECK_IS_IMMEDIATE_UPDATE_ALLOWED, 1}, {Method::START_UPDATE_FLOW_IMMEDIATE, 0}};
  // Three answers are possible: true, false, and nullopt for a call that gave no usable result.
  std::optional<bool> allowed = true;
  int info_requests = 0;
  int flows = 0;
  bool last_flow_had_info = false;
  bool last_check_had_info = false;

  bool is_initialized() const override { return initialized; }
  bool has_method(Method m) const override { return methods.count(m) > 0; }
  std::optional<int> declared_parameters(Method m) const override {
    auto it = params.find(m);
    return it == params.end() ? std::nullopt : std::optional<int>(it->second);
  }
  // Does not answer by itself, just as a real request would return before its result is known.
  void get_app_update_info() override { ++info_requests; }
  std::optional<bool> check_is_immediate_update_allowed(const nlohmann::json* info) override {
    // Only the presence of the info is kept, since that is what the declared parameter count
    // controls.
    last_check_had_info = info != nullptr;
    return allowed;
  }
  void start_update_flow_immediate(const nlohmann::json* info) override {
    ++flows;
    last_flow_had_info = info != nullptr;
  }
};

// Holds one client and one config for the whole test, while make replaces the updater. A later
// change to tags reaches the next updater through the same config, so the config must not be given
// a temporary tag set.
class RuStoreUpdaterTest : public ::testing::Test {
 protected:
  eng::FeatureTags tags = eng::FeatureTags::parse("channel_rustore");
  vx::NoPageGlobals page;
  vx::ServerConfig config{tags, page};
  FakeUpdateClient client;
  std::vector<std::string> reasons;
  int completed = 0;
  // Declared last, so it is destroyed first, while the client whose signals it listens to still
  // exists.
  std::unique_ptr<vx::RuStoreUpdater> updater;

  vx::RuStoreUpdater& make(bool android = true, vx::AppUpdateClientSources sources = {}) {
    // Without a list of its own a test gets one source that returns the shared client.
    if (sources.empty()) sources.push_back([this] { return &client; });
    updater = std::make_unique<vx::RuStoreUpdater>(config, android, std::move(sources));
    updater->forced_update_required.connect([this](std::string reason, std::string url) {
      reasons.push_back(reason);
      // Checked inside the handler, so each reported reason in these tests also proves that the
      // store address came with it.
      EXPECT_EQ(url, std::string(vx::ServerConfig::RUSTORE_APP_URL));
    });
    updater->update_completed.connect([this] { ++completed; });
    return *updater;
  }
  // Gives the store's answer to the request that check_and_force_update made.
  void answer(nlohmann::json info) { client.on_get_app_update_info_success.emit(std::move(info)); }
};

// The check returns true only if a request was really sent. The channel, the system, the package's
// state and the presence of the info method are each broken in turn, and the request count shows
// that the refusals ask nothing.
TEST_F(RuStoreUpdaterTest, checks_only_on_the_store_build_on_android_with_a_ready_package) {
  EXPECT_TRUE(make().check_and_force_update());
  EXPECT_EQ(client.info_requests, 1);
  EXPECT_FALSE(make(false).check_and_force_update()) << "a store build on a desktop finds no client";

  for (const char* other : {"", "web", "channel_site"}) {
    SCOPED_TRACE(other);
    // Changes the set that config already refers to; config itself is not rebuilt.
    tags = eng::FeatureTags::parse(other);
    EXPECT_FALSE(make().check_and_force_update());
  }
  EXPECT_EQ(client.info_requests, 1) << "other channels never call the package";

  tags = eng::FeatureTags::parse("channel_rustore");
  client.initialized = false;
  EXPECT_FALSE(make().check_and_force_update());
  client.initialized = true;
  client.methods.erase(Method::GET_APP_UPDATE_INFO);
  EXPECT_FALSE(make().check_and_force_update());
}

// The sources are tried in order: one gives null, one a package that is not initialized, and the
// third a usable one. The fourth would work too but must not be asked.
TEST_F(RuStoreUpdaterTest, takes_the_first_usable_package_in_lookup_order) {
  FakeUpdateClient starting;
  starting.initialized = false;
  FakeUpdateClient second;
  make(true, {[] { return static_cast<vx::AppUpdateClient*>(nullptr); }, [&] { return &starting; },
              [&] { return &second; }, [this] { return &client; }});
  EXPECT_TRUE(updater->check_and_force_update());
  EXPECT_EQ(second.info_requests, 1);
  EXPECT_EQ(client.info_requests, 0);
}

// Values 2 and 3 start the flow; 1, 0, a missing field and an answer that is not an object start
// nothing and report no reason, so a bad answer cannot block the player.
TEST_F(RuStoreUpdaterTest, availability_answers_start_the_immediate_update_or_nothing) {
  struct Case {
    const char* name;
    nlohmann::json info;
    int flows;
  };
  const Case cases[] = {
      {"available", {{"updateAvailability", 2}}, 1},
      {"in progress", {{"updateAvailability", 3}}, 1},
      {"not available", {{"updateAvailability", 1}}, 0},
      {"unknown", {{"updateAvailability", 0}}, 0},
      {"missing field", nlohmann::json::object(), 0},
      {"not an object", "2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    client.flows = 0;
    // A new updater per row on the same client. The one before it must have let go of the client's
    // signals, or the second row would count two flows.
    make();
    ASSERT_TRUE(updater->check_and_force_update());
    answer(c.info);
    EXPECT_EQ(client.flows, c.flows);
    EXPECT_EQ(updater->is_update_confirmed(), c.flows > 0);
    EXPECT_TRUE(reasons.empty());
  }
  // These two follow the params map: the check is listed with 1 and gets the info, the flow is
  // listed with 0 and gets null.
  EXPECT_TRUE(client.last_check_had_info) << "the check declares a parameter";
  EXPECT_FALSE(client.last_flow_had_info) << "the flow declares none";
}

// Here the store says that an update exists, yet it cannot be started, so a reason must be
// reported instead of silence.
TEST_F(RuStoreUpdaterTest, a_refused_or_unreachable_immediate_update_is_reported) {
  struct Case {
    const char* name;
    std::function<void(FakeUpdateClient&)> setup;
    const char* reason;
  };
  const Case cases[] = {
      {"refused", [](FakeUpdateClient& c) { c.allowed = false; }, "immediate_not_allowed"},
      {"no answer", [](FakeUpdateClient& c) { c.allowed = std::nullopt; }, "immediate_not_allowed"},
      {"check not listed", [](FakeUpdateClient& c) { c.params.erase(Method::CHECK_IS_IMMEDIATE_UPDATE_ALLOWED); },
       "immediate_not_allowed"},
      {"no flow method", [](FakeUpdateClient& c) { c.methods.erase(Method::START_UPDATE_FLOW_IMMEDIATE); },
       "immediate_not_allowed"},
      {"package gone", [](FakeUpdateClient& c) { c.initialized = false; }, "no_client"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reasons.clear();
    FakeUpdateClient fresh;
    make(true, {[&fresh] { return &fresh; }});
    // The request has to succeed on a healthy client first; the next line breaks the client before
    // the answer arrives. This shows that the updater looks at the package again when the answer
    // comes.
    ASSERT_TRUE(updater->check_and_force_update());
    c.setup(fresh);
    fresh.on_get_app_update_info_success.emit({{"updateAvailability", 2}});
    EXPECT_EQ(reasons, (std::vector<std::string>{c.reason}));
    EXPECT_EQ(fresh.flows, 0);
  }
}

// Flow result 0 reports canceled, 2 activity_not_found, and 5, which has no reason of its own,
// flow_other. A failure signal reports flow_failed, and -1 means success: it emits
// update_completed and drops the confirmed state.
TEST_F(RuStoreUpdaterTest, flow_results_map_to_reasons_and_success_clears_the_modal) {
  make();
  ASSERT_TRUE(updater->check_and_force_update());
  // A second check on the same client must not connect its signals again, or the one answer below
  // would start two flows.
  ASSERT_TRUE(updater->check_and_force_update());
  answer({{"updateAvailability", 2}});
  EXPECT_EQ(client.flows, 1) << "signals are connected once per client";
  client.on_start_update_flow_success.emit(0);
  client.on_start_update_flow_success.emit(2);
  client.on_start_update_flow_success.emit(5);
  client.on_start_update_flow_failure.emit("boom");
  client.on_start_update_flow_success.emit(-1);
  EXPECT_EQ(reasons, (std::vector<std::string>{"canceled", "activity_not_found", "flow_other", "flow_failed"}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(updater->is_update_confirmed());
  // A flow failure while no update is confirmed reports nothing; a failed info request neither.
  client.on_start_update_flow_failure.emit("late");
  client.on_get_app_update_info_failure.emit("offline");
  EXPECT_EQ(reasons.size(), 4u);
}

}  // namespace
}  // namespace vxtest

// The menu's own mandatory update prompt (layer 120) and the configuration check that every menu entry
// asks for: the store's forced update and the server's minimum version cover the menu with a prompt
// that nothing dismisses, while an optional update shows at most once a day and only as the hub's.
#include "game/menus/lucky_wheel_modal.h"
#include "game/menus/quests_modal.h"
#include "tests/game/online/online_fakes.h"
#include "tests/game/services/menu_fixture.h"

namespace vx {
namespace {

using json = nlohmann::json;

// The network of a game whose server is the stand-in on this machine: requests wait for the test's
// answer, the socket never opens.
struct ScriptedNetwork final : eng::Network {
  vxtest::FakeHttp requests;
  std::shared_ptr<vxtest::FakeSocketState> socket = std::make_shared<vxtest::FakeSocketState>();
  [[nodiscard]] std::unique_ptr<eng::WebSocket> make_web_socket() override {
    return std::make_unique<vxtest::FakeSocket>(socket);
  }
  [[nodiscard]] eng::HttpClient& http() override { return requests; }
  void poll() override {}
};

struct MenuUpdatePrompt : MenuFixture {
  ScriptedNetwork network;

  MenuUpdatePrompt() {
    GameEngine with = engine();
    with.test_api_base = "http://127.0.0.1:8765";
    with.network = &network;
    remake_game(std::move(with));
  }
  ~MenuUpdatePrompt() override { game.reset(); }

  [[nodiscard]] std::vector<std::size_t> config_requests() const {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < network.requests.requests.size(); ++i)
      if (network.requests.requests[i].request.url.find("/api/config") != std::string::npos) out.push_back(i);
    return out;
  }
  void answer_config(const json& reply) {
    const std::vector<std::size_t> asked = config_requests();
    ASSERT_FALSE(asked.empty());
    network.requests.answer(asked.back(), 200, reply.dump());
    frames(0.05);
  }
  void enter_menu_again() {
    game->scenes().goto_scene("menu");
    settle();
  }
};

TEST_F(MenuUpdatePrompt, a_server_minimum_above_this_build_covers_the_menu_and_the_back_key_does_nothing) {
  MainMenu& m = show_menu();
  ASSERT_TRUE(game->online_hub().is_server_enabled());
  ASSERT_EQ(config_requests().size(), 1u);  // the hub's start-up check; the menu's entry is within 600 s
  tap("QuestsButton");
  frames(0.3);
  ASSERT_TRUE(m.modal_layer()->has_modal());

  answer_config({{"min_app_version_code", ServerConfig::APP_VERSION_CODE + 1}, {"update_url", "https://a.example/m"}});
  ForceUpdateModal* prompt = m.forced_update();
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->is_mandatory());
  EXPECT_EQ(prompt->reason(), "server_min_version");
  EXPECT_EQ(prompt->get_parent(), &m.forced_update_layer());
  EXPECT_EQ(m.forced_update_layer().get_z_index(), MainMenu::FORCED_UPDATE_LAYER);
  EXPECT_NE(m.forced_update_layer().get_mouse_filter(), eng::MouseFilter::IGNORE);
  // The quests went, and the hub's own prompt lies over every scene besides.
  EXPECT_FALSE(m.modal_layer()->has_modal());
  EXPECT_TRUE(game->online_hub().has_blocking_update_modal());

  back();
  EXPECT_EQ(m.forced_update(), prompt);
  EXPECT_FALSE(m.modal_layer()->has_modal());  // no exit confirmation either
  // The tour shows nothing while the prompt is up.
  progress().start_guided_onboarding();
  EXPECT_EQ(m.onboarding(), nullptr);
}

TEST_F(MenuUpdatePrompt, the_stores_forced_update_takes_every_tap_until_it_is_cleared) {
  MainMenu& m = show_menu();
  LuckyWheelModal* wheel = spin_wheel();
  ASSERT_NE(wheel, nullptr);

  game->platform().forced_update_required.emit("update_required", "https://store.example/vornix");
  ASSERT_NE(m.forced_update(), nullptr);
  EXPECT_FALSE(game->online_hub().has_blocking_update_modal());  // the menu's prompt alone
  EXPECT_EQ(m.modal_layer()->modal(), wheel);                   // spinning: it finishes under the prompt
  frames(LuckyWheelModal::SPIN_SECONDS + 0.1);
  EXPECT_FALSE(wheel->is_spinning());

  // Neither a press on the wheel's close button, the menu's buttons around the card or the prompt's dim
  // does anything; back neither. (The card's own buttons would open the store or quit.)
  tap("CloseButton");
  EXPECT_EQ(m.modal_layer()->modal(), wheel);
  tap("SettingsButton");
  tap("ShopButton");
  tap({12, 1270});
  back();
  frames(0.05);
  EXPECT_FALSE(game->scenes().is_busy());
  EXPECT_NE(m.forced_update(), nullptr);

  // A second demand replaces the prompt; one prompt at a time.
  game->platform().forced_update_required.emit("update_required", "https://store.example/vornix");
  frames(0.05);
  EXPECT_EQ(m.forced_update_layer().get_child_count(), 1);

  game->platform().forced_update_cleared.emit();
  frames(0.05);
  EXPECT_EQ(m.forced_update(), nullptr);
  EXPECT_EQ(m.forced_update_layer().get_child_count(), 0);
  EXPECT_EQ(m.forced_update_layer().get_mouse_filter(), eng::MouseFilter::IGNORE);
  tap("CampaignButton");
  settle();
  EXPECT_EQ(game->scenes().current_scene_key(), "campaign");
}

TEST_F(MenuUpdatePrompt, an_optional_update_shows_once_a_day_on_the_hubs_layer_and_back_dismisses_it) {
  MainMenu& m = show_menu();
  const json newer = {{"min_app_version_code", 1}, {"latest_version_code", ServerConfig::APP_VERSION_CODE + 3}};
  answer_config(newer);
  EXPECT_TRUE(game->online_hub().has_optional_update_modal());
  EXPECT_EQ(m.forced_update(), nullptr);
  back();
  EXPECT_FALSE(game->online_hub().has_optional_update_modal());
  EXPECT_FALSE(m.modal_layer()->has_modal());  // the key went to the prompt, not to the exit question

  const struct {
    const char* when;
    double later;  // seconds on the system clock before the menu is entered again
    std::size_t requests;
    bool prompt;
  } entries[] = {
      {"within ten minutes: no request", 300.0, 1, false},
      {"past ten minutes: asked again, but within the day", 400.0, 2, false},
      {"a day after the prompt", 86'400.0, 3, true},
  };
  for (const auto& e : entries) {
    SCOPED_TRACE(e.when);
    const std::size_t before = config_requests().size();
    system_clock.advance(e.later);
    enter_menu_again();
    ASSERT_EQ(config_requests().size(), e.requests);
    if (e.requests > before) answer_config(newer);
    EXPECT_EQ(game->online_hub().has_optional_update_modal(), e.prompt);
    EXPECT_EQ(menu().forced_update(), nullptr);
  }
}

}  // namespace
}  // namespace vx

// The Game as the program builds it: the run starts on the boot screen and reaches the main menu.
#include "game/services/game.h"

#include "engine/core/log.h"
#include "engine/sys/memory_secret_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Runs a whole Game on a temporary folder, a hand-driven clock and a 720 by 1280 viewport, and
// checks it from outside: the current scene, the progress service, the server settings and what
// reaches the folder. Time moves only through tree.frame, so the tests loop on clock.now() to let
// screens follow one another. The fixture owns all that the game borrows, which lets a test drop
// its game and build another on the same parts.
struct GameTest : ::testing::Test {
  vxtest::TempFolder folder;
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
  eng::Mixer mixer;
  eng::Assets assets{VX_SOURCE_DIR "/assets"};
  eng::ManualSystemClock system_clock;
  eng::Pcg32 looks;
  std::unique_ptr<Game> game = std::make_unique<Game>(
      GameEngine{tree, *viewport, mixer, assets, folder.path(), eng::FeatureTags(), system_clock, looks},
      std::make_unique<eng::MemorySecretStore>());

  // Ends the game while the tree, viewport and mixer still exist. After a test that has already
  // dropped it, the pointer is null and the reset does nothing.
  ~GameTest() override { game.reset(); }
};

TEST_F(GameTest, the_run_starts_on_the_boot_screen_and_the_menu_follows) {
  game->start();
  EXPECT_EQ(game->scenes().current_scene_key(), "boot");
  while (clock.now() < 3.5) {
    tree.frame(1.0 / 60.0);
    viewport->layout();
  }
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
  EXPECT_TRUE(game->audio().has_cached_music("menu"));
}

TEST_F(GameTest, the_game_leaves_no_scene_or_curtain_behind) {
  game->start();
  tree.frame(1.0 / 60.0);
  // The viewport belongs to the tree and outlives the game, so its children can still be counted
  // afterwards.
  game.reset();
  EXPECT_EQ(viewport->get_child_count(), 0);
}

TEST_F(GameTest, a_battle_started_by_the_progress_service_changes_to_the_battle_scene) {
  game->start();
  while (clock.now() < 3.5) tree.frame(1.0 / 60.0);
  ASSERT_EQ(game->scenes().current_scene_key(), "menu");
  // No scene is asked for here: the change must come from the wiring between progress and scenes.
  game->progress().start_arena_battle();
  while (clock.now() < 5.0) tree.frame(1.0 / 60.0);
  EXPECT_EQ(game->scenes().current_scene_key(), "battle");
  EXPECT_EQ(game->progress().battle_mode(), GameManager::MODE_ARENA);
}

TEST_F(GameTest, what_a_board_counts_reaches_the_save_file) {
  game->board_services().record_quest_stat("gems_matched", 3);
  // Counting 0 must leave the total at 3.
  game->board_services().record_quest_stat("gems_matched", 0);
  EXPECT_EQ(game->progress().quest_stat("gems_matched"), 3);
  EXPECT_EQ(game->board_services().equipped_effect_id(), "fx_classic");

  // A second game on the same folder reads the counter back from the file.
  game.reset();
  // This game gets a new, empty secret store, so the save must load without anything the first
  // store held.
  Game again(GameEngine{tree, *viewport, mixer, assets, folder.path(), eng::FeatureTags(), system_clock, looks},
             std::make_unique<eng::MemorySecretStore>());
  EXPECT_EQ(again.progress().quest_stat("gems_matched"), 3);
}

TEST_F(GameTest, a_test_server_on_this_machine_is_used_and_any_other_refused_without_logging_the_token) {
  game.reset();
  struct Case {
    const char* base;
    std::string expected_base;
    std::string expected_token;
  };
  // The first base keeps its host and token and loses its trailing slash. The second falls back to
  // the built-in base with an empty token.
  const Case cases[] = {
      {"http://127.0.0.1:8765/", "http://127.0.0.1:8765", "secret-test-token"},
      {"http://evil.example:8765", std::string(ServerConfig::API_BASE_URL), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    // Opened before the game is built, to catch what its construction logs.
    eng::LogCapture log;
    GameEngine engine{tree, *viewport, mixer, assets, folder.path(), eng::FeatureTags(), system_clock, looks};
    engine.test_api_base = c.base;
    engine.test_token = "secret-test-token";
    Game with_server(std::move(engine), std::make_unique<eng::MemorySecretStore>());
    EXPECT_EQ(with_server.server_config().api_base(), c.expected_base);
    EXPECT_EQ(with_server.server_config().web_test_token(), c.expected_token);
    EXPECT_FALSE(log.contains("secret-test-token"));
    EXPECT_EQ(log.contains("refused"), c.expected_token.empty());
  }
}

}  // namespace
}  // namespace vx

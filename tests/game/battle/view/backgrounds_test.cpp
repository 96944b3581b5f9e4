// The painted backgrounds behind the arena and the main menu: packed with the build under the names
// the arena rows and the menu give, and decoded by the image loader as portrait pictures that cover
// a tall screen.
#include "engine/draw/texture.h"
#include "engine/io/assets.h"
#include "game/progress/battle_tables.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vx {
namespace {

// The arena rows name their image as it lies in the source tree; the build packs assets/ itself.
std::string_view packed_name(std::string_view path) {
  constexpr std::string_view PREFIX = "assets/";
  return path.substr(0, PREFIX.size()) == PREFIX ? path.substr(PREFIX.size()) : path;
}

TEST(Backgrounds, the_arena_and_menu_pictures_are_packed_and_decode_as_tall_portraits) {
  const eng::Assets assets = eng::Assets::from_environment();
  vx_test::SoftwareTarget target(4, 4);
  for (const std::string_view path : {BattleTables::ARENA_BACKGROUND, std::string_view("assets/backgrounds/menu_bg.jpg")}) {
    SCOPED_TRACE(std::string(path));
    const std::optional<std::filesystem::path> file = assets.path(packed_name(path));
    ASSERT_TRUE(file.has_value());
    ASSERT_TRUE(assets.exists(packed_name(path)));
    const std::optional<eng::Texture> picture = eng::Texture::load_png(target.renderer(), *file);
    ASSERT_TRUE(picture.has_value());
    EXPECT_GE(picture->width(), 720);
    EXPECT_GE(picture->height(), 1280);
    EXPECT_GE(picture->height() * 9, picture->width() * 16);  // at least as tall as 9:16
  }
}

}  // namespace
}  // namespace vx

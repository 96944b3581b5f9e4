// The campaign map's geometry and first scroll, its node looks and the stage popup's lines.
#include "game/menus/campaign_screen.h"

#include <gtest/gtest.h>

#include "game/core/i18n.h"
#include "game/progress/campaign_catalog.h"
#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using vx::CampaignCatalog;
using vx::CampaignScreen;
using vx::NodeState;

constexpr eng::Vec2 VP{720, 1280};

// Node indexes start at 0, so stage n is node n - 1, and y falls as the road climbs. The map shows
// at least 100 nodes and grows with the player's stage beyond that. Its height is 220 above the
// last node, 160 below the first and 99 gaps of 128, which makes 13052; node 0 then lies at 12892
// and node 99 at 220.
TEST(CampaignMap, the_road_climbs_from_stage_one_above_the_bottom_to_the_last_stage_below_the_top) {
  EXPECT_EQ(CampaignScreen::node_count(1), 100);
  EXPECT_EQ(CampaignScreen::node_count(101), 101);
  const float h = CampaignScreen::map_height(100);
  EXPECT_FLOAT_EQ(h, 220 + 160 + 99 * 128);
  EXPECT_EQ(CampaignScreen::node_centre(0, 720, h), (eng::Vec2{360, h - 160}));
  EXPECT_FLOAT_EQ(CampaignScreen::node_centre(99, 720, h).y, 220);
  // The road sways at most 216 px, or 0.3 of the width, to either side of the middle, so x stays
  // between 144 and 576. The 0.01 allows for float rounding.
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE(i);
    const eng::Vec2 c = CampaignScreen::node_centre(i, 720, h);
    EXPECT_GE(c.x, 0.2f * 720 - 0.01f);
    EXPECT_LE(c.x, 0.8f * 720 + 0.01f);
  }
  // The sway follows a sine that advances 0.82 radians by the second node: 360 + 0.731 * 216 is
  // about 517.9.
  EXPECT_NEAR(CampaignScreen::node_centre(1, 720, h).x, 360 + std::sin(0.82) * 216, 0.01);
}

// The offset is the node's y less 0.55 * 1280 = 704, cut to whole pixels. Stage 1 gives 12892 -
// 704 = 12188 and stage 50 gives 6620 - 704 = 5916. Stage 100 would give 220 - 704 = -484, which
// is raised to 0.
TEST(CampaignMap, the_first_scroll_puts_the_current_stage_at_55_percent_of_the_screen) {
  const struct {
    std::int64_t max_stage;
    float offset;
  } cases[] = {
      {1, std::trunc(CampaignScreen::map_height(100) - 160 - 0.55f * 1280)},
      {50, std::trunc(CampaignScreen::map_height(100) - 160 - 49 * 128 - 0.55f * 1280)},
      {100, 0},  // near the top the offset stops at 0
      {101, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max_stage);
    EXPECT_FLOAT_EQ(CampaignScreen::first_scroll(c.max_stage, CampaignScreen::node_count(c.max_stage), VP), c.offset);
  }
}

// The lock takes the place of the clock or crown, but the font and size still follow the kind of
// stage: timed stages and bosses keep font 18 when locked, and a boss keeps 86 * 1.22 = 104.92.
// Only the current node has the border of 5.
TEST(CampaignMap, a_node_looks_by_its_kind_and_state) {
  const struct {
    std::int64_t stage;
    NodeState state;
    const char* text;
    float font, size, border;
  } cases[] = {
      {1, NodeState::CURRENT, "1", 22, 86, 5},       {2, NodeState::CLEARED, "2", 22, 86, 3},
      {3, NodeState::CLEARED, "⏱\n3", 18, 86, 3},   {5, NodeState::CLEARED, "👑\n5", 18, 104.92f, 3},
      {2, NodeState::LOCKED, "🔒\n2", 22, 86, 3},    {3, NodeState::LOCKED, "🔒\n3", 18, 86, 3},
      {5, NodeState::LOCKED, "🔒\n5", 18, 104.92f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const vx::NodeLook look = CampaignScreen::node_look(CampaignCatalog::get_stage(c.stage), c.state);
    EXPECT_EQ(look.text, c.text);
    EXPECT_FLOAT_EQ(look.font, c.font);
    EXPECT_NEAR(look.size, c.size, 0.001);
    EXPECT_FLOAT_EQ(look.border, c.border);
    if (c.state == NodeState::CURRENT) {
      EXPECT_EQ(look.border_color, (eng::Color{1.0f, 0.88f, 0.3f, 1.0f}));
    }
    if (c.state == NodeState::LOCKED) {
      EXPECT_EQ(look.fill, (eng::Color{0.3f, 0.32f, 0.4f, 1.0f}));
    }
  }
  // The first argument is the stage and the second the player's furthest one: lower is cleared,
  // equal is current, higher is locked.
  EXPECT_EQ(CampaignScreen::node_state(4, 5), NodeState::CLEARED);
  EXPECT_EQ(CampaignScreen::node_state(5, 5), NodeState::CURRENT);
  EXPECT_EQ(CampaignScreen::node_state(6, 5), NodeState::LOCKED);
}

TEST(CampaignMap, a_story_takes_the_accent_of_its_first_three_letters) {
  EXPECT_EQ(CampaignScreen::story_accent("ch1_intro"), (eng::Color{0.35f, 0.78f, 1.0f, 1.0f}));
  // This id names two chapters; the one it starts with decides the colour.
  EXPECT_EQ(CampaignScreen::story_accent("ch2_to_ch3"), (eng::Color{1.0f, 0.48f, 0.18f, 1.0f}));
  EXPECT_EQ(CampaignScreen::story_accent("ch5_epilogue"), (eng::Color{1.0f, 0.8f, 0.25f, 1.0f}));
}

class StagePopupTest : public EconomyFixture {
 protected:
  void SetUp() override { i18n.set_language("en"); }
  vx::I18n i18n{save};
};

TEST_F(StagePopupTest, a_plain_stage_lists_its_moves_goals_and_reward) {
  const vx::StageRecord stage = CampaignCatalog::get_stage(1);
  EXPECT_EQ(CampaignScreen::popup_heading(stage, i18n), "STAGE 1");
  const std::vector<std::string> lines = CampaignScreen::popup_lines(stage, 0, i18n);
  // Stops the test before lines[1] is read from a list that is too short.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front(), "👣 Moves: " + std::to_string(stage.moves_limit));
  // rfind with position 0 can match only at the start, so this is a prefix check that leaves the
  // goals themselves open.
  EXPECT_EQ(lines[1].rfind("🎯 Collect: ", 0), 0u) << lines[1];
  // The gem part appears only when the stage gives gems. With zero stars the reward is the last
  // line, so no best result is listed.
  EXPECT_EQ(lines.back(), "🎁 Reward: 💰 " + std::to_string(stage.gold) +
                              (stage.gems > 0 ? "  💎 " + std::to_string(stage.gems) : std::string()));
  // Two stars won add the best line with two stars.
  EXPECT_EQ(CampaignScreen::popup_lines(stage, 2, i18n).back(), "🏅 Best result: ⭐⭐");
}

TEST_F(StagePopupTest, a_timed_stage_shows_its_seconds_instead_of_moves) {
  const vx::StageRecord stage = CampaignCatalog::get_stage(3);
  ASSERT_TRUE(stage.is_timed());
  EXPECT_EQ(CampaignScreen::popup_heading(stage, i18n), "⏱ BONUS RUSH 3");
  // The cast drops any fraction of a second. Only the start of the line is compared, so text may
  // follow it.
  const std::string first = CampaignScreen::popup_lines(stage, 0, i18n).front();
  EXPECT_EQ(first.rfind("⏱ Time: " + std::to_string(static_cast<int>(stage.time_limit)) + " sec", 0), 0u) << first;
}

TEST_F(StagePopupTest, the_first_boss_lists_moves_boss_tier_warning_obstacles_and_reward) {
  // The catalogue gets the same language source as the popup, so that the boss name in the stage
  // record and the lines around it are looked up in one place.
  const vx::TextLookupOf<vx::I18n> names(i18n);
  const vx::StageRecord stage = CampaignCatalog::get_stage(5, &names);
  EXPECT_EQ(CampaignScreen::popup_heading(stage, i18n), "👑 BOSS — STAGE 5");
  const std::vector<std::string> lines = CampaignScreen::popup_lines(stage, 0, i18n);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "👣 Moves: 21");
  // The heart is followed by U+FE0F, which asks for its emoji form. It can't be seen in most
  // editors, but the comparison fails without it.
  EXPECT_EQ(lines[1], "👑 " + stage.enemy_name + " — ❤\uFE0F " + std::to_string(stage.boss_hp) + " HP");
  EXPECT_EQ(lines[2].rfind("💀 Boss Power #1 (Chap", 0), 0u) << lines[2];
  EXPECT_EQ(lines[3], i18n.t("boss_desc_active"));
  EXPECT_EQ(lines[4], "🧱 Obstacles: ❄ Ice: 3");
  EXPECT_EQ(lines[5], "🎁 Reward: 💰 200  💎 5");
}

}  // namespace
}  // namespace vxtest

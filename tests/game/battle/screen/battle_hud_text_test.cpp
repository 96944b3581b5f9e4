// The battle screen's read-outs as texts: shields, the clock's rounding, stars, the boss's line and
// its urgency, the booster buttons and the enemy's name line in each kind of battle.
#include "game/battle/screen/battle_hud_text.h"

#include "game/core/text_format.h"
#include "tests/game/battle/screen/english_texts.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using namespace vx::hud;

// The two forms also differ in spacing: the slash has blanks around it only when no shield
// follows. A negative shield counts as none.
TEST(BattleHudText, HitPointsTakeTheShieldFormOnlyWithAShield) {
  EXPECT_EQ(hp_text(500, 800, 0), "❤️ 500 / 800");
  EXPECT_EQ(hp_text(500, 800, 120), "❤️ 500/800  🛡 120");
  EXPECT_EQ(hp_text(0, 800, -5), "❤️ 0 / 800");
  EXPECT_EQ(energy_text(40, 100), "⚡ 40 / 100");
}

// Seconds are rounded up before they are split into minutes, so 75.2 becomes 76 and shows 01:16,
// while 59.01 becomes 60 and carries over to 01:00. Negative time shows as zero.
TEST(BattleHudText, TheCampaignClockCountsUpToTheNextWholeSecond) {
  const EnglishTexts text;
  const struct {
    double seconds;
    const char* shown;
  } cases[] = {{75.2, "⏱ 01:16"}, {0.3, "⏱ 00:01"}, {60.0, "⏱ 01:00"}, {0.0, "⏱ 00:00"}, {-2.0, "⏱ 00:00"},
               {59.01, "⏱ 01:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(campaign_counter(text, true, c.seconds, 7), c.shown);
  }
  // The flag picks which number is shown: with false the 75.2 seconds are ignored and the 7 moves
  // are used.
  EXPECT_EQ(campaign_counter(text, false, 75.2, 7), "MOVES: 7");
}

// A star counts as soon as its score is equalled: 299 has none, 300 has one, 500 two and 750
// three. The goal in the text stays at the third star's score, and a score above it is not capped.
TEST(BattleHudText, TheScoreShowsTheStarsReached) {
  const EnglishTexts text;
  const struct {
    std::int64_t score;
    const char* shown;
  } cases[] = {{299, "SCORE: 299 / 750   ☆☆☆"},
               {300, "SCORE: 300 / 750   ⭐☆☆"},
               {499, "SCORE: 499 / 750   ⭐☆☆"},
               {500, "SCORE: 500 / 750   ⭐⭐☆"},
               {750, "SCORE: 750 / 750   ⭐⭐⭐"},
               {9000, "SCORE: 9000 / 750   ⭐⭐⭐"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(score_text(text, c.score, DEFAULT_STAR_SCORES), c.shown);
  }
}

// Either condition is enough for urgency: an enraged boss is urgent with 3 moves left, a calm one
// at 1 or 0. Only rage changes the wording; few moves change the flag alone.
TEST(BattleHudText, TheBossLineTurnsUrgentAtOneMoveOrWhenEnraged) {
  const EnglishTexts text;
  const struct {
    nlohmann::json intent;
    const char* shown;
    bool urgent;
  } cases[] = {
      {{{"moves_until", 3}, {"action", "frost"}, {"enraged", false}}, "⚠ Next in 3 mv: ❄ Frost", false},
      {{{"moves_until", 2}, {"action", "shield"}, {"enraged", false}}, "⚠ Next in 2 mv: 🛡 Shield", false},
      {{{"moves_until", 1}, {"action", "slime"}, {"enraged", false}}, "⚠ Next in 1 mv: 🧪 Slime", true},
      {{{"moves_until", 0}, {"action", "frost"}, {"enraged", false}}, "⚠ Next in 0 mv: ❄ Frost", true},
      {{{"moves_until", 3}, {"action", "frost"}, {"enraged", true}}, "💢 ENRAGED! In 3 mv: ❄ Frost", true},
      {nlohmann::json::object(), "⚠ Next in 3 mv: ❄ Frost", false},  // missing fields take defaults
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent.dump());
    const BossLine line = boss_line(text, c.intent);
    EXPECT_EQ(line.text, c.shown);
    EXPECT_EQ(line.urgent, c.urgent);
  }
}

// A stock of 0 shows the price, and any stock shown here replaces it with the count.
TEST(BattleHudText, BoosterButtonsShowTheStockOrThePrice) {
  const struct {
    const char* kind;
    std::int64_t count;
    const char* shown;
  } cases[] = {{"hammer", 0, "🔨 120💰"}, {"hammer", 3, "🔨 ×3"},  {"shuffle", 0, "🔀 100💰"},
               {"rocket", 0, "🚀 180💰"}, {"bomb", 0, "💣 220💰"}, {"storm", 0, "☄️ 260💰"},
               {"storm", 2, "☄️ ×2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const BoosterLook& look = booster_look(c.kind);
    EXPECT_EQ(booster_text(look.icon, c.count, look.price), c.shown);
  }
  // For "extra" the caller passes the label in place of an icon, since it differs between seconds
  // and moves while the price is shared.
  EXPECT_EQ(booster_text("+12s", 0, booster_look("extra").price), "+12s 150💰");
  EXPECT_EQ(booster_text("+5 mv", 4, booster_look("extra").price), "+5 mv ×4");
}

// The flags choose the form, and with none set the plain duel line is used. Designated
// initialisers must follow the order in which the fields are declared.
TEST(BattleHudText, TheEnemyNameLineFollowsTheKindOfBattle) {
  const EnglishTexts text;
  NameLineInput arena{.name = "Volt", .level = 4};
  EXPECT_EQ(enemy_name_line(text, arena), "VOLT  LVL 4");
  NameLineInput tournament{.tournament = true, .name = "Volt", .level = 4, .round = 2};
  EXPECT_EQ(enemy_name_line(text, tournament), "🏆 2/3  VOLT  LVL 4");
  NameLineInput online{.online = true, .name = "Kira_x", .level = 9};
  EXPECT_EQ(enemy_name_line(text, online), "🌐 Kira_x  LVL 9");  // the opponent's own spelling
  // The boss's number comes from the stage, not from the level, which is left unset here. The
  // Cyrillic name shows that capitals must work beyond ASCII.
  NameLineInput boss{.campaign = true, .name = "Дракон", .stage = 5};
  EXPECT_EQ(enemy_name_line(text, boss), "ДРАКОН [LVL 5]");
}

// Control characters are removed one by one, so the escape byte goes but the "[31m" after it stays
// as ordinary text. The name must never serve as a format string, or "%s%d%%" would not come out
// unchanged. The long row needs MAX_SHOWN_NAME to be at most 40, the length it sends.
TEST(BattleHudText, AnOnlineNameIsShownAsOnePlainLineCutToLength) {
  const EnglishTexts text;
  const struct {
    const char* name;
    std::string sent;
    std::string shown;
  } cases[] = {
      {"line breaks and escapes", "Kira\n\x1b[31mX\t", "🌐 Kira[31mX  LVL 9"},
      {"blanks around it", "   Kira   ", "🌐 Kira  LVL 9"},
      {"placeholders stay text", "%s%d%%", "🌐 %s%d%%  LVL 9"},
      {"too long", std::string(40, 'w'), "🌐 " + std::string(vx::MAX_SHOWN_NAME, 'w') + "  LVL 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NameLineInput online{.online = true, .name = c.sent, .level = 9};
    EXPECT_EQ(enemy_name_line(text, online), c.shown);
  }
  // Other battles clean the name the same way before it goes into capitals.
  NameLineInput arena{.name = "vo\x07lt\n", .level = 4};
  // The bell character inside the name and the line break at its end are both dropped, with no
  // blank left in their place.
  EXPECT_EQ(enemy_name_line(text, arena), "VOLT  LVL 4");
}

// Whole seconds stay as they are: 5.0 shows 5, while 5.4 shows 6. The last argument names whose
// turn it is, 1 for the player and 2 for the opponent.
TEST(BattleHudText, TheTurnClockRoundsUp) {
  const EnglishTexts text;
  EXPECT_EQ(turn_timer_text(text, 5.4, 1), "⏱ 6 · YOUR TURN");
  EXPECT_EQ(turn_timer_text(text, 5.0, 1), "⏱ 5 · YOUR TURN");
  EXPECT_EQ(turn_timer_text(text, 24.2, 2), "⏱ 25 · OPPONENT TURN");
}

}  // namespace
}  // namespace vxtest

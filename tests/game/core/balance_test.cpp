/*
 * Pins the tuning numbers of the game: damage and energy per match size, the computer player's
 * chance of a mistake, and the choice of combo label. The functions are static and keep no state,
 * so the tests are plain tables of input and result, including inputs outside the normal range.
 * Labels take two steps: a key is chosen from cascade step and match size, then looked up in the
 * player's language through I18n.
 */
#include "game/core/balance.h"

#include "game/core/i18n.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Three, four and five pieces have fixed values, and each piece beyond five adds 6: nine pieces
// give 50 + 4 * 6 = 74 and 64 give 50 + 59 * 6 = 404. Counts below three, negative ones included,
// get the value for five.
TEST(Balance, match_damage_grows_only_beyond_five_pieces) {
  const std::pair<int, int> cases[] = {{3, 20}, {4, 35}, {5, 50}, {6, 56}, {7, 62}, {9, 74},
                                       {2, 50}, {0, 50}, {-4, 50}, {64, 404}};
  for (const auto& [count, damage] : cases) {
    SCOPED_TRACE(count);
    EXPECT_EQ(Balance::damage_for_match(count), damage);
  }
  // An absurd count is capped instead of overflowing.
  EXPECT_GT(Balance::damage_for_match(2147483647), 0);
}

TEST(Balance, match_energy_stops_growing_at_five_pieces) {
  const std::pair<int, int> cases[] = {{3, 10}, {4, 15}, {5, 20}, {8, 20}, {1, 20}};
  for (const auto& [count, energy] : cases) {
    SCOPED_TRACE(count);
    EXPECT_EQ(Balance::energy_for_match(count), energy);
  }
}

// A difficulty without a row gives an empty optional, so the caller has to supply the fallback,
// which equals the NORMAL chance.
TEST(Balance, mistake_chance_has_a_row_per_difficulty_and_none_outside) {
  EXPECT_EQ(Balance::ai_mistake_chance(static_cast<int>(Difficulty::EASY)), 0.45);
  EXPECT_EQ(Balance::ai_mistake_chance(static_cast<int>(Difficulty::NORMAL)), 0.2);
  EXPECT_EQ(Balance::ai_mistake_chance(static_cast<int>(Difficulty::HARD)), 0.05);
  EXPECT_FALSE(Balance::ai_mistake_chance(3).has_value());
  EXPECT_FALSE(Balance::ai_mistake_chance(-1).has_value());
  EXPECT_EQ(Balance::ai_mistake_chance(7).value_or(Balance::AI_MISTAKE_CHANCE_FALLBACK), 0.2);
}

// The match size matters only at step 0. From step 1 on the step alone decides, and a negative
// step falls into the same last group as 5 and above.
TEST(Balance, combo_label_keys_follow_the_cascade_step_and_at_step_0_the_match_size) {
  struct Case {
    int step;
    int count;
    std::string_view key;
  };
  const Case cases[] = {
      {0, 3, "nice"},     {0, 2, "nice"},     {0, 4, "great"},     {0, 5, "amazing"},     {0, 9, "amazing"},
      {1, 5, "combo_1"},  {1, 3, "combo_1"},  {2, 3, "combo_x2"},  {3, 4, "combo_x3"},    {4, 3, "amazing"},
      {5, 3, "unstoppable"}, {12, 5, "unstoppable"}, {-1, 5, "unstoppable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "step " << c.step << " count " << c.count);
    EXPECT_EQ(Balance::combo_label_key(c.step, c.count), c.key);
  }
  // Without a count the key is the one for a plain match of three.
  EXPECT_EQ(Balance::combo_label_key(0), "nice");
}

// A settings record fixed to one language, for the text lookup.
class FixedLanguage final : public SettingsAccess {
 public:
  explicit FixedLanguage(const char* lang) : _lang(lang) {}
  nlohmann::json read_settings() const override { return {{"language", _lang}}; }
  void store_settings(nlohmann::json) override {}

 private:
  // Only the pointer is kept, so the text must outlive the object. The string literals used here
  // do.
  const char* _lang;
};

TEST(Balance, combo_labels_are_looked_up_in_the_players_language) {
  constexpr std::string_view TABLE =
      "# key\tru\ten\n"
      "great\tОТЛИЧНО!\tGREAT!\n"
      "combo_x2\tКОМБО ×2\tCOMBO ×2\n";
  FixedLanguage en("en");
  FixedLanguage ru("ru");
  const I18n english(en, TABLE);
  const I18n russian(ru, TABLE);
  // Step 0 with four pieces gives the key "great", and step 2 gives "combo_x2" whatever the size.
  EXPECT_EQ(Balance::get_combo_label(english, 0, 4), "GREAT!");
  EXPECT_EQ(Balance::get_combo_label(russian, 2), "КОМБО ×2");
}

}  // namespace
}  // namespace vx

// The string table parser, and the tables compiled into the game checked as data.
#include "game/core/string_table.h"

#include "data/string_table_source.h"
#include "game/core/text_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vx {
namespace {

std::string read_fixture(const std::string& name) {
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/tests/game/core/fixtures/" + name, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> keys_of(const StringTable& table) {
  std::vector<std::string> keys;
  for (const auto& entry : table.entries()) keys.push_back(entry.key);
  return keys;
}

TEST(StringTable, parses_keys_in_file_order_with_escapes) {
  const StringTables tables = parse_string_tables(
      "# comment\tline\n"
      "\n"
      "zeta\tЯ\tZ\r\n"
      "alpha\tстрока\\nвторая\tback\\\\slash\n"
      "ru_only\tтолько\t\n");
  EXPECT_TRUE(tables.problems.empty());
  EXPECT_EQ(keys_of(tables.ru), (std::vector<std::string>{"zeta", "alpha", "ru_only"}));
  EXPECT_EQ(keys_of(tables.en), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(tables.ru.find("alpha"), "строка\nвторая");
  EXPECT_EQ(tables.en.find("alpha"), "back\\slash");
  EXPECT_EQ(tables.en.find("zeta"), "Z");  // a Windows line end is not part of the text
  EXPECT_FALSE(tables.en.find("ru_only").has_value());
}

TEST(StringTable, skips_and_reports_lines_it_cannot_read) {
  const StringTables tables = parse_string_tables(
      "good\tДа\tYes\n"
      "two_columns\tтолько\n"
      "four\ta\tb\tc\n"
      "Bad-Key\tа\tb\n"
      "good\tещё\tagain\n"
      "odd_escape\tа\\tб\tx\n");
  EXPECT_EQ(keys_of(tables.ru), (std::vector<std::string>{"good", "odd_escape"}));
  EXPECT_EQ(tables.ru.find("good"), "Да");  // the first of two lines with one key wins
  EXPECT_EQ(tables.ru.find("odd_escape"), "а\\tб");
  std::vector<int> lines;
  for (const auto& problem : tables.problems) lines.push_back(problem.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 3, 4, 5, 6}));
}

// The tables compiled into the game.
class CompiledStringTables : public ::testing::Test {
 protected:
  const StringTables tables = parse_string_tables(string_table_source());
};

TEST_F(CompiledStringTables, hold_every_key_in_order_in_both_languages) {
  EXPECT_TRUE(tables.problems.empty()) << tables.problems.front().line << ": " << tables.problems.front().reason;
  const std::vector<std::string> expected = lines_of(read_fixture("string_keys.txt"));
  ASSERT_EQ(expected.size(), 621u);
  EXPECT_EQ(keys_of(tables.ru), expected);
  EXPECT_EQ(keys_of(tables.en), expected);
}

TEST_F(CompiledStringTables, have_no_empty_or_untrimmed_text) {
  for (const StringTable* table : {&tables.ru, &tables.en}) {
    for (const auto& entry : table->entries()) {
      SCOPED_TRACE(entry.key);
      ASSERT_FALSE(entry.text.empty());
      EXPECT_NE(entry.text.front(), ' ');
      EXPECT_NE(entry.text.back(), ' ');
      EXPECT_NE(entry.text.back(), '\n');
      EXPECT_EQ(plain_text(entry.text), entry.text);  // valid UTF-8
    }
  }
}

TEST_F(CompiledStringTables, keep_the_fixed_texts_exactly) {
  // key, Russian, English; an empty column is a language whose text is not pinned.
  const std::vector<std::string> rows = lines_of(read_fixture("string_texts.tsv"));
  ASSERT_GE(rows.size(), 230u);
  const StringTables fixed = parse_string_tables(read_fixture("string_texts.tsv"));
  ASSERT_TRUE(fixed.problems.empty());
  for (const auto& entry : fixed.ru.entries()) {
    SCOPED_TRACE(entry.key);
    EXPECT_EQ(tables.ru.find(entry.key), entry.text);
  }
  for (const auto& entry : fixed.en.entries()) {
    SCOPED_TRACE(entry.key);
    EXPECT_EQ(tables.en.find(entry.key), entry.text);
  }
}

TEST_F(CompiledStringTables, give_both_languages_the_same_placeholders) {
  int with_placeholders = 0;
  for (const auto& entry : tables.ru.entries()) {
    SCOPED_TRACE(entry.key);
    const std::string signature = placeholder_signature(entry.text);
    EXPECT_EQ(placeholder_signature(tables.en.find(entry.key).value_or("")), signature);
    if (!signature.empty()) ++with_placeholders;
    // %02d belongs to the clock face and %% to the carried HP only.
    if (signature.find("%02d") != std::string::npos) {
      EXPECT_EQ(entry.key, "time_left");
    }
    if (signature.find("%%") != std::string::npos) {
      EXPECT_EQ(entry.key, "tournament_hp_carry");
    }
  }
  EXPECT_EQ(with_placeholders, 80);
}

TEST_F(CompiledStringTables, break_the_same_29_texts_into_the_same_number_of_lines) {
  const auto line_breaks = [](std::string_view text) { return std::count(text.begin(), text.end(), '\n'); };
  int with_breaks = 0;
  for (const auto& entry : tables.ru.entries()) {
    SCOPED_TRACE(entry.key);
    const auto breaks = line_breaks(entry.text);
    EXPECT_EQ(line_breaks(tables.en.find(entry.key).value_or("")), breaks);
    if (breaks > 0) ++with_breaks;
  }
  EXPECT_EQ(with_breaks, 29);
}

TEST_F(CompiledStringTables, fill_the_texts_that_behaviour_rests_on) {
  struct Case {
    std::string_view key;
    std::vector<FormatArg> args;
    std::string_view ru;
    std::string_view en;
  };
  const std::vector<Case> cases = {
      {"tournament_hp_carry", {65}, "Перенос HP в след. бой: 65%", "Carry-over HP: 65%"},
      {"time_left", {1, 5}, "⏱ 01:05", "⏱ 01:05"},
      {"arena_gate_diff_body", {"СЛОЖНО", 2},
       "Чтобы открыть сложность «СЛОЖНО» и сразиться с более сильным соперником, нужно пройти Главу 2 в "
       "Прохождении!\n\nВы можете отправиться в Прохождение или продолжить биться здесь со слабым соперником.",
       "To unlock «СЛОЖНО» difficulty and face stronger challengers, complete Chapter 2 in Campaign!\n\nGo to "
       "Campaign now, or keep fighting weaker foes here."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(format_text(tables.ru.find(c.key).value_or(""), c.args), c.ru);
    EXPECT_EQ(format_text(tables.en.find(c.key).value_or(""), c.args), c.en);
  }
  // Same English, different Russian.
  EXPECT_EQ(tables.en.find("popup_plus_moves"), tables.en.find("popup_plus_move_short"));
  EXPECT_NE(tables.ru.find("popup_plus_moves"), tables.ru.find("popup_plus_move_short"));
}

}  // namespace
}  // namespace vx

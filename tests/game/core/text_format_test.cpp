// The game's own text formatter: only %d %s %02d %%, by position, never a crash.
#include "game/core/text_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace vx {
namespace {

// Each row is one call of format_text. The two string_views point at literals, which last for the
// whole run, while args is owned by the row, so the table can be copied into a vector without
// anything dangling.
struct FormatCase {
  const char* name;
  std::string_view text;
  std::vector<FormatArg> args;
  std::string_view expected;
};

// Values are handed out from left to right: %d, %s and %02d each take the next one, and %% takes
// none. A placeholder with no value left is written out unchanged, so the clock text with only 3
// gives 03:%02d.
TEST(TextFormat, fills_placeholders_by_position_and_survives_every_mismatch) {
  // An unknown sequence must not use up a value. In "%x %5d %i %0 %s" the first four stay as text,
  // so "ok" is still waiting when %s comes. The width of %02d includes the sign: -5 already fills
  // two places and gets no zero, while 123 is longer than the width and is kept whole. Integers
  // and digit texts beyond the signed 64-bit range end at its largest value.
  const std::vector<FormatCase> cases = {
      {"one integer", "УРОВЕНЬ %d", {7}, "УРОВЕНЬ 7"},
      {"two integers then a text", "🏆 %d / %d to %s", {120, 300, "SILVER LEAGUE"}, "🏆 120 / 300 to SILVER LEAGUE"},
      {"padded clock", "⏱ %02d:%02d", {1, 5}, "⏱ 01:05"},
      {"padding never cuts", "%02d", {123}, "123"},
      {"padding counts the sign like printf", "%02d|%02d", {-5, -12}, "-5|-12"},
      {"zero padded", "%02d", {0}, "00"},
      {"double percent is one sign", "Carry-over HP: %d%%", {65}, "Carry-over HP: 65%"},
      {"double percent needs no value", "100%% sure %d", {3}, "100% sure 3"},
      {"missing value keeps the placeholder", "%s wants a rematch!", {}, "%s wants a rematch!"},
      {"second value missing", "HP %d   DMG %d", {500}, "HP 500   DMG %d"},
      {"missing padded value kept whole", "⏱ %02d:%02d", {3}, "⏱ 03:%02d"},
      {"extra values are ignored", "DAY %d", {2, 99, "x"}, "DAY 2"},
      {"no placeholders, values given", "CLOSE", {1}, "CLOSE"},
      {"bare percent stays", "20% crit ×1.45", {}, "20% crit ×1.45"},
      {"bare percent before a letter stays and takes no value", "+25% ⚡ %d", {4}, "+25% ⚡ 4"},
      {"unknown sequences stay and take no value", "%x %5d %i %0 %s", {"ok"}, "%x %5d %i %0 ok"},
      {"printf conversions are not honoured", "%n%p%ld%.2f", {1}, "%n%p%ld%.2f"},
      {"trailing percent", "50%", {}, "50%"},
      {"lone percent", "%", {1}, "%"},
      {"three percent signs", "%%%d", {4}, "%4"},
      {"number for a text", "ROOM CODE: %s", {4821}, "ROOM CODE: 4821"},
      {"numeric text for a number", "LVL %d", {"12"}, "LVL 12"},
      {"numeric text padded", "%02d", {"7"}, "07"},
      {"signed numeric text", "%d", {"-3"}, "-3"},
      {"non-numeric text for a number shows as it is", "LVL %d", {"??"}, "LVL ??"},
      {"empty text for a number", "[%d]", {""}, "[]"},
      {"a value holding a placeholder is not formatted again", "%s|%d", {"%d%%", 5}, "%d%%|5"},
      {"largest integer", "%d", {std::numeric_limits<std::int64_t>::max()}, "9223372036854775807"},
      {"smallest integer", "%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"huge unsigned saturates", "%d", {std::numeric_limits<std::uint64_t>::max()}, "9223372036854775807"},
      {"huge numeric text saturates", "%d", {"99999999999999999999999"}, "9223372036854775807"},
      {"empty text", "", {1}, ""},
      {"newline kept", "%s\nchallenges you to a battle!", {"Lena"}, "Lena\nchallenges you to a battle!"},
  };
  for (const FormatCase& c : cases) {
    // The row's name goes into the failure message. EXPECT_EQ does not stop the loop, so one run
    // reports all the failing rows.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(format_text(c.text, c.args), c.expected);
  }
}

TEST(TextFormat, takes_an_inline_list_of_mixed_values) {
  // The temporary std::string lives until the end of the full expression, so it still exists while
  // format_text reads the list.
  EXPECT_EQ(format_text("🎁 Claim: place %d, %s", {2, std::string("RARE CHEST")}), "🎁 Claim: place 2, RARE CHEST");
}

TEST(TextFormat, placeholder_signature_lists_only_the_four_sequences_in_order) {
  struct Case {
    std::string_view text;
    std::string_view signature;
  };
  // The sequences found are joined by one blank, repeats included. In "-60% dmg" a blank stands
  // between the percent sign and the d, so that is no %d. "%%%s" is read from the left, as %% and
  // then %s.
  const Case cases[] = {
      {"CLOSE", ""},
      {"🏆 %d / %d to %s", "%d %d %s"},
      {"⏱ %02d:%02d", "%02d %02d"},
      {"Carry-over HP: %d%%", "%d %%"},
      {"18% Dodge (-60% dmg)", ""},
      {"%x%5d%", ""},
      {"%%%s", "%% %s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(placeholder_signature(c.text), c.signature);
  }
}

TEST(TextFormat, plain_text_never_formats_and_repairs_broken_utf8) {
  EXPECT_EQ(plain_text("Server says: 100% %s %d %%"), "Server says: 100% %s %d %%");
  EXPECT_EQ(plain_text("Лена 👑"), "Лена 👑");
  // U+FFFD, the replacement character, in its three UTF-8 bytes.
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    const char* name;
    std::string input;
    std::string expected;
  };
  // In these rows every byte of a broken sequence becomes a mark of its own: the three surrogate
  // bytes give three marks, not one. The A of the cut emoji is added as a separate string because
  // it is a hex digit and would otherwise be read as part of the \x98 escape.
  const Case cases[] = {
      {"cut two-byte letter", "ab\xD0", "ab" + replacement},
      {"stray continuation", "\x80x", replacement + "x"},
      {"overlong slash", "\xC0\xAF", replacement + replacement},
      {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
      {"past U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
      {"cut emoji keeps the next letter", std::string("\xF0\x9F\x98") + "A", replacement + replacement + replacement + "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plain_text(c.input), c.expected);
  }
}

TEST(TextFormat, counts_code_points_not_bytes) {
  EXPECT_EQ(count_code_points(""), 0u);
  EXPECT_EQ(count_code_points("VX-1234"), 7u);
  EXPECT_EQ(count_code_points("Луна"), 4u);          // 8 bytes
  EXPECT_EQ(count_code_points("👑 GG!"), 5u);        // the crown is 4 bytes
  EXPECT_EQ(count_code_points("КОМБО ×2"), 8u);
  // Broken bytes count as the replacement characters they become.
  for (const std::string broken : {"ab\xD0", "\x80x", "\xF0\x9F\x98" "A", "\xED\xA0\x80"}) {
    SCOPED_TRACE(broken);
    // Counting the raw bytes must agree with counting the repaired text. For the cut emoji
    // followed by A both sides give 4: three marks and the letter.
    EXPECT_EQ(count_code_points(broken), count_code_points(plain_text(broken)));
  }
}

TEST(TextFormat, plain_name_drops_controls_trims_and_cuts_by_code_points) {
  // Removing a control leaves the printable rest of an escape sequence, so ESC goes and [31m
  // stays. U+0085 is dropped, but its neighbour U+00A0 is kept although both start with the byte
  // C2. Blanks must also be trimmed after the cut: "ab cd" cut to 3 is "ab " and has to end up as
  // "ab".
  const struct {
    const char* name;
    std::string_view in;
    std::size_t limit;
    std::string_view out;
  } cases[] = {
      {"unchanged", "Volt", 24, "Volt"},
      {"line breaks, tabs, escapes and DEL dropped", "Vo\nlt\t\x1B[31m\x7F", 24, "Volt[31m"},
      {"C1 controls dropped, letters beside them kept", "A\xC2\x85" "B\xC2\xA0" "C", 24, "AB\xC2\xA0" "C"},
      {"blanks trimmed", "   Mira  ", 24, "Mira"},
      {"only controls and blanks", " \r\n ", 24, ""},
      {"cut after the limit in code points", "Ёжик-Ёжик", 4, "Ёжик"},
      {"an emoji is one code point", "🔥🔥🔥", 2, "🔥🔥"},
      {"no blank left at the cut", "ab cd", 3, "ab"},
      {"%s stays text", "%s%d", 24, "%s%d"},
      {"broken UTF-8 becomes the replacement mark", "a\xFF", 24, "a\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plain_name(c.in, c.limit), c.out);
  }
  // Without a second argument the limit is MAX_SHOWN_NAME. The input has 100 letters, so the check
  // works only while that constant is not above 100.
  EXPECT_EQ(count_code_points(plain_name(std::string(100, 'x'))), MAX_SHOWN_NAME);
}

}  // namespace
}  // namespace vx

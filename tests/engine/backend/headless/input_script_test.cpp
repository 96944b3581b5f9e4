/*
 * Feeds whole scripts as text to parse_input_script() and checks either the command list or the
 * one error string it returns. Good scripts are read back through the fields their verbs fill,
 * such as seconds, from, to and text. Bad ones must give an exact message with its line number, so
 * rewording a message in the parser means changing the table here too.
 */
#include "engine/backend/headless/input_script.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(InputScript, parses_every_command_with_its_arguments) {
  const auto r = parse_input_script(
      "# a tour\n"
      "wait 1.5\n"
      "tap 360 640\n"
      "\n"
      "swipe 100 500 180.5 500\n"
      "press PlayButton\n"
      "back\n"
      "shot out/menu.png\n");
  ASSERT_TRUE(r.ok()) << r.error;
  // Eight source lines give six commands: the comment and the blank line produce none.
  ASSERT_EQ(r.commands.size(), 6u);
  EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::WAIT);
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 1.5);
  EXPECT_EQ(r.commands[1].from, (Vec2{360, 640}));
  EXPECT_EQ(r.commands[2].to, (Vec2{180.5f, 500}));
  EXPECT_EQ(r.commands[2].line, 5);
  EXPECT_EQ(r.commands[3].text, "PlayButton");
  EXPECT_EQ(r.commands[4].kind, ScriptCommand::Kind::BACK);
  EXPECT_EQ(r.commands[5].text, "out/menu.png");
}

TEST(InputScript, reports_the_first_bad_line) {
  struct Case {
    const char* name;
    const char* source;
    const char* error;
  };
  // A wait of inf is refused with the same message as a negative one, so reading as a number is
  // not enough to pass.
  const Case cases[] = {
      {"unknown verb", "wait 1\njump 3\n", "line 2: unknown command 'jump'"},
      {"missing number", "tap 10\n", "line 1: tap takes X Y"},
      {"not a number", "swipe 1 2 x 4\n", "line 1: swipe takes X1 Y1 X2 Y2"},
      {"negative wait", "wait -1\n", "line 1: wait takes one number of seconds, not negative"},
      {"infinite wait", "wait inf\n", "line 1: wait takes one number of seconds, not negative"},
      {"trailing junk", "back now\n", "line 1: back takes nothing"},
      {"press without a name", "press\n", "line 1: press takes one node name"},
      {"dump without a file", "wait 1\ndump\n", "line 2: dump takes one file name"},
      {"wait_for without a name", "wait_for\n", "line 1: wait_for takes a node name and at most one number of seconds, above 0"},
      {"wait_for for no time", "wait_for Menu 0\n", "line 1: wait_for takes a node name and at most one number of seconds, above 0"},
      {"wait_for for words", "wait_for Menu soon\n", "line 1: wait_for takes a node name and at most one number of seconds, above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = parse_input_script(c.source);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(InputScript, waits_for_a_node_for_the_given_time_or_ten_seconds_and_dumps_the_screen) {
  const auto r = parse_input_script("wait_for MenuRoot\nwait_for BoardView 2.5\ndump out/board.json\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.commands.size(), 3u);
  EXPECT_EQ(r.commands[0].kind, ScriptCommand::Kind::WAIT_FOR);
  EXPECT_EQ(r.commands[0].text, "MenuRoot");
  // The first line names no time, so the parser itself stores the default of 10 seconds in the
  // command.
  EXPECT_DOUBLE_EQ(r.commands[0].seconds, 10.0);
  EXPECT_DOUBLE_EQ(r.commands[1].seconds, 2.5);
  EXPECT_EQ(r.commands[2].kind, ScriptCommand::Kind::DUMP);
  EXPECT_EQ(r.commands[2].text, "out/board.json");
}

}  // namespace
}  // namespace eng

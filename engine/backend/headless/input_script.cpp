// Parsing of the headless input script.
#include "engine/backend/headless/input_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace eng {
namespace {

// Turns script text into a list of commands, one for each line that is neither blank nor a
// comment. The parser takes a line at a time, cuts it into words and lets the first word choose
// the branch that checks the arguments and fills a ScriptCommand. The first bad line ends the
// parse with its number in the error. Commands from the lines before it stay in the result, so a
// caller must look at ok() before using the list.
std::vector<std::string> split_words(std::string_view line) {
  std::vector<std::string> words;
  std::string current;
  for (char c : line) {
    // Carriage returns count as blanks, so a file with CRLF line ends parses like one with plain
    // newlines.
    if (c == ' ' || c == '\t' || c == '\r') {
      if (!current.empty()) words.push_back(std::move(current));
      // A moved-from string has no promised content, so it is cleared before the next word is
      // gathered.
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

std::optional<double> parse_number(const std::string& word) {
  // strtod sets errno on a range error but never resets it, so a leftover value would make a good
  // number look bad.
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  // The whole word must be a number: "1.5s" fails because end stops at the 's'. Words such as
  // "inf" and "nan" do parse, and isfinite turns them away.
  if (errno != 0 || end == word.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string line_error(int line, const std::string& what) {
  std::ostringstream out;
  out << "line " << line << ": " << what;
  return out.str();
}

}  // namespace

ScriptParseResult parse_input_script(std::string_view source) {
  ScriptParseResult result;
  int line_no = 0;
  std::size_t start = 0;
  // The loop also runs with start equal to the size, which gives an empty last line after a
  // closing newline. When no newline is left, start becomes size + 1 and the loop ends.
  while (start <= source.size()) {
    const std::size_t nl = source.find('\n', start);
    const std::string_view line =
        source.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    start = nl == std::string_view::npos ? source.size() + 1 : nl + 1;
    ++line_no;

    const auto words = split_words(line);
    // Only a first word starting with '#' makes a comment; after a command, '#' is one more
    // argument, so "back # now" is an error. split_words yields no empty word, so words[0][0]
    // exists.
    if (words.empty() || words[0][0] == '#') continue;

    const std::string& verb = words[0];
    ScriptCommand cmd;
    cmd.line = line_no;

    // Reads exactly count numbers after the verb. Too few, too many and malformed ones all give
    // nullopt: "tap 1 2 3" has four words where three are needed.
    auto numbers = [&](std::size_t count) -> std::optional<std::vector<double>> {
      if (words.size() != count + 1) return std::nullopt;
      std::vector<double> out;
      for (std::size_t i = 1; i < words.size(); ++i) {
        auto v = parse_number(words[i]);
        if (!v) return std::nullopt;
        out.push_back(*v);
      }
      return out;
    };

    if (verb == "wait") {
      auto n = numbers(1);
      if (!n || (*n)[0] < 0.0) {
        result.error = line_error(line_no, "wait takes one number of seconds, not negative");
        return result;
      }
      cmd.kind = ScriptCommand::Kind::WAIT;
      cmd.seconds = (*n)[0];
    } else if (verb == "tap") {
      auto n = numbers(2);
      if (!n) {
        result.error = line_error(line_no, "tap takes X Y");
        return result;
      }
      cmd.kind = ScriptCommand::Kind::TAP;
      cmd.from = {static_cast<float>((*n)[0]), static_cast<float>((*n)[1])};
    } else if (verb == "swipe") {
      auto n = numbers(4);
      if (!n) {
        result.error = line_error(line_no, "swipe takes X1 Y1 X2 Y2");
        return result;
      }
      cmd.kind = ScriptCommand::Kind::SWIPE;
      cmd.from = {static_cast<float>((*n)[0]), static_cast<float>((*n)[1])};
      cmd.to = {static_cast<float>((*n)[2]), static_cast<float>((*n)[3])};
    } else if (verb == "press" || verb == "shot" || verb == "dump") {
      // Names and paths are single words without quoting, so neither can contain a blank.
      if (words.size() != 2) {
        result.error = line_error(line_no, verb + (verb == "press" ? " takes one node name" : " takes one file name"));
        return result;
      }
      cmd.kind = verb == "press"  ? ScriptCommand::Kind::PRESS
                 : verb == "shot" ? ScriptCommand::Kind::SHOT
                                  : ScriptCommand::Kind::DUMP;
      cmd.text = words[1];
    } else if (verb == "wait_for") {
      double limit = ScriptCommand::DEFAULT_WAIT_FOR_SECONDS;
      bool ok = words.size() == 2 || words.size() == 3;
      if (ok && words.size() == 3) {
        const auto given = parse_number(words[2]);
        // Unlike wait, which accepts 0, a time limit must be above 0.
        ok = given && *given > 0.0;
        if (ok) limit = *given;
      }
      if (!ok) {
        result.error = line_error(line_no, "wait_for takes a node name and at most one number of seconds, above 0");
        return result;
      }
      cmd.kind = ScriptCommand::Kind::WAIT_FOR;
      cmd.text = words[1];
      cmd.seconds = limit;
    } else if (verb == "back") {
      if (words.size() != 1) {
        result.error = line_error(line_no, "back takes nothing");
        return result;
      }
      cmd.kind = ScriptCommand::Kind::BACK;
    } else {
      result.error = line_error(line_no, "unknown command '" + verb + "'");
      return result;
    }
    result.commands.push_back(std::move(cmd));
  }
  return result;
}

}  // namespace eng

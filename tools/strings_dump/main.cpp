// strings_dump: prints the string tables compiled into the game (key, Russian, English) and checks them.
//
//   strings_dump            every key, one line each, line breaks shown as \n
//   strings_dump --check    only the checks
//
// Checks: lines of the table file that could not be read, a key that a language lacks or holds twice,
// empty texts, placeholders that differ between the languages, texts whose line breaks differ, and the
// totals. The exit status is 1 when a check fails, so the tool can run in a script.
#include "data/string_table_source.h"
#include "game/core/string_table.h"
#include "game/core/text_format.h"
#include "tools/probe_support/tool_args.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// What the game's screens rely on: every key in both languages, and the texts that callers format or
// lay out on several lines.
constexpr std::size_t KEY_COUNT = 621;
constexpr int PLACEHOLDER_TEXT_COUNT = 80;
constexpr int MULTI_LINE_TEXT_COUNT = 29;

std::string shown(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

long line_breaks(std::string_view text) { return static_cast<long>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* USAGE =
      "usage: strings_dump [--check]\n"
      "  every key with its Russian and English text, one line each; --check: only the checks\n";
  if (const auto stop = vx::tool::answer_help_and_unknown(argc, argv, "strings_dump", USAGE, {"--check"})) return *stop;
  const bool check_only = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const vx::StringTables tables = vx::parse_string_tables(vx::string_table_source());
  int failures = 0;
  const auto fail = [&](const std::string& message) {
    std::fprintf(stderr, "FAIL %s\n", message.c_str());
    ++failures;
  };

  for (const auto& problem : tables.problems) fail("line " + std::to_string(problem.line) + ": " + problem.reason);

  int with_placeholders = 0;
  int with_breaks = 0;
  for (const auto& entry : tables.ru.entries()) {
    const auto english = tables.en.find(entry.key);
    if (!check_only) {
      std::printf("%s\t%s\t%s\n", entry.key.c_str(), shown(entry.text).c_str(), shown(english.value_or("")).c_str());
    }
    if (!english) {
      fail(entry.key + ": no English text");
      continue;
    }
    const std::string signature = vx::placeholder_signature(entry.text);
    if (vx::placeholder_signature(*english) != signature) {
      fail(entry.key + ": placeholders \"" + signature + "\" in Russian but \"" + vx::placeholder_signature(*english) +
           "\" in English");
    }
    if (line_breaks(entry.text) != line_breaks(*english)) fail(entry.key + ": the languages break into different lines");
    if (!signature.empty()) ++with_placeholders;
    if (line_breaks(entry.text) > 0) ++with_breaks;
  }
  for (const auto& entry : tables.en.entries()) {
    if (!tables.ru.contains(entry.key)) fail(entry.key + ": no Russian text");
  }

  if (tables.ru.size() != KEY_COUNT || tables.en.size() != KEY_COUNT) {
    fail("expected " + std::to_string(KEY_COUNT) + " keys in each language");
  }
  if (with_placeholders != PLACEHOLDER_TEXT_COUNT) {
    fail("expected " + std::to_string(PLACEHOLDER_TEXT_COUNT) + " texts with placeholders");
  }
  if (with_breaks != MULTI_LINE_TEXT_COUNT) fail("expected " + std::to_string(MULTI_LINE_TEXT_COUNT) + " texts with line breaks");

  std::fprintf(stderr, "keys: %zu ru, %zu en; %d with placeholders; %d with line breaks; %d failed checks\n",
               tables.ru.size(), tables.en.size(), with_placeholders, with_breaks, failures);
  return failures == 0 ? 0 : 1;
}

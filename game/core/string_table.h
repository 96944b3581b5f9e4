// One language's string table, and the parser of the table file compiled into the program.
//
// The table file (data/strings.tsv) is plain text, one key a line: "key<TAB>Russian<TAB>English". Lines
// that start with '#' and blank lines are comments. Inside a text "\n" stands for a line break and "\\"
// for a backslash; a tab never occurs in a text. An empty column means that language has no text for the
// key, so lookups fall back to Russian.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

class StringTable {
 public:
  struct Entry {
    std::string key;
    std::string text;
  };

  // Adds a key; a key that is already there keeps its first text, and false tells the caller.
  [[nodiscard]] bool add(std::string key, std::string text);

  [[nodiscard]] std::optional<std::string_view> find(std::string_view key) const;
  [[nodiscard]] bool contains(std::string_view key) const { return _index.find(key) != _index.end(); }
  // Entries in the order of the table file.
  [[nodiscard]] const std::vector<Entry>& entries() const { return _entries; }
  [[nodiscard]] std::size_t size() const { return _entries.size(); }

 private:
  std::vector<Entry> _entries;
  std::map<std::string, std::size_t, std::less<>> _index;
};

// A line of the table file that was skipped or read with a doubt.
struct StringTableProblem {
  int line = 0;  // from 1
  std::string reason;
};

struct StringTables {
  StringTable ru;
  StringTable en;
  std::vector<StringTableProblem> problems;
};

// Never fails: a line that cannot be read is skipped and named in problems.
[[nodiscard]] StringTables parse_string_tables(std::string_view source);

// Keys are lower-case ASCII words joined by '_', digits allowed.
[[nodiscard]] bool is_valid_string_key(std::string_view key);

}  // namespace vx

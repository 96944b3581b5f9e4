// One language's string table, and the parser of the table file compiled into the program.
#include "game/core/string_table.h"

namespace vx {
namespace {

// Cuts the table source into lines and cells, undoes the escapes and fills one table per language,
// collecting problems instead of stopping. The column count, the key and repeats are checked
// before a cell is unescaped, so a rejected line adds nothing to either table. A `StringTable`
// only appends entries, which keeps the positions stored in its index right.
struct Unescaped {
  std::string text;
  bool clean = true;  // false when an unknown escape was kept as it stands
};

Unescaped unescape(std::string_view cell) {
  Unescaped out;
  out.text.reserve(cell.size());
  for (std::size_t i = 0; i < cell.size(); ++i) {
    // A backslash at the very end has nothing to escape: it is kept, but the text is marked
    // unclean.
    if (cell[i] != '\\' || i + 1 == cell.size()) {
      out.clean = out.clean && cell[i] != '\\';
      out.text.push_back(cell[i]);
      continue;
    }
    const char next = cell[i + 1];
    if (next == 'n') {
      out.text.push_back('\n');
      ++i;
    } else if (next == '\\') {
      out.text.push_back('\\');
      ++i;
    } else {
      // Only the backslash is written; the next pass copies the character after it, so "\q" stays
      // "\q".
      out.clean = false;
      out.text.push_back('\\');
    }
  }
  return out;
}

// A line with n tabs gives n + 1 cells, empty ones included. The cells are views into the line and
// own nothing.
std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

}  // namespace

bool StringTable::add(std::string key, std::string text) {
  if (contains(key)) return false;
  // The size before the append is the new entry's position. The key is copied here first because
  // the next line moves it away.
  _index.emplace(key, _entries.size());
  _entries.push_back({std::move(key), std::move(text)});
  return true;
}

std::optional<std::string_view> StringTable::find(std::string_view key) const {
  const auto it = _index.find(key);
  if (it == _index.end()) return std::nullopt;
  // The view points into the stored entry, so a later `add` that makes the vector grow can leave
  // it dangling.
  return std::string_view(_entries[it->second].text);
}

bool is_valid_string_key(std::string_view key) {
  if (key.empty()) return false;
  for (const char c : key) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

StringTables parse_string_tables(std::string_view source) {
  StringTables tables;
  // Kept apart from the tables because a key with both texts empty enters neither, yet a second
  // line with it must still be reported.
  std::map<std::string, int, std::less<>> first_line;
  const auto problem = [&](int line, std::string reason) { tables.problems.push_back({line, std::move(reason)}); };

  int line_number = 0;
  std::size_t start = 0;
  while (start < source.size()) {
    std::size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(start, end - start);
    // Without a final line break this lands one past the size, which ends the loop.
    start = end + 1;
    // Counted before comments and blank lines are skipped, so the reported numbers match the file.
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);  // a checkout with Windows line ends
    if (line.empty() || line.front() == '#') continue;

    const auto cells = split_tabs(line);
    if (cells.size() != 3) {
      problem(line_number, "expected 3 columns (key, ru, en), found " + std::to_string(cells.size()));
      continue;
    }
    const std::string key(cells[0]);
    if (!is_valid_string_key(key)) {
      problem(line_number, "bad key \"" + key + "\"");
      continue;
    }
    if (const auto seen = first_line.find(key); seen != first_line.end()) {
      problem(line_number, "key \"" + key + "\" already on line " + std::to_string(seen->second));
      continue;
    }
    first_line.emplace(key, line_number);

    const std::string_view languages[] = {"ru", "en"};
    StringTable* targets[] = {&tables.ru, &tables.en};
    for (int i = 0; i < 2; ++i) {
      const std::string_view cell = cells[static_cast<std::size_t>(i) + 1];
      if (cell.empty()) continue;  // this language lacks the key
      Unescaped text = unescape(cell);
      // The text is still added after this report, with its unknown escape left in.
      if (!text.clean) problem(line_number, "unknown escape in the " + std::string(languages[i]) + " text of " + key);
      (void)targets[i]->add(key, std::move(text.text));  // keys are unique by now
    }
  }
  return tables;
}

}  // namespace vx

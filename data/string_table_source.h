// The game's string tables as they were compiled into the program (the bytes of data/strings.tsv).
#pragma once

#include <string_view>

namespace vx {

// The whole table file: one line a key, "key<TAB>Russian<TAB>English", lines starting with '#' are
// comments, and a newline inside a text is written as the two characters "\n". I18n parses it once.
std::string_view string_table_source();

}  // namespace vx

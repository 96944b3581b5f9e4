# Writes OUTPUT, a C++ source that defines vx::FUNCTION() returning the bytes of INPUT as a string_view.
# Run as: cmake -DINPUT=... -DOUTPUT=... -DHEADER=... -DFUNCTION=... -P embed_text.cmake
#
# The bytes go in as a hex array rather than a raw string literal, so no text in the file (a quote, a
# backslash, a stray delimiter, a carriage return) can change what the compiler sees.

foreach(arg INPUT OUTPUT HEADER FUNCTION)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "embed_text.cmake: ${arg} is not set")
  endif()
endforeach()

file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# Sixteen bytes a line keeps the generated file readable in a diff.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")

set(content "// Generated from ${INPUT} at build time; edit that file instead.
#include \"${HEADER}\"

namespace vx {
namespace {

// One extra zero byte keeps the array non-empty even for an empty input.
constexpr unsigned char BYTES[] = {
    ${bytes}0x00};

}  // namespace

std::string_view ${FUNCTION}() { return std::string_view(reinterpret_cast<const char*>(BYTES), ${byte_count}); }

}  // namespace vx
")

# Rewrite only on change, so an unrelated rebuild does not recompile the table.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${content}")

// Values written into page script: outside text must stay one string literal whatever it holds.
#include "game/platform/page_bridge.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

TEST(PageBridge, text_becomes_one_json_string_literal) {
  struct Case {
    const char* name;
    std::string text;
    std::string literal;
  };
  // U+2028 and U+2029 are legal in JSON text but ended a line inside older JavaScript strings, so
  // they must be escaped; here everything outside ASCII is. A byte that is not valid UTF-8 becomes
  // U+FFFD instead of making the conversion fail.
  const Case cases[] = {
      {"plain", "https://a.example/x?y=1", "\"https://a.example/x?y=1\""},
      {"quotes and backslash", "a\"b\\c'", "\"a\\\"b\\\\c'\""},
      {"line breaks", "a\nb\r", "\"a\\nb\\r\""},
      {"script end and closing call", "\");alert(1);//</script>", "\"\\\");alert(1);//</script>\""},
      {"U+2028 and U+2029", "a\u2028b\u2029c", "\"a\\u2028b\\u2029c\""},
      {"Cyrillic as escapes", "Я", "\"\\u042f\""},
      {"broken UTF-8", std::string("a\xff", 2), "\"a\\ufffd\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vx::js_string_literal(c.text), c.literal);
  }
}

TEST(PageBridge, a_page_call_is_guarded_and_carries_only_literals) {
  // The argument tries to close the string and the call; its quote comes out escaped, so the rest
  // stays data.
  const std::string script = vx::page_call("vx", "open", {"x\u2028\");evil()//"});
  EXPECT_NE(script.find("var o=window.vx;"), std::string::npos);
  EXPECT_NE(script.find("typeof o.open!=='function'"), std::string::npos);
  EXPECT_NE(script.find(".apply(o,[\"x\\u2028\\\");evil()//\"])"), std::string::npos);
  EXPECT_NE(script.find("catch(e){return '';}"), std::string::npos);
  // Names go into the script unquoted, so one that is not a plain identifier, even with just a
  // dot, turns the whole script into an empty string literal.
  EXPECT_EQ(vx::page_call("vx", "open(); evil", {}), "''") << "method names are ours, never input";
  EXPECT_EQ(vx::page_call("window.vx", "open"), "''");
}

}  // namespace
}  // namespace vxtest

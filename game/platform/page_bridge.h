// The program's line to the web page it runs in: evaluate a piece of page script and read its answer
// as text, and make program callbacks that page script can call. The browser build has the real one;
// native builds have none, and tests a fake that plays the page.
//
// Values never travel into page script as raw text: page_call() writes every argument as a JSON
// literal (strings with U+2028 and U+2029 escaped as well), so an address or a text from outside can
// never change what the script does.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// A callback the page calls with its arguments as a JSON array (always an array, maybe empty).
using PageCallback = std::function<void(const nlohmann::json& args)>;
using PageCallbackId = std::int64_t;

class PageBridge {
 public:
  virtual ~PageBridge() = default;

  // Runs the script in the page and answers its value as text; an empty text when it gave nothing,
  // threw, or there is no page.
  virtual std::string eval(std::string_view script) = 0;
  // Registers a callback; the page reaches it through vxPage.callback(id) of web/vx_bridge.js.
  // Ids are never reused, so a dropped callback stays dead even if the page still holds its function.
  virtual PageCallbackId make_callback(PageCallback fn) = 0;
  // After this the callback's page function reaches nothing.
  virtual void drop_callback(PageCallbackId id) = 0;
};

// A JSON string literal for page script: quotes, backslashes and control characters escaped, every
// character outside ASCII (U+2028 and U+2029 among them) as \uXXXX, broken UTF-8 as U+FFFD.
[[nodiscard]] std::string js_string_literal(std::string_view text);
// Any JSON value as a literal for page script, with the same escaping.
[[nodiscard]] std::string js_literal(const nlohmann::json& value);

// A guarded call of a method of a page object, answered as text:
//   page_call("vx", "open", {"https://a.b/"})  ->  the script that runs window.vx.open("https://a.b/")
// when window.vx and its method exist, and answers String(result); anything missing or thrown answers
// an empty text. object and method must be plain identifiers (they are our own names, never input).
[[nodiscard]] std::string page_call(std::string_view object, std::string_view method,
                                    const nlohmann::json& args = nlohmann::json::array());

// No page at all: every script answers nothing and callbacks are never called.
class NoPageBridge final : public PageBridge {
 public:
  std::string eval(std::string_view) override { return {}; }
  PageCallbackId make_callback(PageCallback) override { return ++_next; }
  void drop_callback(PageCallbackId) override {}

 private:
  PageCallbackId _next = 0;
};

}  // namespace vx

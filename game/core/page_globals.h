// The web page's script globals as the game reads them (the test server base, the test token, the
// page's origin). Natively, and in tests that do not set them, there is no page and nothing is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vx {

class PageGlobals {
 public:
  virtual ~PageGlobals() = default;
  // The page global of that name as text; nothing when it is missing, empty or cannot be read.
  [[nodiscard]] virtual std::optional<std::string> global_text(std::string_view name) = 0;
  // The page's origin ("https://host"); nothing when the page has none.
  [[nodiscard]] virtual std::optional<std::string> page_origin() = 0;
};

class NoPageGlobals final : public PageGlobals {
 public:
  [[nodiscard]] std::optional<std::string> global_text(std::string_view) override { return std::nullopt; }
  [[nodiscard]] std::optional<std::string> page_origin() override { return std::nullopt; }
};

// The real page in the browser build; nothing elsewhere. Only plain identifiers are read, so the
// name can never turn into script of its own.
class BrowserPageGlobals final : public PageGlobals {
 public:
  [[nodiscard]] std::optional<std::string> global_text(std::string_view name) override;
  [[nodiscard]] std::optional<std::string> page_origin() override;
};

}  // namespace vx

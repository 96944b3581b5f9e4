// Build feature tags ("web", "channel_rustore", "shots", ...): fixed when the program is built,
// replaceable by a command-line option for tests and tools.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace eng {

class FeatureTags {
public:
  // No tags at all.
  FeatureTags() = default;
  // The tags compiled into this build: VX_FEATURE_TAGS (a comma-separated list), plus "web" in the browser.
  [[nodiscard]] static FeatureTags compiled();
  // Tags from a comma-separated list; blanks around names are ignored, empty names dropped.
  [[nodiscard]] static FeatureTags parse(std::string_view list);

  [[nodiscard]] bool has(std::string_view tag) const;
  void add(std::string_view tag);
  void remove(std::string_view tag);
  [[nodiscard]] const std::set<std::string, std::less<>>& all() const { return _tags; }

private:
  std::set<std::string, std::less<>> _tags;
};

}  // namespace eng

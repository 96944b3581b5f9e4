// Build feature tags.
#include "engine/sys/feature_tags.h"

#ifndef VX_FEATURE_TAGS
// Keeps a set of tag names, filled from a comma-separated list or one by one. Both ways go through
// add, which trims blanks and drops empty names. An undefined build macro counts as an empty list.
#define VX_FEATURE_TAGS ""
#endif

namespace eng {

namespace {

std::string_view _trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

FeatureTags FeatureTags::compiled() {
  FeatureTags tags = parse(VX_FEATURE_TAGS);
#ifdef __EMSCRIPTEN__
  tags.add("web");
#endif
  return tags;
}

FeatureTags FeatureTags::parse(std::string_view list) {
  FeatureTags tags;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    tags.add(_trim(list.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    // Steps past the comma: "a,,b" yields "a", an empty name that add drops, then "b".
    list.remove_prefix(comma + 1);
  }
  return tags;
}

bool FeatureTags::has(std::string_view tag) const { return _tags.find(tag) != _tags.end(); }

void FeatureTags::add(std::string_view tag) {
  tag = _trim(tag);
  if (!tag.empty()) _tags.emplace(tag);
}

void FeatureTags::remove(std::string_view tag) {
  const auto it = _tags.find(tag);
  if (it != _tags.end()) _tags.erase(it);
}

}  // namespace eng

// The ad failure reasons and their toasts.
#include "game/menus/ad_failure_text.h"

#include <array>
#include <utility>

namespace vx {

namespace {
// Turns a failure reason into a toast key by trying sources in a fixed order: the table, searched
// from the top, then the reason itself if the string tables hold it, then the general
// "unavailable" text. Several reasons share one toast.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> REASONS{{
    {"loading", "ad_loading_toast"},
    {"ad_loading", "ad_loading_toast"},
    {"no_fill", "ad_unavailable_toast"},
    {"ad_unavailable", "ad_unavailable_toast"},
    {"no_ad", "ad_unavailable_toast"},
    {"network_error", "ad_no_internet_toast"},
    {"ad_no_internet", "ad_no_internet_toast"},
    {"timeout", "ad_timeout_toast"},
    {"ad_timeout", "ad_timeout_toast"},
    {"no_plugin", "ad_not_supported_toast"},
    {"ad_not_supported", "ad_not_supported_toast"},
    {"dismissed_without_reward", "ad_dismissed_toast"},
}};
}  // namespace

std::string ad_failure_key(std::string_view reason, const std::function<bool(std::string_view)>& has_key) {
  if (reason == "ad_dismissed") return "ad_dismissed_toast";
  for (const auto& [code, key] : REASONS)
    if (code == reason) return std::string(key);
  // An empty has_key tests as false, so this step is skipped instead of calling an empty function,
  // which would throw.
  if (!reason.empty() && has_key && has_key(reason)) return std::string(reason);
  return "ad_unavailable_toast";
}

}  // namespace vx

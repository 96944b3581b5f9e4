// The ad failure reason table.
#include "game/menus/kit/ad_failure_toast.h"

#include <array>

namespace vx {

namespace {
// Turns the reason for a failed ad into the text a player reads. ad_failure_toast first gets a
// text key from ad_failure_key, then looks that key up in the current language and may append the
// diagnostics. No state is kept between calls.
struct ReasonRow {
  std::string_view reason;
  std::string_view key;
};
// The count is written by hand and must match the rows: a larger one leaves blank rows at the end,
// and an empty reason would match one and return an empty key.
constexpr std::array<ReasonRow, 13> REASONS = {{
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
    {"ad_dismissed", "ad_dismissed_toast"},
}};
constexpr std::string_view UNAVAILABLE = "ad_unavailable_toast";
}  // namespace

std::string ad_failure_key(std::string_view reason, const I18n& i18n) {
  for (const ReasonRow& row : REASONS)
    if (row.reason == reason) return std::string(row.key);
  // The table has gone first, so "timeout" gives "ad_timeout_toast" even if a text is itself named
  // "timeout".
  if (!reason.empty() && i18n.has_key(reason)) return std::string(reason);
  return std::string(UNAVAILABLE);
}

std::string ad_failure_toast(std::string_view reason, const I18n& i18n, bool ad_test_build,
                             std::string_view diagnostics) {
  std::string text = i18n.t(ad_failure_key(reason, i18n));
  if (ad_test_build) {
    text += "\n[";
    text += diagnostics.empty() ? i18n.t("diag_empty") : std::string(diagnostics);
    text += "]";
  }
  return text;
}

}  // namespace vx

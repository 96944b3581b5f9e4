// The toast after a rewarded video that ended without its reward: the text for the failure reason the
// platform reported, shared by the result card's bonus and the shop.
#pragma once

#include "engine/draw/color.h"
#include "game/core/i18n.h"

#include <string>
#include <string_view>

namespace vx {

inline constexpr eng::Color AD_FAILURE_COLOR{1.0f, 0.4f, 0.4f, 1.0f};

// The text key for a reason: the known reasons by their table, a reason that is itself a text key as
// that key, anything else (empty included) as "ad_unavailable_toast".
[[nodiscard]] std::string ad_failure_key(std::string_view reason, const I18n& i18n);

// The toast's text; an ad-test build adds a second line "[diagnostics]", with the text of "diag_empty"
// in the brackets when the platform has none.
[[nodiscard]] std::string ad_failure_toast(std::string_view reason, const I18n& i18n, bool ad_test_build = false,
                                           std::string_view diagnostics = {});

}  // namespace vx

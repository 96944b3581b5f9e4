// The text key of the toast after a rewarded video that gave no reward, by the failure reason that
// the platform reported. A reason that is itself a text key shows that text; an empty or unknown one
// says that no advert is available.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vx {

// has_key: whether the string tables hold a key.
[[nodiscard]] std::string ad_failure_key(std::string_view reason, const std::function<bool(std::string_view)>& has_key);

}  // namespace vx

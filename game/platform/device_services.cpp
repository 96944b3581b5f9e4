// The desktop's device services.
#include "game/platform/device_services.h"

#include "engine/sys/open_url.h"

namespace vx {

bool DesktopDeviceServices::open_url(std::string_view url) { return eng::open_url(url); }

}  // namespace vx

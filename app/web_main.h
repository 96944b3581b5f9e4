// The browser side of the program's entry: the frame loop under the browser's frame callback, the page
// flag that says the first frame is on screen, and the page's test hooks (builds with
// VX_WEB_TEST_HOOKS only). Everything here does nothing outside the browser build.
#pragma once

namespace eng {
class Viewport;
}

namespace vx {
class Platform;
class SaveManager;
}

namespace vx::web {

// One frame of the program: reads input, advances the game, draws and presents.
using FrameStep = void (*)(void* context);

// Hands the frame to the browser, which calls it once per display frame from now on; in the browser
// this never returns, so whatever context points at must outlive main() (keep it on the heap). After
// the first frame the page global `vxFirstFrame` becomes true.
void run_frames(FrameStep step, void* context);

// The page's test query parameters, handled once the save store is loaded:
//   ?vx_probe=VALUE   stores VALUE (up to 64 letters, digits, '-' or '_') under the save key
//                     "web_probe" through the save store, then sets the page global `vxProbeWritten`.
// Every start also sets `vxProbeValue` to what that key held when the save was loaded ("" for none),
// so a test can write, reload and check that the save came back from the browser's storage, and
// `vxFeatureTags` to the build's compiled-in feature tags, joined by commas.
//
// The platform service is reached through the page object `vxTest`, whose calls travel through the
// page bridge like every page callback (tests/web/platform_test.js):
//   vxTest.showAd(placement)    a rewarded video; each outcome is pushed onto `vxAdOutcomes` as
//                               {rewarded, reason}
//   vxTest.notify(which)        "ready", "start" or "stop": the portal notices
//   vxTest.openUrl(url)         open_url;  vxTest.share(text): share_text, its answer in `vxShareResult`
//   vxTest.report()             sets `vxPlatformState` to {kind, portalReady, hasAds, pageHidden}
//   ?vx_fast_ads=1              every ad time-out lasts a fiftieth of its length (a few seconds)
//
// The screen, for the page's layout and pointer tests:
//   vxViewport                  [width, height]: the logical screen size, kept up to date
//   vxLastPress                 {x, y, touch}: where the last pointer press reached the game, in
//                               logical coordinates
void run_test_hooks(SaveManager& save, Platform& platform, eng::Viewport& viewport);

}  // namespace vx::web

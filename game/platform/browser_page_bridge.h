// The real page bridge of the browser build: page script runs through emscripten, and the page calls
// back through web/vx_bridge.js, which queues each call and asks the program to take it once the
// page's own script has finished (so a page answer never arrives inside the call that asked for it).
// Outside the browser build it behaves like no page at all.
#pragma once

#include "game/platform/page_bridge.h"

#include <map>

namespace vx {

class BrowserPageBridge final : public PageBridge {
 public:
  BrowserPageBridge();
  ~BrowserPageBridge() override;
  BrowserPageBridge(const BrowserPageBridge&) = delete;
  BrowserPageBridge& operator=(const BrowserPageBridge&) = delete;

  std::string eval(std::string_view script) override;
  PageCallbackId make_callback(PageCallback fn) override;
  void drop_callback(PageCallbackId id) override;

  // Takes the page's queued calls and runs the callbacks that are still live.
  void take_page_calls();

 private:
  PageCallbackId _next = 0;
  std::map<PageCallbackId, PageCallback> _callbacks;
};

}  // namespace vx

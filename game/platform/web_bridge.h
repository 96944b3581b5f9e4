// WebBridge: the program's side of its contract with the web page (web builds only). It runs the page
// helpers of web/vx_bridge.js (the page object window.vx), and through them opens addresses in new
// tabs, keeps a prepared tab for an address known only later, shares texts, reloads the page, leaves to
// the root of the site and hears when the page is hidden or shown. When the browser refuses a new tab
// it shows the open-page modal, and the player's next gesture in the page opens the address.
#pragma once

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/ui/viewport.h"
#include "game/core/i18n.h"
#include "game/platform/page_bridge.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {
class CanvasLayer;
class Control;
}  // namespace eng

namespace vx {

// The fonts of the user-interface theme as the bridge sees them: the default font's fallback list.
class ThemeFonts {
 public:
  virtual ~ThemeFonts() = default;
  [[nodiscard]] virtual bool has_default_font() const = 0;
  [[nodiscard]] virtual std::vector<std::string> fallbacks() const = 0;
  // Loads a packed font file (assets/fonts/<name>) with fixed-size glyphs scaled; false when the file
  // is not packed or does not load.
  [[nodiscard]] virtual bool load_scaled(std::string_view name) = 0;
  virtual void set_fallbacks(std::vector<std::string> names) = 0;
};

class WebBridge final : public eng::Object {
 public:
  static constexpr std::string_view NODE_NAME = "WebBridge";
  static constexpr std::string_view MODAL_NAME = "WebOpenModal";
  static constexpr int MODAL_LAYER = 127;  // above every overlay, below the scene-change curtain
  static constexpr std::string_view EMOJI_FONT = "vx_emoji.ttf";
  static constexpr std::string_view SYMBOL_FONT = "vx_symbols.ttf";

  // page_visible: true when the page was shown, false when hidden; only on a change.
  eng::Signal<bool> page_visibility_changed;

  // viewport: where the open-page modal goes (nullptr: no modal, the address is only armed).
  // fonts: the theme's fonts (nullptr: no theme font to extend).
  WebBridge(PageBridge& page, const I18n& i18n, eng::Viewport* viewport, ThemeFonts* fonts = nullptr);
  ~WebBridge() override;

  // Fallback fonts, page helpers, visibility callback.
  void setup();

  // A blank address does nothing; a refused one arms it and shows the open-page modal.
  void open_url(std::string_view url);
  // True when a prepared tab is open.
  bool prepare_tab();
  // Sends the prepared tab to the address; an empty address closes the tab instead.
  void navigate_prepared(std::string_view url);
  void close_prepared();
  // "shared", "copied" or an empty text.
  [[nodiscard]] std::string share(std::string_view text);
  void reload_page();
  void go_to_site();
  // Adds the emoji and symbol fonts to the theme's fallbacks; how many were added.
  int install_fallback_fonts();

  [[nodiscard]] bool is_page_hidden() const { return _page_hidden; }
  // The modal shown now, if any.
  [[nodiscard]] eng::Control* open_modal() const;

 private:
  void _on_js_visibility(const nlohmann::json& args);
  void _show_open_modal(std::string_view url);
  void _close_open_modal();

  PageBridge* _page;
  const I18n* _i18n;
  eng::Viewport* _viewport;
  ThemeFonts* _fonts;
  PageCallbackId _visibility_callback = 0;
  bool _page_hidden = false;
  eng::ObjectRef<eng::CanvasLayer> _modal_layer;
  eng::ObjectRef<eng::Control> _modal;
};

}  // namespace vx

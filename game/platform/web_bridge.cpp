// The web page bridge: page helper calls, visibility reports and the open-page modal.
#include "game/platform/web_bridge.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/io/json.h"
#include "game/platform/blank_text.h"

#include <algorithm>
#include <functional>

namespace vx {

namespace {

// Turns requests into page helper calls and lets the text they answer decide the next step: when
// opening or navigating is not answered with "true", the address is armed and the modal is built.
// In the other direction the page reports visibility through one callback, registered by setup()
// and dropped by the destructor. The modal's layer is created at first need and reused, and
// showing a new modal closes the one before.
constexpr std::string_view TAG = "[WebBridge]";
constexpr float CARD_MAX_WIDTH = 600.0f;
constexpr float CARD_MARGIN = 48.0f;
constexpr float CARD_HEIGHT = 330.0f;

// The modal's root: it stops every pointer event meant for the screens below, and a release anywhere
// outside the button closes it (the page has already opened the armed address on that gesture).
class OpenModalRoot final : public eng::Control {
 public:
  OpenModalRoot(std::string name, std::function<void()> close) : Control(std::move(name)), _close(std::move(close)) {
    set_mouse_filter(eng::MouseFilter::STOP);
  }

 protected:
  // Presses and moves are consumed without effect; only the release closes, and events that are
  // not pointer events are left unhandled.
  bool gui_input(const eng::InputEvent& event, eng::Vec2) override {
    const eng::PointerEvent* p = eng::as_pointer(event);
    if (!p) return false;
    if (p->phase == eng::PointerPhase::RELEASE && _close) _close();
    return true;
  }

 private:
  std::function<void()> _close;
};

}  // namespace

WebBridge::WebBridge(PageBridge& page, const I18n& i18n, eng::Viewport* viewport, ThemeFonts* fonts)
    : _page(&page), _i18n(&i18n), _viewport(viewport), _fonts(fonts) {}

WebBridge::~WebBridge() {
  // The callback captures this, so the page must let go of it before the object is gone; 0 means
  // none was registered.
  if (_visibility_callback != 0) _page->drop_callback(_visibility_callback);
  _close_open_modal();
  if (eng::CanvasLayer* layer = _modal_layer.get()) {
    if (eng::Node* parent = layer->get_parent()) parent->remove_child(*layer);
  }
}

void WebBridge::setup() {
  install_fallback_fonts();
  // The helpers install themselves when the page loads web/vx_bridge.js; running them again changes
  // nothing, and a page that lost them gets them back here.
  (void)_page->eval(page_call("vxPage", "installHelpers"));
  // A second setup() keeps the existing callback and only hands its id to the page again.
  if (_visibility_callback == 0) {
    _visibility_callback = _page->make_callback([this](const nlohmann::json& args) { _on_js_visibility(args); });
  }
  (void)_page->eval(page_call("vxPage", "setVisibilityCallback", {_visibility_callback}));
}

void WebBridge::open_url(std::string_view url) {
  if (is_blank(url)) return;
  // Any answer but the exact text "true", an empty one included, counts as a refusal.
  if (_page->eval(page_call("vx", "open", {std::string(url)})) == "true") return;
  _show_open_modal(url);
}

bool WebBridge::prepare_tab() { return _page->eval(page_call("vx", "prepare")) == "true"; }

void WebBridge::navigate_prepared(std::string_view url) {
  // With no address to load, the tab opened ahead of time is closed rather than left empty.
  if (url.empty()) {
    close_prepared();
    return;
  }
  if (_page->eval(page_call("vx", "navigate", {std::string(url)})) == "true") return;
  _show_open_modal(url);
}

void WebBridge::close_prepared() { (void)_page->eval(page_call("vx", "closePending")); }

std::string WebBridge::share(std::string_view text) {
  std::string result = _page->eval(page_call("vx", "share", {std::string(text)}));
  // Any other answer becomes empty, so callers have just two words to handle.
  if (result != "shared" && result != "copied") result.clear();
  return result;
}

void WebBridge::reload_page() { (void)_page->eval(page_call("vxPage", "reload")); }

void WebBridge::go_to_site() { (void)_page->eval(page_call("vxPage", "goToSite")); }

int WebBridge::install_fallback_fonts() {
  if (!_fonts || !_fonts->has_default_font()) return 0;
  std::vector<std::string> list = _fonts->fallbacks();
  int added = 0;
  for (const std::string_view name : {EMOJI_FONT, SYMBOL_FONT}) {
    // Names already listed are skipped, so a repeated call adds nothing and returns 0. If only the
    // emoji font is listed, the symbol font alone is tried and the result is at most 1.
    if (std::find(list.begin(), list.end(), name) != list.end()) continue;
    // Loading comes before listing, so a font that fails to load never enters the fallbacks.
    if (!_fonts->load_scaled(name)) {
      eng::log_info(TAG, "fallback font not available: ", name);
      continue;
    }
    list.emplace_back(name);
    ++added;
  }
  if (added > 0) _fonts->set_fallbacks(std::move(list));
  return added;
}

eng::Control* WebBridge::open_modal() const { return _modal.get(); }

void WebBridge::_on_js_visibility(const nlohmann::json& args) {
  // A call without arguments gives null here, and the default 0 below then reads as shown.
  const nlohmann::json first = args.is_array() && !args.empty() ? args[0] : nlohmann::json();
  const bool hidden = eng::json_int(first, 0) == 1;
  // Repeated reports are dropped. The flag starts as false, so a first report of a shown page
  // emits nothing.
  if (hidden == _page_hidden) return;
  _page_hidden = hidden;
  // The signal carries visibility, the opposite of the stored flag, which is already updated when
  // listeners run.
  page_visibility_changed.emit(!hidden);
}

void WebBridge::_show_open_modal(std::string_view url) {
  (void)_page->eval(page_call("vx", "arm", {std::string(url)}));
  if (!_viewport) return;
  eng::CanvasLayer* layer = _modal_layer.get();
  if (!layer) {
    layer = _viewport->create_child<eng::CanvasLayer>(MODAL_LAYER, "WebOpenModalLayer");
    if (!layer) return;
    _modal_layer = eng::ObjectRef<eng::CanvasLayer>(layer);
  }
  _close_open_modal();

  auto* root = layer->add_child(std::make_unique<OpenModalRoot>(std::string(MODAL_NAME), [this] { _close_open_modal(); }));
  if (!root) return;
  _modal = eng::ObjectRef<eng::Control>(root);
  root->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);

  auto* backdrop = root->create_child<eng::ColorRect>(eng::Color{0.02f, 0.02f, 0.05f, 0.86f}, "Backdrop");
  backdrop->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  // The backdrop, card and labels ignore the pointer, so a release on them reaches the root and
  // closes the modal.
  backdrop->set_mouse_filter(eng::MouseFilter::IGNORE);

  // A viewport 1280 wide gives min(1232, 600) = 600; one 400 wide gives 352, leaving 24 on each
  // side.
  const float width = std::min(_viewport->get_size().x - CARD_MARGIN, CARD_MAX_WIDTH);
  eng::StyleBox card_style;
  card_style.bg_color = {0.12f, 0.11f, 0.24f, 1.0f};
  card_style.border_width = 3.0f;
  card_style.border_color = {0.55f, 0.45f, 1.0f, 1.0f};
  card_style.corner_radius = 24.0f;
  auto* card = root->create_child<eng::Panel>(card_style, "Card");
  card->set_mouse_filter(eng::MouseFilter::IGNORE);
  // All anchors sit at the centre, so the offsets reach half the size each way: 600 by 330 spans
  // -300 to 300 and -165 to 165.
  card->set_anchors(0.5f, 0.5f, 0.5f, 0.5f);
  card->set_offsets(-width / 2.0f, -CARD_HEIGHT / 2.0f, width / 2.0f, CARD_HEIGHT / 2.0f);

  auto* title = card->create_child<eng::Label>(_i18n->t("web_open_title"), "Title");
  title->set_mouse_filter(eng::MouseFilter::IGNORE);
  title->set_font_size(30.0f);
  title->set_weight(eng::FontWeight::BOLD);
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_anchors(0.0f, 0.0f, 1.0f, 0.0f);
  title->set_offsets(24.0f, 24.0f, -24.0f, 74.0f);

  auto* body = card->create_child<eng::Label>(_i18n->t("web_open_body"), "Body");
  body->set_mouse_filter(eng::MouseFilter::IGNORE);
  body->set_font_size(24.0f);
  body->set_wrap(eng::TextWrap::WORDS);
  body->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  body->set_anchors(0.0f, 0.0f, 1.0f, 0.0f);
  body->set_offsets(24.0f, 84.0f, -24.0f, 214.0f);

  auto* button = card->create_child<eng::Button>(_i18n->t("web_open_btn"), "OpenButton");
  eng::TextStyle button_text;
  button_text.size = 30.0f;
  button_text.weight = eng::FontWeight::BOLD;
  button->set_text_style(button_text);
  button->set_anchors(0.0f, 1.0f, 1.0f, 1.0f);
  // Measured from the card's bottom: with a height of 330 the button spans 218 to 298, just under
  // the body text, which ends at 214. A taller text needs a higher card.
  button->set_offsets(32.0f, -112.0f, -32.0f, -32.0f);
  // The button only closes the modal; the page itself opens the armed address on the same gesture.
  button->pressed.connect(*root, [this] { _close_open_modal(); });
}

void WebBridge::_close_open_modal() {
  eng::Control* modal = _modal.get();
  // Cleared first, so open_modal() answers null at once even when the control is freed later.
  _modal = {};
  if (!modal) return;
  // The call can come from the modal's own input handler or its button, so a control in the tree
  // is queued for freeing instead of being destroyed while its code runs.
  if (modal->is_inside_tree()) {
    modal->queue_free();
  } else if (eng::Node* parent = modal->get_parent()) {
    parent->remove_child(*modal);
  }
}

}  // namespace vx

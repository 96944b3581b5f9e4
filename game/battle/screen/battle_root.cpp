// Assembling the battle scene.
#include "game/battle/screen/battle_root.h"

#include "game/battle/end/battle_end.h"
#include "game/scenes/toast_helper.h"

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/viewport.h"
#include "game/battle/screen/battle_autoplay.h"
#include "game/board/view/board_view.h"

#include <string>

namespace vx {

// Assembles the battle scene and then keeps the drawn world in step with the battle. The
// constructor prepares only the text lookup and the figure factory; ready() builds the nodes in a
// fixed order: background, battle, board view, screen, end layer, optional autoplay, and last the
// match. The screen and BattleEnd are linked through callbacks in both directions, set before the
// match begins. After that, process() copies the battle's position and scale to the world node,
// and back presses go to BattleEnd before the screen.
BattleRoot::BattleRoot(BattleRootContext context)
    : Scene("BattleRoot"), _context(context), _text(context.screens.i18n) {
  HeroViewFactory::Settings settings;
  settings.critical_text = context.screens.i18n.t("crit_popup");
  // The lambda holds the address of the services object itself, not of the by-value context
  // parameter, which ends with the constructor. The setting is read whenever the lambda runs, so a
  // later change is seen.
  BoardServices* board = &context.board_services;
  settings.low_graphics = [board] { return board->low_graphics(); };
  _views = std::make_unique<HeroViewFactory>(context.looks, std::move(settings));
}

// The body runs before the members are destroyed, so _views and _text, to which the battle was
// given pointers, still exist while it goes. Left to the base class, the children would outlive
// them. Going from the last child back removes autoplay and the screen's layer before the world
// that holds the battle.
BattleRoot::~BattleRoot() {
  // The children go while the services they call are still here.
  while (get_child_count() > 0) (void)remove_child(*get_child(get_child_count() - 1));
}

void BattleRoot::_build_background(eng::Vec2 vp) {
  (void)vp;
  auto* fill = create_child<eng::ColorRect>(FILL, "Background");
  fill->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  fill->set_mouse_filter(eng::MouseFilter::IGNORE);
  const ArenaRow& arena = _context.screens.progress.current_arena();
  std::string path(arena.bg_path.empty() ? DEFAULT_BACKGROUND : arena.bg_path);
  // Rows name their pictures from the game's folder; the packed assets start below "assets/".
  constexpr std::string_view PREFIX = "assets/";
  // rfind with position 0 is a starts-with test: "assets/backgrounds/crystal_valley.jpg" becomes
  // "backgrounds/crystal_valley.jpg", while a path without the prefix stays whole.
  const std::string packed = path.rfind(PREFIX, 0) == 0 ? path.substr(PREFIX.size()) : path;
  const eng::Assets& assets = _context.screens.assets;
  // The packed assets are tried first, then the unstripped path on disk; the error_code overload
  // keeps a failed file check from throwing. If neither is found, file stays empty and just the
  // fill and the scrim are made.
  std::optional<std::filesystem::path> file;
  if (assets.exists(packed)) {
    file = assets.root() / packed;
  } else if (std::error_code ec; std::filesystem::is_regular_file(path, ec)) {
    file = std::filesystem::path(path);
  }
  if (file) {
    auto* image = create_child<eng::TextureRect>("ArenaImage");
    image->set_texture_path(*file);
    image->set_stretch_mode(eng::StretchMode::KEEP_ASPECT_COVERED);
    image->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    image->set_mouse_filter(eng::MouseFilter::IGNORE);
    const CatalogColor t = arena.tint;
    // A tint of all zeros counts as "no tint" and becomes white, since multiplying by black would
    // hide the picture.
    const bool untinted = t.r == 0.0 && t.g == 0.0 && t.b == 0.0;
    image->set_self_modulate(untinted ? eng::Color{1, 1, 1, 1}
                                      : eng::Color{static_cast<float>(t.r), static_cast<float>(t.g),
                                                   static_cast<float>(t.b), 1.0f});
  }
  auto* scrim = create_child<eng::ColorRect>(SCRIM, "Scrim");
  scrim->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  scrim->set_mouse_filter(eng::MouseFilter::IGNORE);
}

void BattleRoot::ready() {
  eng::Viewport* viewport = eng::find_viewport(this);
  const eng::Vec2 vp = viewport ? viewport->get_size() : eng::DESIGN_SIZE;
  eng::Clock& clock = get_tree()->get_clock();
  ScreenContext& s = _context.screens;
  _build_background(vp);

  // 2. The battle: its start-up builds the board and the figures at once. Its seeds come from
  // entropy (online duels take the shared board seed from the match).
  _world = create_child<eng::Node2D>("World");
  // The setup carries pointers to this node's _text and _views, so both must outlive the battle.
  BattleSetup setup{clock, s.progress};
  setup.text = &_text;
  setup.services = &_context.battle_services;
  setup.board_services = &_context.board_services;
  setup.views = _views.get();
  setup.viewport = vp;
  const bool online = s.progress.battle_mode() == GameManager::MODE_ONLINE_PVP;
  if (online) setup.online = _context.online;
  auto battle = std::make_unique<Battle>(setup);
  battle->set_name("Battle");
  // The opponent's relay is connected before start_up() runs, and so well before the match begins.
  if (online && _context.attach_online) _context.attach_online(*battle);
  battle->start_up();
  // This must follow start_up(), which builds the board dereferenced here. The battle is still
  // held by the local pointer and joins the world only below, after the board view.
  _board_view = _world->create_child<BoardView>(clock, _context.board_services, _context.looks, *battle->_board);
  const eng::Rect2 rect = battle->board_rect();
  // The view's position is the middle of the board's rectangle: a rectangle at (40, 300) of size
  // (640, 640) puts it at (360, 620).
  _board_view->set_position(rect.position + rect.size * 0.5f);
  if (viewport) _board_view->listen_to(*viewport);
  _battle = _world->add_child(std::move(battle));

  // 3. The screen, set up before the match begins.
  BattleScreenContext screen_context{clock, s.progress, _text, _context.battle_services, &s.scenes, &_context.looks,
                                     &_context.board_services};
  // The screen draws on a layer of its own above the board and the figures, and takes taps first.
  auto* layer = create_child<eng::CanvasLayer>(SCREEN_LAYER, "BattleScreenLayer");
  _screen = layer->create_child<BattleScreen>(screen_context, vp);
  _screen->setup(*_battle);
  // The fader is kept by the screen, so it and its tween reach the board view through a reference
  // that is checked on each use. Starting from the current opacity lets a new fade take over from
  // a half-finished one without a jump.
  eng::ObjectRef<BoardView> view_ref(_board_view);
  _screen->set_board_fader([view_ref](float opacity, double duration) {
    BoardView* view = view_ref.get();
    if (!view) return;
    view->create_tween().tween_method(
        [view_ref](float a) { if (BoardView* v = view_ref.get()) v->set_opacity(a); }, view->get_opacity(), opacity,
        duration);
  });
  // Needs _screen to be set, and comes before begin_match() so that the result, menu and tutorial
  // handlers are in place when the match starts.
  _add_end_layer(vp);
  if (_context.autoplay) {
    _autoplay = create_child<BattleAutoplay>(*_battle, *_context.autoplay, eng::seed_from_entropy());
  }
  // 4. The match, not awaited.
  _battle->begin_match();
}

void BattleRoot::process(double dt) {
  (void)dt;
  if (!_battle || !_world) return;
  // The board view and the battle are both children of the world, so shake and zoom move them
  // together, while the screen on its own layer stays still.
  _world->set_position(_battle->position);
  _world->set_scale({_battle->scale, _battle->scale});
}

void BattleRoot::_add_end_layer(eng::Vec2 vp) {
  eng::Control* overlay = _screen->overlay();
  // Without an overlay, _end stays null and on_back_pressed() falls through to the screen.
  if (!overlay) return;
  BattleScreen* screen = _screen;
  // These hooks hold a plain screen pointer, as their owner BattleEnd sits on the screen's own
  // overlay.
  BattleEnd::ScreenHooks hooks{
      // Toasts stand on the screen's layer, over the result card and the battle's modals.
      [screen](const std::string& text, eng::Color color) { (void)ToastHelper::show(screen, text, color); },
      [screen](const std::string& text, eng::Color color) { screen->show_popup(text, color); },
      [screen]() -> std::optional<eng::Rect2> {
        if (!screen->ability_button()) return std::nullopt;
        return screen->ability_button()->get_global_rect();
      },
      [screen] { return screen->emote_bar_open(); },
      [screen] { (void)screen->on_back_pressed(); }};
  _end = overlay->add_child(std::make_unique<BattleEnd>(*_battle, _context.screens, _context.looks, std::move(hooks), vp));
  if (!_end) return;
  if (_battle->is_online_pvp && _context.rematch) {
    OnlineRematch* rematch = _end->enable_rematch(*_context.rematch);
    // The hub's invites are connected only when enable_rematch() really gave a node.
    if (rematch && _context.attach_rematch) _context.attach_rematch(*rematch);
  }
  // In this direction the screen keeps the handlers, so they hold a checked reference: once
  // BattleEnd is gone, they do nothing.
  eng::ObjectRef<BattleEnd> end(_end);
  _screen->set_result_presenter([end](bool won, const BattleResult& result) {
    if (BattleEnd* e = end.get()) e->show_result(won, result);
  });
  _screen->set_menu_handler([end] {
    if (BattleEnd* e = end.get()) e->on_menu_pressed();
  });
  _screen->set_tutorial_starter([end] {
    if (BattleEnd* e = end.get()) e->start_tutorial_if_needed();
  });
}

bool BattleRoot::on_back_pressed() {
  // BattleEnd's answer is final, even when false; it can still reach the screen's own handling
  // through the last hook given to it. Before ready() has made either node, the result is false.
  if (BattleEnd* end = eng::ObjectRef<BattleEnd>(_end).get()) return end->on_back_pressed();
  return _screen ? _screen->on_back_pressed() : false;
}

}  // namespace vx

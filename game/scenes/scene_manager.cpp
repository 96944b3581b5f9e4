// Scene changes under the curtain, and the back chain.
#include "game/scenes/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/tween.h"

#include <algorithm>

namespace vx {

namespace {
constexpr std::string_view BOOT = "boot";
constexpr std::string_view MENU = "menu";
}  // namespace

SceneManager::SceneManager(eng::SceneTree& tree, eng::Viewport& viewport, AudioManager& audio, OnlinePvPApi& online,
                           InviteNotifierApi* invites)
    : _tree(tree), _viewport(viewport), _audio(audio), _online(&online), _invites(invites) {
  auto* layer = _viewport.create_child<eng::CanvasLayer>(CURTAIN_LAYER, "CurtainLayer");
  _curtain_layer = eng::ObjectRef<eng::CanvasLayer>(layer);
  _curtain = layer->create_child<eng::ColorRect>(eng::Color::BLACK, "Curtain");
  _curtain->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  _curtain->set_opacity(0.0f);
  // Transparent, it lets every tap through; only a change makes it block.
  _curtain->set_mouse_filter(eng::MouseFilter::IGNORE);
  // The viewport marks the Escape press handled before it asks for the back key; the device's back
  // request arrives the same way (the program keeps it from quitting the app).
  _back_connection = _viewport.back_requested.connect([this] {
    _viewport.set_input_as_handled();
    handle_go_back();
  });
}

SceneManager::~SceneManager() {
  // The scene and the curtain go with the service: their tasks and buttons call into it.
  _back_connection.disconnect();
  if (Scene* scene = _current.get())
    if (eng::Node* parent = scene->get_parent()) (void)parent->remove_child(*scene);
  if (eng::CanvasLayer* layer = _curtain_layer.get())
    if (eng::Node* parent = layer->get_parent()) (void)parent->remove_child(*layer);
}

bool SceneManager::register_scene(std::string_view key, SceneFactory factory) {
  if (!scene_of(key)) {
    eng::log_error("SceneManager:", "unknown scene key '", key, "'");
    return false;
  }
  _factories[std::string(key)] = std::move(factory);
  return true;
}

void SceneManager::set_online_services(OnlinePvPApi& online, InviteNotifierApi* invites) {
  _online = &online;
  _invites = invites;
}

bool SceneManager::show_first_scene(std::string_view key) {
  if (!scene_of(key)) {
    eng::log_error("SceneManager:", "unknown scene key '", key, "'");
    return false;
  }
  return _switch_to(key);
}

void SceneManager::goto_scene(std::string_view key) {
  if (_busy) return;
  if (!scene_of(key)) {
    eng::log_error("SceneManager:", "unknown scene key '", key, "'");
    return;
  }
  eng::CanvasLayer* layer = _curtain_layer.get();
  if (!layer) return;
  // The curtain layer keeps the change's task: it lives as long as this service.
  layer->start_task(_change(std::string(key)));
}

eng::Task<> SceneManager::_change(std::string key) {
  _busy = true;
  _curtain->set_mouse_filter(eng::MouseFilter::STOP);
  co_await _fade_curtain(1.0f);
  // A scene that cannot be built leaves the old one; the curtain still lifts so later changes work.
  (void)_switch_to(key);
  co_await eng::next_frame(_tree);
  _curtain->set_mouse_filter(eng::MouseFilter::IGNORE);
  co_await _fade_curtain(0.0f);
  _busy = false;
}

eng::Task<> SceneManager::_fade_curtain(float to) {
  eng::ColorRect* curtain = _curtain;
  eng::Tween& tween = curtain->create_tween();
  tween.set_trans(eng::Trans::LINEAR);
  tween.tween_method([curtain](float a) { curtain->set_opacity(a); }, curtain->get_opacity(), to, FADE_SECONDS)
      .bind_to(*curtain);
  co_await tween.finished;
}

bool SceneManager::_switch_to(std::string_view key) {
  const std::string_view scene_name = *scene_of(key);
  const auto factory = _factories.find(key);
  if (factory == _factories.end() || !factory->second) {
    eng::log_error("SceneManager:", "failed to load ", scene_name, " (err ", ERR_FILE_NOT_FOUND, ")");
    return false;
  }
  std::unique_ptr<Scene> scene = factory->second();
  if (!scene) {
    eng::log_error("SceneManager:", "failed to load ", scene_name, " (err ", ERR_CANT_CREATE, ")");
    return false;
  }
  scene->set_scene_key(std::string(key));
  // The old scene is freed at the end of this frame, before anything is drawn.
  if (Scene* old = _current.get()) old->queue_free();
  Scene* shown = _viewport.add_child(std::move(scene));
  if (!shown) {
    eng::log_error("SceneManager:", "failed to load ", scene_name, " (err ", ERR_CANT_CREATE, ")");
    _current = {};
    return false;
  }
  // Beneath every other node of the viewport's base layer.
  _viewport.move_child(*shown, 0);
  _current = eng::ObjectRef<Scene>(shown);
  scene_changed.emit(shown->get_scene_key());
  return true;
}

void SceneManager::handle_go_back() {
  // The invite popup answers even during a change: the back key declines the invite.
  if (_invites && _invites->on_back_pressed()) return;
  if (_busy) return;
  if (_online->has_blocking_update_modal()) return;
  if (_online->has_optional_update_modal()) {
    _online->dismiss_optional_update_modal();
    return;
  }
  if (_online->has_cloud_modal()) return;
  // Only presses that got this far count for the debounce.
  const double now_ms = _tree.get_clock().now() * 1000.0;
  if (now_ms - _last_back_ms < BACK_DEBOUNCE_MS) return;
  _last_back_ms = now_ms;

  Scene* scene = _current.get();
  if (!scene) return;
  const std::string key = scene->get_scene_key();
  if (scene->on_back_pressed()) return;
  if (key == BOOT || key == MENU) return;
  _audio.play_sfx("click");
  goto_scene(MENU);
}

MainMenuTour* SceneManager::current_main_menu() {
  Scene* scene = _current.get();
  if (!scene || scene->get_scene_key() != MENU) return nullptr;
  return scene->main_menu_tour();
}

std::string SceneManager::current_scene_key() const {
  const Scene* scene = _current.get();
  return scene ? scene->get_scene_key() : std::string();
}

std::optional<std::string_view> SceneManager::scene_of(std::string_view key) {
  const auto it = std::find_if(SCENES.begin(), SCENES.end(), [key](const SceneEntry& e) { return e.key == key; });
  if (it == SCENES.end()) return std::nullopt;
  return it->scene;
}

std::optional<std::string_view> SceneManager::key_of_scene(std::string_view scene) {
  const auto it =
      std::find_if(SCENES.begin(), SCENES.end(), [scene](const SceneEntry& e) { return e.scene == scene; });
  if (it == SCENES.end()) return std::nullopt;
  return it->key;
}

}  // namespace vx

// Building the global services in order, and the first scene.
#include "game/services/game.h"

#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"

namespace vx {

namespace {

std::unique_ptr<PageGlobals> make_page_globals() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<BrowserPageGlobals>();
#else
  return std::make_unique<NoPageGlobals>();
#endif
}

}  // namespace

Game::Game(GameEngine engine, std::unique_ptr<eng::SecretStore> secrets)
    : _engine(std::move(engine)), _secrets(std::move(secrets)), _page(make_page_globals()) {
  if (!_secrets) _secrets = eng::open_secret_store(_engine.data_dir);
  // The save store comes first: every other service reads the record when it starts.
  _save = std::make_unique<SaveManager>(_engine.data_dir, *_secrets);
  _save->load_game();
  _i18n = std::make_unique<I18n>(*_save);
  const eng::Assets& assets = _engine.assets;
  eng::Pcg32& looks = _engine.looks;
  _audio = std::make_unique<AudioManager>(
      _engine.mixer, read_audio_switches(*_save), [&assets](std::string_view name) { return assets.read(name); },
      [&looks] { return looks.next(); });
  _server_config = std::make_unique<ServerConfig>(_engine.features, *_page, &_engine.assets);
}

Game::~Game() = default;

void Game::start() { _show_placeholder(); }

void Game::_show_placeholder() {
  auto* scene = _engine.viewport.create_child<eng::Control>("PlaceholderScene");
  scene->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  auto* bg = scene->create_child<eng::ColorRect>(eng::Color{0.08f, 0.09f, 0.16f, 1.0f});
  bg->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  auto* title = scene->create_child<eng::Label>("VORNIX", "Title");
  eng::TextStyle style;
  style.size = 56.0f;
  style.weight = eng::FontWeight::BOLD;
  style.color = {1.0f, 0.55f, 0.2f, 1.0f};
  style.outline = 6.0f;
  style.outline_color = {0.0f, 0.0f, 0.0f, 0.7f};
  title->set_style(style);
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_anchors(0.5f, 0.4f, 0.5f, 0.4f);
  title->set_offsets(-220.0f, 0.0f, 220.0f, 80.0f);
  auto* line = scene->create_child<eng::Label>(_i18n->t("play") + " · 💎 ⚡ 🏆", "Subtitle");
  line->set_font_size(24.0f);
  line->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  line->set_anchors(0.0f, 0.52f, 1.0f, 0.52f);
  line->set_offsets(0.0f, 0.0f, 0.0f, 40.0f);
}

}  // namespace vx

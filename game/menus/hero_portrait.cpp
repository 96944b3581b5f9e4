// The menus' plain hero figure.
#include "game/menus/hero_portrait.h"

#include "engine/core/tween.h"
#include "engine/draw/canvas.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace vx {

namespace {

constexpr eng::Vec2 ART_SIZE{120.0f, 150.0f};
constexpr float DRAWN_SCALE = 0.6f;  // the figure as drawn, against its painted box  // the figure's box, its feet at the bottom middle

class PlainHeroFigure final : public HeroPortrait {
public:
  void setup(eng::Color color, bool as_enemy, std::string hero_id) override {
    _color = color;
    _flip = as_enemy ? -1.0f : 1.0f;
    char key[96];
    std::snprintf(key, sizeof key, "hero:plain:%s:%02x%02x%02x", hero_id.c_str(), color.to_sdl().r, color.to_sdl().g,
                  color.to_sdl().b);
    _key = key;
    const eng::Color c = color;
    _paint = [c](eng::Canvas& canvas) { _draw_figure(canvas, c); };
    set_mouse_filter(eng::MouseFilter::IGNORE);
  }

  void play_idle_alt() override {
    ++_alt;
    eng::Tween& t = create_tween();
    t.set_trans(eng::Trans::QUAD).set_ease(eng::Ease::OUT);
    t.tween_method([this](float y) { _hop = y; }, 0.0f, -26.0f, 0.16).bind_to(*this);
    t.set_trans(eng::Trans::BOUNCE).set_ease(eng::Ease::OUT);
    t.tween_method([this](float y) { _hop = y; }, -26.0f, 0.0f, 0.34).bind_to(*this);
  }

  void play_ready() override {
    eng::Tween& t = create_tween();
    t.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
    t.tween_method([this](float s) { _squash = s; }, 0.9f, 1.0f, 0.3).bind_to(*this);
  }

  [[nodiscard]] int idle_alt_count() const override { return _alt; }

protected:
  void process(double dt) override { _time += dt; }

  void draw(eng::Canvas& canvas) override {
    if (_key.empty()) return;
    const float bob = static_cast<float>(std::sin(_time * 2.2)) * 3.0f;
    const float w = ART_SIZE.x * DRAWN_SCALE * _flip, h = ART_SIZE.y * DRAWN_SCALE * _squash;
    canvas.draw_cached(_key, ART_SIZE, _paint, {{-w / 2, -h + _hop + bob}, {w, h}});
  }

private:
  // The figure in its box: a cloak, a body, a head with a visor and a raised sword.
  static void _draw_figure(eng::Canvas& c, eng::Color color) {
    const eng::Color dark = color.darkened(0.45f), light = color.lightened(0.35f);
    const std::array<eng::Vec2, 4> cloak = {{{28, 62}, {92, 62}, {104, 146}, {16, 146}}};
    c.draw_polygon(cloak, dark);
    c.draw_rounded_rect({{36, 56}, {48, 74}}, 14.0f, color);
    c.draw_rounded_rect({{40, 120}, {16, 28}}, 6.0f, dark.darkened(0.3f));
    c.draw_rounded_rect({{64, 120}, {16, 28}}, 6.0f, dark.darkened(0.3f));
    c.draw_circle({60, 38}, 22.0f, {0.96f, 0.82f, 0.68f, 1.0f});
    c.draw_rounded_rect({{38, 14}, {44, 22}}, 10.0f, light);
    c.draw_rect({{46, 34}, {28, 5}}, {0.1f, 0.1f, 0.16f, 1.0f});
    c.draw_line({96, 96}, {112, 18}, {0.88f, 0.9f, 0.96f, 1.0f}, 6.0f);
    c.draw_line({86, 92}, {106, 98}, {0.7f, 0.52f, 0.2f, 1.0f}, 6.0f);
    c.draw_circle({92, 96}, 7.0f, light);
  }

  eng::Color _color = eng::Color::WHITE;
  std::string _key;
  std::function<void(eng::Canvas&)> _paint;
  double _time = 0.0;
  float _flip = 1.0f;
  float _hop = 0.0f;
  float _squash = 1.0f;
  int _alt = 0;
};

}  // namespace

std::unique_ptr<HeroPortrait> make_hero_portrait() { return std::make_unique<PlainHeroFigure>(); }

}  // namespace vx

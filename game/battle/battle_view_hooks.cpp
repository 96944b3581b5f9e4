// The plain figure (pose bookkeeping without drawing) and the screen hooks' neutral defaults.
#include "game/battle/battle_view_hooks.h"

#include <memory>
#include <utility>

namespace vx {

// Tracks the pose a figure would show and supplies awaited screen hooks that finish at once, so
// battle code runs unchanged without drawing. Poses have a rank: VICTORY and DEFEAT block the
// idle, ready, attack and hit plays, while ABILITY blocks only the first two. Calling setup again
// keeps the current pose.
void PlainHeroFigure::setup(BattleColor color, FigureSide side, std::string hero_id) {
  _color = color;
  _side = side;
  _hero_id = hero_id.empty() ? std::string("ray") : std::move(hero_id);
  _tint = BattleColor{};
}

void PlainHeroFigure::set_placement(eng::Vec2 position, float scale) {
  _position = position;
  _scale = scale;
}

void PlainHeroFigure::play_idle_alt() {
  if (_is_final() || _pose == FigurePose::ABILITY) return;
  _pose = FigurePose::IDLE_ALT;
}

void PlainHeroFigure::play_ready() {
  // ATTACK also blocks this one, so getting ready cannot cut a blow short.
  if (_is_final() || _pose == FigurePose::ABILITY || _pose == FigurePose::ATTACK) return;
  _pose = FigurePose::READY;
}

void PlainHeroFigure::play_attack() {
  if (_is_final()) return;
  _pose = FigurePose::ATTACK;
}

void PlainHeroFigure::play_hit() {
  if (_is_final()) return;
  _pose = FigurePose::HIT;
}

HeroFigure* PlainBattleViewFactory::add_figure(eng::Node& parent) {
  // The parent owns the figure; the returned pointer is only borrowed.
  return parent.add_child(std::make_unique<PlainHeroFigure>());
}

eng::Task<> BattleScreenHooks::play_intro(std::string hero_name, std::string foe_text, bool solo_stage) {
  (void)hero_name, (void)foe_text, (void)solo_stage;
  // The co_return makes this a coroutine, so callers can await it like a real intro.
  co_return;
}

eng::Task<> BattleScreenHooks::play_finisher(bool won, HeroFigure& player_figure, HeroFigure& enemy_figure) {
  (void)won, (void)player_figure, (void)enemy_figure;
  co_return;
}

}  // namespace vx

// The plain figure keeps the poses the battle plays on it the way a drawn figure would: the end poses
// stay, an ability cannot be interrupted by a flourish, an attack not by a ready lean.
#include "game/battle/battle_view_hooks.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

void play(PlainHeroFigure& figure, FigurePose pose) {
  switch (pose) {
    case FigurePose::IDLE_ALT: figure.play_idle_alt(); break;
    case FigurePose::READY: figure.play_ready(); break;
    case FigurePose::ATTACK: figure.play_attack(); break;
    case FigurePose::HIT: figure.play_hit(); break;
    case FigurePose::ABILITY: figure.play_ability(); break;
    case FigurePose::VICTORY: figure.play_victory(); break;
    case FigurePose::DEFEAT: figure.play_defeat(); break;
    case FigurePose::IDLE: break;
  }
}

TEST(PlainHeroFigure, PosesRefusedWhereTheFigureWouldRefuseThem) {
  using P = FigurePose;
  struct Case {
    P from, call, expected;
  };
  const Case cases[] = {
      {P::VICTORY, P::ATTACK, P::VICTORY}, {P::DEFEAT, P::HIT, P::DEFEAT},   {P::VICTORY, P::IDLE_ALT, P::VICTORY},
      {P::ABILITY, P::IDLE_ALT, P::ABILITY}, {P::ATTACK, P::READY, P::ATTACK}, {P::ABILITY, P::READY, P::ABILITY},
      {P::DEFEAT, P::VICTORY, P::VICTORY},  {P::VICTORY, P::ABILITY, P::ABILITY}, {P::HIT, P::ATTACK, P::ATTACK},
      {P::READY, P::IDLE_ALT, P::IDLE_ALT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " then " + std::to_string(static_cast<int>(c.call)));
    PlainHeroFigure figure;
    play(figure, c.from);
    play(figure, c.call);
    EXPECT_EQ(figure.pose(), c.expected);
  }
}

TEST(PlainHeroFigure, SetupTakesRayForAnEmptyIdAndResetsTheTint) {
  PlainHeroFigure figure;
  figure.set_tint({1.18, 0.84, 0.84, 1.0});
  figure.setup({0.2, 0.4, 0.6, 1.0}, FigureSide::ENEMY, "");
  EXPECT_EQ(figure.hero_id(), "ray");
  EXPECT_EQ(figure.side(), FigureSide::ENEMY);
  EXPECT_EQ(figure.tint(), BattleColor{});
}

}  // namespace
}  // namespace vx

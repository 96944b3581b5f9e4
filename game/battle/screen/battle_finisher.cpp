// The knock-out show between the end of a duel and its result: both figures glide to the middle, the
// winner strikes, the loser is knocked back and cries, the winner is crowned under confetti, and the
// show fades out 5.1 s after it began. Every wait is followed by the same test: a screen that left the
// scene stops at once, touching nothing more.
#include "game/battle/screen/battle_screen.h"

#include "engine/core/tween.h"
#include "engine/draw/canvas_item.h"
#include "engine/draw/transform_2d.h"
#include "game/battle/screen/screen_tweens.h"

#include <algorithm>
#include <cmath>

namespace vx {

using namespace screen_tweens;

namespace {

// The transform from a figure's coordinates (its parent's) to the screen.
eng::Transform2D figure_space(HeroFigure& figure) {
  // The walk starts at the parent, because a figure's position is given in its parent's space, and
  // skips plain nodes that have no transform. Without a CanvasItem above it the identity is
  // returned, so figure and screen coordinates count as the same.
  for (const eng::Node* n = figure.node().get_parent(); n; n = n->get_parent())
    if (const auto* item = dynamic_cast<const eng::CanvasItem*>(n)) return item->get_global_transform();
  return eng::Transform2D{};
}

eng::Vec2 to_screen(HeroFigure& figure, eng::Vec2 local) { return figure_space(figure).apply(local); }

eng::Vec2 to_figure(HeroFigure& figure, eng::Vec2 screen) {
  const std::optional<eng::Transform2D> inv = figure_space(figure).inverse();
  // A transform without an inverse, such as one scaled to zero, leaves the point as it is.
  return inv ? inv->apply(screen) : screen;
}

float length(eng::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
eng::Vec2 unit(eng::Vec2 v) {
  const float l = length(v);
  // Two figures on the same spot give a zero vector; pointing right then avoids a division by
  // zero.
  return l > 0.0f ? eng::Vec2{v.x / l, v.y / l} : eng::Vec2{1.0f, 0.0f};
}

float figure_scale(HeroFigure& f) {
  // Only the x scale is read, so a figure is taken to be scaled evenly.
  if (const auto* item = dynamic_cast<const eng::CanvasItem*>(&f.node())) return item->get_scale().x;
  return 1.0f;
}

// Moves a figure from where it stands to `to` (its own coordinates), scaling from its scale to `scale`.
void glide(HeroFigure& f, eng::Vec2 to, float scale, double duration, eng::Trans trans, eng::Ease ease) {
  // The tween may outlast the figure, so the callback tests the node before it uses the raw
  // HeroFigure pointer. This relies on the figure object living as long as its node.
  eng::ObjectRef<eng::Node> ref(&f.node());
  HeroFigure* fig = &f;
  // Start and target are fixed here: a glide begins wherever the figure stands now and does not
  // follow a later change of target.
  const eng::Vec2 from = f.position();
  const float from_scale = figure_scale(f);
  f.node()
      .create_tween()
      .tween_method(
          [ref, fig, from, to, from_scale, scale](float t) {
            if (!ref) return;
            fig->set_placement(from + (to - from) * t, from_scale + (scale - from_scale) * t);
          },
          0.0f, 1.0f, duration)
      .set_trans(trans)
      .set_ease(ease);
}


}  // namespace

// The crown rises 320 over the winner (and hops 50 higher) and the tears 300 over the loser; on a screen less tall than
// the show was laid out for, they would stand on the title. The title then moves up into the room
// between the top panel and them, smaller if it must, and stays whole.
void BattleScreen::_make_room_for_crown(eng::Label& ko, eng::Vec2 winner_at, eng::Vec2 loser_at) {
  const float text_h = ko.get_style().size * KO_TEXT_HEIGHT;
  const float room_top = (_top_panel ? _top_panel->get_position().y + _top_panel->get_size().y : 0.0f) + 8.0f;
  // The higher of the crown's top at the peak of its hop and the top of the crying face sets the
  // lower limit for the title.
  const float room_bottom = std::min(winner_at.y - 320.0f - CROWN_HOP, loser_at.y - 300.0f);
  const float centre = ko.get_position().y + ko.get_size().y * 0.5f;
  // A title that already ends above both is left alone.
  if (centre + text_h * 0.5f <= room_bottom) return;
  // The title never grows and never falls below KO_LEAST_SCALE, even when the room is smaller than
  // that or negative.
  const float scale = std::clamp((room_bottom - room_top) / text_h, KO_LEAST_SCALE, 1.0f);
  // Normally the title goes to the middle of the room. If it is still too tall, its top is held at
  // room_top and it runs over below: with room from 100 to 160 and a text 100 high, the middle 130
  // would put the top at 80, so 150 is taken.
  const float to = std::max(room_top + text_h * scale * 0.5f, (room_top + room_bottom) * 0.5f);
  const eng::Vec2 from_pos = ko.get_position();
  // The box keeps its size, so its top is the new centre less half its height.
  const eng::Vec2 to_pos{from_pos.x, to - ko.get_size().y * 0.5f};
  eng::Tween& tw = ko.create_tween();
  tw.tween_vec2(position_of(&ko), from_pos, to_pos, 0.25).set_trans(eng::Trans::QUAD).set_ease(eng::Ease::OUT);
  tw.parallel().tween_method(scale_of(&ko), 1.0f, scale, 0.25).set_trans(eng::Trans::QUAD).set_ease(eng::Ease::OUT);
}

eng::Task<> BattleScreen::play_finisher(bool won, HeroFigure& player_figure, HeroFigure& enemy_figure) {
  return _finisher(won, player_figure, enemy_figure);
}

eng::Task<> BattleScreen::_finisher(bool won, HeroFigure& player_figure, HeroFigure& enemy_figure) {
  // The coroutine can resume after the screen or a figure has been freed. These references turn
  // empty then, and they are tested before the plain references or this are used again.
  eng::ObjectRef<BattleScreen> self(this);
  eng::ObjectRef<eng::Node> player_ref(&player_figure.node());
  eng::ObjectRef<eng::Node> enemy_ref(&enemy_figure.node());
  eng::Clock& clock = _context.clock;
  // self must be tested first: _left_scene is a member and cannot be read once the screen is gone.
  auto stopped = [&] { return !self || _left_scene; };
  auto figures_gone = [&] { return !player_ref || !enemy_ref; };

  // 1. The bars go first, whatever follows.
  _finisher_running = true;
  if (_fever_bar) _fever_bar->hide();
  for (eng::Control* c : {static_cast<eng::Control*>(_timer_track), static_cast<eng::Control*>(_timer_fill),
                          static_cast<eng::Control*>(_timer_label)})
    if (c) c->hide();
  // The show can end here with the bars already hidden. _finisher_running stays true, as nothing
  // in this function sets it back.
  if (!_overlay || figures_gone()) co_return;

  // 2. The group and the board's fade.
  auto* group = _overlay->create_child<eng::Control>("Finisher");
  group->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  group->set_mouse_filter(eng::MouseFilter::IGNORE);
  // The labels and effects hang under this group, so the steps that add to it test this reference
  // after their wait.
  eng::ObjectRef<eng::Control> group_ref(group);
  if (_board_fader) _board_fader(0.12f, 0.5);

  // 3. Both figures to the middle, grown to 1.45.
  HeroFigure& winner = won ? player_figure : enemy_figure;
  // Winner and loser are other names for the two figures; the places below go by side, so the
  // player stands on the left whoever won.
  HeroFigure& loser = won ? enemy_figure : player_figure;
  // On 720 × 1280 the figures meet at x 210 and 510, both at y 589. The points are on the screen
  // and each is converted for its own figure, as the two may have different parents.
  glide(player_figure, to_figure(player_figure, {_vp.x * 0.5f - 150.0f, _vp.y * 0.46f}), 1.45f, 0.7, eng::Trans::QUAD,
        eng::Ease::IN_OUT);
  glide(enemy_figure, to_figure(enemy_figure, {_vp.x * 0.5f + 150.0f, _vp.y * 0.46f}), 1.45f, 0.7, eng::Trans::QUAD,
        eng::Ease::IN_OUT);
  // The wait is as long as the glides, so the positions read next are where the figures came to
  // rest.
  co_await eng::wait(clock, 0.7);
  if (stopped() || figures_gone() || !group_ref) co_return;

  // 4. 0.70 s: the spark between them; the winner steps back.
  eng::Vec2 w = to_screen(winner, winner.position());
  eng::Vec2 l = to_screen(loser, loser.position());
  {
    const eng::Vec2 mid = (w + l) * 0.5f;
    eng::Label* spark = _fx_label(*group, "\xE2\x9A\xA1", 120.0f, {1.0f, 0.85f, 0.3f, 1.0f},
                                  {{mid.x - 80.0f, mid.y - 40.0f - 80.0f}, {160.0f, 160.0f}}, "FinisherSpark");
    // Set before the tween so that the label does not show at full size first; the other labels
    // that pop in do the same.
    spark->set_scale({0.2f, 0.2f});
    eng::Tween& tw = spark->create_tween();
    tw.tween_method(scale_of(spark), 0.2f, 1.3f, 0.25).set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
    // The spark holds for 0.25 s between growing and fading: 0.25 + 0.25 + 0.15 fills the 0.65 s
    // wait below.
    tw.interval(0.25);
    tw.tween_method(opacity_of(spark), 1.0f, 0.0f, 0.15);
    _sfx("special");
    _vibrate(40);
    const eng::Vec2 away = unit(w - l);
    // The step back is 40 along the line away from the loser, from x 210 to 170 in the example
    // above. Passing the current scale keeps the size unchanged. It takes 0.3 s, so it is over
    // before the dash.
    glide(winner, to_figure(winner, w + away * 40.0f), figure_scale(winner), 0.3, eng::Trans::LINEAR, eng::Ease::IN_OUT);
  }
  co_await eng::wait(clock, 0.65);
  if (stopped() || figures_gone() || !group_ref) co_return;

  // 5. 1.35 s: the dash and the flying sword.
  w = to_screen(winner, winner.position());
  l = to_screen(loser, loser.position());
  const eng::Vec2 toward = unit(l - w);
  // The dash stops 110 short of the loser: from x 170 towards 510 it ends at 400.
  glide(winner, to_figure(winner, l - toward * 110.0f), figure_scale(winner), 0.18, eng::Trans::QUAD, eng::Ease::IN);
  eng::Label* sword = _fx_label(*group, "\xF0\x9F\x97\xA1\xEF\xB8\x8F", 210.0f, {1, 1, 1, 1},
                                {{w.x - 130.0f, w.y - 120.0f - 130.0f}, {260.0f, 260.0f}}, "FinisherSword");
  sword->set_rotation(-1.2f);
  {
    eng::Tween& tw = sword->create_tween();
    // The 130 is half the sword's box, so its middle lands on the loser's position. The flight
    // lasts as long as the wait below, so it arrives with the impact.
    tw.tween_vec2(position_of(sword), sword->get_position(), eng::Vec2{l.x - 130.0f, l.y - 130.0f}, 0.3)
        .set_trans(eng::Trans::QUAD)
        .set_ease(eng::Ease::IN);
    // Turns during the flight; the fade after it is a step of its own and begins when the sword
    // has landed.
    tw.parallel().tween_method(rotation_of(sword), -1.2f, 1.6f, 0.3).set_trans(eng::Trans::QUAD).set_ease(eng::Ease::IN);
    tw.tween_method(opacity_of(sword), 1.0f, 0.0f, 0.35);
  }
  co_await eng::wait(clock, 0.3);
  if (stopped() || figures_gone() || !group_ref) co_return;

  // 6. 1.65 s: the impact.
  l = to_screen(loser, loser.position());
  {
    auto* slash = group->create_child<eng::ColorRect>(eng::Color{1.0f, 1.0f, 1.0f, 0.95f}, "FinisherSlash");
    slash->set_mouse_filter(eng::MouseFilter::IGNORE);
    slash->set_position({l.x - 230.0f, l.y - 10.0f});
    slash->set_size({460.0f, 20.0f});
    // The pivot is the middle of the 460 × 20 bar, so it tilts and widens around the loser's
    // position and not from its left end.
    slash->set_pivot_offset({230.0f, 10.0f});
    slash->set_rotation(-0.65f);
    slash->set_scale({0.05f, 1.0f});
    eng::ObjectRef<eng::ColorRect> sref(slash);
    eng::Tween& tw = slash->create_tween();
    tw.tween_method([sref](float x) { if (auto* s = sref.get()) s->set_scale({x, 1.0f}); }, 0.05f, 1.0f, 0.1);
    tw.tween_method(opacity_of(slash), 1.0f, 0.0f, 0.4);
  }
  flash({1.0, 1.0, 1.0, 1.0}, 0.85, 0.4);
  if (_battle) _battle->screen_shake(16.0, 0.45);
  _sfx("damage");
  _sfx("bomb");
  _vibrate(260);
  // Declared outside the block because the title is moved after the next wait, when the label may
  // be gone.
  eng::ObjectRef<eng::Label> ko_ref;
  {
    eng::Label* ko = _fx_label(*group, _t("finisher_ko"), 118.0f, {1.0f, 0.82f, 0.22f, 1.0f},
                               {{0.0f, _vp.y * 0.2f}, {_vp.x, 190.0f}}, "FinisherKo");
    ko_ref = eng::ObjectRef<eng::Label>(ko);
    ko->set_scale({2.6f, 2.6f});
    ko->set_opacity(0.0f);
    eng::Tween& tw = ko->create_tween();
    tw.tween_method(opacity_of(ko), 0.0f, 1.0f, 0.1);
    // Starts with the fade-in and takes 0.3 s, so the title is back at scale 1 before the 0.35 s
    // wait ends and _make_room_for_crown() starts from that scale.
    tw.parallel().tween_method(scale_of(ko), 2.6f, 1.0f, 0.3).set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
    // Each swing starts at the angle where the last one ended, so the title does not jump.
    tw.tween_method(rotation_of(ko), 0.0f, 0.06f, 0.2);
    tw.tween_method(rotation_of(ko), 0.06f, -0.06f, 0.2);
    tw.tween_method(rotation_of(ko), -0.06f, 0.0f, 0.2);
  }
  {
    const eng::Vec2 away = unit(l - to_screen(winner, winner.position()));
    // The loser is pushed 90 further from the winner, from x 510 to 600 in the example, and comes
    // to rest within the wait below.
    glide(loser, to_figure(loser, l + away * 90.0f), figure_scale(loser), 0.25, eng::Trans::LINEAR, eng::Ease::IN_OUT);
    // A figure whose node is not a CanvasItem cannot be turned; it is only pushed back, without
    // the tilt or the tint.
    if (auto* item = dynamic_cast<eng::CanvasItem*>(&loser.node())) {
      eng::ObjectRef<eng::Node> lref(&loser.node());
      // The loser tips away from the blow: positive when pushed to the right, negative to the
      // left.
      const float tip = away.x >= 0.0f ? 1.25f : -1.25f;
      HeroFigure* lf = &loser;
      item->create_tween()
          .tween_method(
              [lref, item, lf, tip](float t) {
                // One test covers both raw pointers, since item is the same node and lf belongs to
                // it.
                if (!lref) return;
                item->set_rotation(tip * t);
                // The tint runs with the tilt and ends at 0.55, 0.55, 0.65: darker and slightly
                // blue. Both take 0.55 s, so they go on after the tears have begun.
                lf->set_tint({1.0 - 0.45 * t, 1.0 - 0.45 * t, 1.0 - 0.35 * t, 1.0});
              },
              0.0f, 1.0f, 0.55)
          .set_trans(eng::Trans::BOUNCE)
          .set_ease(eng::Ease::OUT);
    }
  }
  co_await eng::wait(clock, 0.35);
  if (stopped() || figures_gone() || !group_ref) co_return;

  // 7.-8. 2.00 s: the loser cries.
  l = to_screen(loser, loser.position());
  // Called once the knock-back is over, because the room for the title depends on where both
  // figures ended up.
  if (eng::Label* ko = ko_ref.get()) _make_room_for_crown(*ko, to_screen(winner, winner.position()), l);
  {
    eng::Label* cry = _fx_label(*group, "\xF0\x9F\x98\xAD", 150.0f, {1, 1, 1, 1},
                                {{l.x - 95.0f, l.y - 300.0f}, {190.0f, 190.0f}}, "FinisherCry");
    cry->set_scale({0.1f, 0.1f});
    eng::Tween& tw = cry->create_tween();
    tw.tween_method(scale_of(cry), 0.1f, 1.2f, 0.28).set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
    // The first swing starts upright and the later ones from -0.14, where the one before ended.
    float from = 0.0f;
    for (int i = 0; i < 4; ++i) {
      tw.tween_method(rotation_of(cry), from, 0.14f, 0.2);
      tw.tween_method(rotation_of(cry), 0.14f, -0.14f, 0.2);
      from = -0.14f;
    }
    tw.tween_method(rotation_of(cry), -0.14f, 0.0f, 0.15);
    _vibrate(70);
    for (int i = 0; i < 18; ++i) {
      // The tears fall in six columns 32 apart, from 90 left of the loser to 70 right; i = 6
      // starts again at the first column.
      const eng::Vec2 at{l.x - 90.0f + 32.0f * static_cast<float>(i % 6), l.y - 230.0f};
      eng::Label* tear = _fx_label(*group, "\xF0\x9F\x92\xA7", 40.0f, {1, 1, 1, 1}, {at, {50.0f, 50.0f}}, "Tear");
      // Each tear exists from the start and stays invisible until its own delay has passed.
      tear->set_opacity(0.0f);
      eng::Tween& tt = tear->create_tween();
      // The delays run from 0.15 s to 2.19 s. With 0.06 s to appear and 0.7 s to fall, the last
      // tear is done 2.95 s after this step began, while the group is already fading out.
      tt.interval(0.15 + 0.12 * i);
      tt.tween_method(opacity_of(tear), 0.0f, 1.0f, 0.06);
      tt.tween_vec2(position_of(tear), at, at + eng::Vec2{0.0f, 210.0f}, 0.7).set_trans(eng::Trans::QUAD).set_ease(
          eng::Ease::IN);
      tt.parallel().tween_method(opacity_of(tear), 1.0f, 0.0f, 0.7);
    }
  }
  // 9. The crown and the winner's jumps.
  w = to_screen(winner, winner.position());
  {
    eng::Label* crown = _fx_label(*group, "\xF0\x9F\x91\x91", 130.0f, {1, 1, 1, 1},
                                  {{w.x - 85.0f, w.y - 320.0f}, {170.0f, 170.0f}}, "FinisherCrown");
    crown->set_scale({0.1f, 0.1f});
    // Each hop goes up from this fixed place and back to it, so the hops do not drift.
    const eng::Vec2 at = crown->get_position();
    eng::Tween& tw = crown->create_tween();
    tw.tween_method(scale_of(crown), 0.1f, 1.25f, 0.3).set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
    for (int i = 0; i < 4; ++i) {
      tw.tween_vec2(position_of(crown), at, at - eng::Vec2{0.0f, 50.0f}, 0.18).set_trans(eng::Trans::QUAD).set_ease(
          eng::Ease::OUT);
      tw.tween_vec2(position_of(crown), at - eng::Vec2{0.0f, 50.0f}, at, 0.18).set_trans(eng::Trans::QUAD).set_ease(
          eng::Ease::IN);
    }
    _sfx("reward");
    eng::ObjectRef<eng::Node> wref(&winner.node());
    HeroFigure* wf = &winner;
    // Read once, after the dash has ended, so each jump lands on the same spot. Another glide of
    // the winner started during the jumps would fight with them over the placement.
    const eng::Vec2 stand = winner.position();
    const float s = figure_scale(winner);
    eng::Tween& jump = winner.node().create_tween();
    // Matches the 0.3 s in which the crown grows. Jumps and hops then both take 0.18 s up and 0.18
    // s down, so the crown moves in time with the winner, who rises 60 to its 50.
    jump.interval(0.3);
    for (int i = 0; i < 4; ++i) {
      jump.tween_method([wref, wf, stand, s](float t) { if (wref) wf->set_placement(stand - eng::Vec2{0.0f, 60.0f * t}, s); },
                        0.0f, 1.0f, 0.18)
          .set_trans(eng::Trans::QUAD)
          .set_ease(eng::Ease::OUT);
      jump.tween_method([wref, wf, stand, s](float t) { if (wref) wf->set_placement(stand - eng::Vec2{0.0f, 60.0f * t}, s); },
                        1.0f, 0.0f, 0.18)
          .set_trans(eng::Trans::QUAD)
          .set_ease(eng::Ease::IN);
    }
    (void)_fx_label(*group, "\xF0\x9F\x8E\x89", 110.0f, {1, 1, 1, 1}, {{w.x + 60.0f, w.y - 260.0f}, {140.0f, 140.0f}},
                    "FinisherParty");
  }
  // 10. Confetti, three waves.
  static constexpr std::array<eng::Color, 4> CONFETTI{{{1.0f, 0.82f, 0.22f, 1.0f},
                                                       {0.35f, 0.95f, 0.55f, 1.0f},
                                                       {0.55f, 0.7f, 1.0f, 1.0f},
                                                       {1.0f, 0.45f, 0.65f, 1.0f}}};
  // Three waves of 0.55 s take the show from 2.00 s to 3.65 s.
  for (int k = 0; k < 3; ++k) {
    // The wait at the end of a wave is followed by a test of the screen alone, so figures and
    // group are tested here before they are used again.
    if (figures_gone() || !group_ref) co_return;
    // Read again for each wave, because the winner may be in mid-jump.
    w = to_screen(winner, winner.position());
    // Four bursts, one of each colour, at -120, -40, 40 and 120 from the winner; each wave starts
    // 30 higher than the last.
    for (int c = 0; c < 4; ++c)
      _burst(*group, w + eng::Vec2{-120.0f + 80.0f * static_cast<float>(c), -160.0f - 30.0f * static_cast<float>(k)},
             CONFETTI[static_cast<std::size_t>(c)], 30, 520.0f);
    _sfx("combo");
    _vibrate(25);
    co_await eng::wait(clock, 0.55);
    if (stopped()) co_return;
  }
  // 11. 3.65 s: the show holds.
  co_await eng::wait(clock, 1.1);
  // The figures are not used from here on, so the group alone still has to exist.
  if (stopped() || !group_ref) co_return;
  // 12. 4.75 s: fade out and end at 5.10 s.
  group->create_tween().tween_method(opacity_of(group), 1.0f, 0.0f, 0.35);
  // As long as the fade, so the group is fully transparent before it is removed.
  co_await eng::wait(clock, 0.35);
  if (stopped()) co_return;
  // Freeing the group takes its labels and effects with it. The early returns above do not free
  // it; it then stays under the overlay.
  if (eng::Control* g = group_ref.get()) g->queue_free();
}

}  // namespace vx

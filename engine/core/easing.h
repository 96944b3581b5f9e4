// Easing curves for tweens, with Godot's standard shapes: ease(trans, ease, t) maps progress t in
// [0, 1] to eased progress (0 at 0, 1 at 1; BACK overshoots, BOUNCE bounces).
#pragma once

namespace eng {

enum class Trans { LINEAR, SINE, QUAD, CUBIC, BACK, BOUNCE };
enum class Ease { IN, OUT, IN_OUT, OUT_IN };

// The overshoot of Trans::BACK, as in Penner's equations.
inline constexpr float BACK_OVERSHOOT = 1.70158f;

float ease(Trans trans, Ease ease, float t);

}  // namespace eng

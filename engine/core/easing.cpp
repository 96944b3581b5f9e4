// Penner's easing equations on normalised time, the shapes Godot's tweens use.
#include "engine/core/easing.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Computes eased progress from one set of ease-in curves. ease() clamps the input and picks a
// variant; ease_out() mirrors ease_in(), and the in-out and out-in variants join two half-size
// curves that meet at 0.5. Only the in-out form of BACK has its own formula.
constexpr float PI = 3.14159265358979323846f;

float ease_in(Trans trans, float t) {
  switch (trans) {
    case Trans::LINEAR: return t;
    case Trans::SINE: return 1.0f - std::cos(t * PI * 0.5f);
    case Trans::QUAD: return t * t;
    case Trans::CUBIC: return t * t * t;
    // Dips below zero first: at t = 0.5 this is 0.25 * (1.35079 - 1.70158), about -0.088.
    case Trans::BACK: return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
    case Trans::BOUNCE: break;
  }
  // Bounce in is bounce out played backwards.
  const float u = 1.0f - t;
  float out;
  if (u < 1.0f / 2.75f) {
    out = 7.5625f * u * u;
  } else if (u < 2.0f / 2.75f) {
    const float v = u - 1.5f / 2.75f;
    out = 7.5625f * v * v + 0.75f;
  } else if (u < 2.5f / 2.75f) {
    const float v = u - 2.25f / 2.75f;
    out = 7.5625f * v * v + 0.9375f;
  } else {
    // At t = 0, u is 1 and v is 1/22, so out is 0.015625 + 0.984375 = 1 and the result is 0.
    const float v = u - 2.625f / 2.75f;
    out = 7.5625f * v * v + 0.984375f;
  }
  return 1.0f - out;
}

// QUAD at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
float ease_out(Trans trans, float t) { return 1.0f - ease_in(trans, 1.0f - t); }

float ease_in_out(Trans trans, float t) {
  if (trans == Trans::BACK) {
    // Penner's in-out back uses a larger overshoot than the halves of in and out would.
    const float s = BACK_OVERSHOOT * 1.525f;
    float u = t * 2.0f;
    if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
    u -= 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
  }
  if (t < 0.5f) return 0.5f * ease_in(trans, t * 2.0f);
  return 0.5f + 0.5f * ease_out(trans, t * 2.0f - 1.0f);
}

float ease_out_in(Trans trans, float t) {
  if (t < 0.5f) return 0.5f * ease_out(trans, t * 2.0f);
  return 0.5f + 0.5f * ease_in(trans, t * 2.0f - 1.0f);
}

}  // namespace

float ease(Trans trans, Ease e, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Ease::IN: return ease_in(trans, t);
    case Ease::OUT: return ease_out(trans, t);
    case Ease::IN_OUT: return ease_in_out(trans, t);
    case Ease::OUT_IN: return ease_out_in(trans, t);
  }
  // Reached only if e holds no named Ease value; progress then stays linear.
  return t;
}

}  // namespace eng

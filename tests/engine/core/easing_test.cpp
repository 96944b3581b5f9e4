/*
 * Compares ease() with a table of known curve values, then checks that each listed curve and
 * direction runs from 0 to 1. The comparisons allow 1e-5 for float rounding.
 */
#include "engine/core/easing.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

struct Case {
  const char* name;
  Trans trans;
  Ease ease;
  float t;
  float expected;
};

TEST(Easing, matches_the_standard_curves_at_known_points) {
  // Several rows follow from others. Bounce in is the mirrored out curve: 1 - 0.765625 = 0.234375.
  // Quad out_in at 0.25 is half of quad out at 0.5: 0.75 / 2 = 0.375. Back in_out is the
  // exception: half of back in at 0.5 would be about -0.0438, but the expected dip is deeper, so
  // it cannot be built by halving.
  const Case cases[] = {
      {"linear", Trans::LINEAR, Ease::IN_OUT, 0.25f, 0.25f},
      {"sine in", Trans::SINE, Ease::IN, 0.5f, 0.2928932f},
      {"sine out", Trans::SINE, Ease::OUT, 0.5f, 0.7071068f},
      {"sine in_out", Trans::SINE, Ease::IN_OUT, 0.25f, 0.1464466f},
      {"quad in", Trans::QUAD, Ease::IN, 0.5f, 0.25f},
      {"quad out", Trans::QUAD, Ease::OUT, 0.5f, 0.75f},
      {"quad in_out low", Trans::QUAD, Ease::IN_OUT, 0.25f, 0.125f},
      {"quad in_out high", Trans::QUAD, Ease::IN_OUT, 0.75f, 0.875f},
      {"cubic in", Trans::CUBIC, Ease::IN, 0.5f, 0.125f},
      {"cubic out", Trans::CUBIC, Ease::OUT, 0.5f, 0.875f},
      {"cubic in_out", Trans::CUBIC, Ease::IN_OUT, 0.25f, 0.0625f},
      {"back in dips below zero", Trans::BACK, Ease::IN, 0.5f, -0.0876975f},
      {"back out overshoots", Trans::BACK, Ease::OUT, 0.5f, 1.0876975f},
      {"back in_out", Trans::BACK, Ease::IN_OUT, 0.25f, -0.0996818f},
      {"bounce out", Trans::BOUNCE, Ease::OUT, 0.5f, 0.765625f},
      {"bounce out first arc", Trans::BOUNCE, Ease::OUT, 0.2f, 0.3025f},
      {"bounce in", Trans::BOUNCE, Ease::IN, 0.5f, 0.234375f},
      {"bounce in_out", Trans::BOUNCE, Ease::IN_OUT, 0.75f, 0.8828125f},
      {"quad out_in", Trans::QUAD, Ease::OUT_IN, 0.25f, 0.375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ease(c.trans, c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Easing, every_curve_starts_at_zero_and_ends_at_one) {
  for (Trans trans : {Trans::LINEAR, Trans::SINE, Trans::QUAD, Trans::CUBIC, Trans::BACK, Trans::BOUNCE}) {
    for (Ease e : {Ease::IN, Ease::OUT, Ease::IN_OUT, Ease::OUT_IN}) {
      // The enums have no printable names here, so a failure shows their numeric values as
      // curve/direction.
      SCOPED_TRACE(std::to_string(static_cast<int>(trans)) + "/" + std::to_string(static_cast<int>(e)));
      EXPECT_NEAR(ease(trans, e, 0.0f), 0.0f, 1e-5f);
      EXPECT_NEAR(ease(trans, e, 1.0f), 1.0f, 1e-5f);
    }
  }
}

}  // namespace
}  // namespace eng

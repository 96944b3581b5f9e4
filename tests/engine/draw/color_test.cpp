/*
 * Pins down the colour arithmetic: lightening, darkening, mixing, hex parsing and conversion to
 * SDL bytes. Components are floats where 1.0 is full, and values outside 0..1 are kept until
 * to_sdl() clamps them. The float results go through one tolerant comparison, while the hex cases
 * go through to_sdl() and are compared as exact bytes.
 */
#include "engine/draw/color.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The tolerance absorbs float rounding: 0.22 + 0.78 * 0.45 need not equal the literal 0.571 bit
// for bit.
void expect_color(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(Color, lightened_moves_toward_white_and_keeps_alpha) {
  // Each colour component covers the given share of its distance to 1: 0.2 + 0.8 * 0.5 = 0.6, and
  // a component already at 1 stays there.
  expect_color(Color(0.2f, 0.5f, 1.0f, 0.4f).lightened(0.5f), Color(0.6f, 0.75f, 1.0f, 0.4f));
  expect_color(Color(0.9f, 0.22f, 0.27f).lightened(0.45f), Color(0.945f, 0.571f, 0.5985f));
  expect_color(Color(0.3f, 0.3f, 0.3f).lightened(0.0f), Color(0.3f, 0.3f, 0.3f));
}

TEST(Color, darkened_scales_toward_black_and_keeps_alpha) {
  expect_color(Color(0.2f, 0.5f, 1.0f, 0.4f).darkened(0.5f), Color(0.1f, 0.25f, 0.5f, 0.4f));
  expect_color(Color(0.8f, 0.6f, 0.4f).darkened(1.0f), Color(0.0f, 0.0f, 0.0f));
}

TEST(Color, mix_interpolates_every_component_including_alpha) {
  const Color a(0.0f, 0.2f, 1.0f, 0.0f), b(1.0f, 0.6f, 0.0f, 1.0f);
  expect_color(Color::mix(a, b, 0.0f), a);
  expect_color(Color::mix(a, b, 1.0f), b);
  expect_color(Color::mix(a, b, 0.25f), Color(0.25f, 0.3f, 0.75f, 0.25f));
}

TEST(Color, from_hex_reads_six_and_eight_digits_and_refuses_the_rest) {
  struct Case {
    const char* text;
    bool ok;
    SDL_Color bytes;
  };
  const Case cases[] = {
      {"#ff8000", true, {255, 128, 0, 255}},  {"1a2B3c", true, {26, 43, 60, 255}},
      {"#00000080", true, {0, 0, 0, 128}},    {"#fff", false, {}},
      {"#gg0000", false, {}},                 {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto color = Color::from_hex(c.text);
    // Has to be an ASSERT: a wrongly refused text would otherwise reach the dereference of an
    // empty optional below.
    ASSERT_EQ(color.has_value(), c.ok);
    if (!c.ok) continue;
    const SDL_Color s = color->to_sdl();
    EXPECT_EQ(s.r, c.bytes.r);
    EXPECT_EQ(s.g, c.bytes.g);
    EXPECT_EQ(s.b, c.bytes.b);
    EXPECT_EQ(s.a, c.bytes.a);
  }
}

TEST(Color, to_sdl_clamps_and_rounds) {
  const SDL_Color s = Color(1.5f, -0.2f, 0.5f, 0.999f).to_sdl();
  EXPECT_EQ(s.r, 255);
  EXPECT_EQ(s.g, 0);
  // 0.5 * 255 = 127.5 rounds up to 128; truncation would give 127, and 254 for the alpha of 0.999.
  EXPECT_EQ(s.b, 128);
  EXPECT_EQ(s.a, 255);
}

}  // namespace
}  // namespace eng

// Colours as RGBA floats 0..1 with straight alpha, and their conversion to the renderer's bytes.
#pragma once

#include <SDL2/SDL_pixels.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace eng {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color from_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#rrggbb", "#rrggbbaa", "rrggbb" or "rrggbbaa"; nothing when the text is not one of those.
  [[nodiscard]] static std::optional<Color> from_hex(std::string_view hex);
  // 0xRRGGBB, fully opaque.
  static constexpr Color from_rgb24(std::uint32_t rgb) {
    return from_bytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
  }

  // a + (b - a) * t on every component, alpha included.
  static constexpr Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }

  // Moves r, g, b toward white by the fraction k; alpha stays.
  constexpr Color lightened(float k) const { return {r + (1.0f - r) * k, g + (1.0f - g) * k, b + (1.0f - b) * k, a}; }
  // Scales r, g, b by 1 - k; alpha stays.
  constexpr Color darkened(float k) const { return {r * (1.0f - k), g * (1.0f - k), b * (1.0f - k), a}; }
  constexpr Color with_alpha(float alpha) const { return {r, g, b, alpha}; }

  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;

  // Bytes for SDL, each component clamped to 0..1 and rounded.
  constexpr SDL_Color to_sdl() const { return {_byte(r), _byte(g), _byte(b), _byte(a)}; }

  static const Color WHITE;
  static const Color BLACK;
  static const Color TRANSPARENT;

private:
  static constexpr std::uint8_t _byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
};

inline constexpr Color Color::WHITE{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::BLACK{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::TRANSPARENT{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace eng

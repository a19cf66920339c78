#pragma once
// Colours are straight (not premultiplied) RGBA floats in 0..1, the way artists and the
// game's rich-text tags write them.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;

  // Each channel clamped to 0..1 and rounded to a byte.
  std::uint8_t R8() const { return ToByte(r); }
  std::uint8_t G8() const { return ToByte(g); }
  std::uint8_t B8() const { return ToByte(b); }
  std::uint8_t A8() const { return ToByte(a); }

  // "#RRGGBB", "#RRGGBBAA" or one of the usual colour names ("yellow", "red", ...).
  // Anything else is absent, so a bad tag can be shown as plain text instead.
  static std::optional<Color> Parse(std::string_view text);

 private:
  static std::uint8_t ToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
  }
};

}  // namespace Engine

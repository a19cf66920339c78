/*
 * Turns a colour written as text into a Color: a leading '#' means hex digits, other text is
 * looked up in a fixed table of names, and both routes end in FromBytes.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace Engine {
namespace {

// Gives -1 for a non-digit, which the caller must test before combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The colour names rich text understands, with the values text artists expect from them.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 22> Named{{
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},   {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},   {"grey", 0x808080ff},
    {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff},    {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff},    {"purple", 0x800080ff},  {"red", 0xff0000ff},
    {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},    {"white", 0xffffffff},
    {"yellow", 0xffff00ff},
}};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    std::string_view hex = text.substr(1);
    // Only even lengths pass, so hex[i + 1] below stays inside the text.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour; eight overwrite it.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      int hi = HexDigit(hex[i]);
      int lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for most negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const auto& [name, rgba] : Named) {
    if (name == lower) {
      // Red sits in the top byte and each cast keeps the lowest eight bits: orange, 0xffa500ff,
      // gives 255, 165, 0, 255.
      return FromBytes(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                       static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
    }
  }
  return std::nullopt;
}

}  // namespace Engine

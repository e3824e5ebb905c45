/*
 * Converts colours from and to text. `Color::Parse` takes hexadecimal digits after a '#' or looks
 * up a name, and yields nothing for other input; the writers build their text byte by byte through
 * `HexByte`.
 */
#include "platform/engine/math/color.h"

#include <charconv>
#include <utility>

namespace tresk {
namespace {

// Names match exactly, in lower case.
constexpr std::pair<std::string_view, std::uint32_t> kNamedColors[] = {
    {"black", 0x000000}, {"blue", 0x0000FF},   {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"green", 0x008000}, {"grey", 0x808080},   {"lime", 0x00FF00},   {"magenta", 0xFF00FF},
    {"navy", 0x000080},  {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000},
    {"white", 0xFFFFFF}, {"yellow", 0xFFFF00},
};

std::optional<Color> ParseDigits(std::string_view digits) {
  // Up to four digits are one per channel, more are two: 3, 4, 6 or 8 digits pass, while 5 fail on
  // the remainder and 2 on the count.
  const std::size_t width = digits.size() <= 4 ? 1 : 2;
  const std::size_t count = digits.size() / width;
  if (count < 3 || count > 4 || digits.size() % width != 0) return std::nullopt;
  // Opacity stays 1 when the text has only three channels.
  float channels[] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < count; ++i) {
    const char* first = digits.data() + i * width;
    unsigned value = 0;
    // Parsing stops at the first character that is not a hexadecimal digit, so "1G" ends early and
    // is rejected.
    if (std::from_chars(first, first + width, value, 16).ptr != first + width) return std::nullopt;
    // Dividing by 15 makes "F" a full 1, and "8" equal to "88": 8/15 = 136/255.
    channels[i] = static_cast<float>(value) / (width == 1 ? 15.f : 255.f);
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string HexByte(float channel) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  // Clamped first, then rounded to nearest: 0.5 gives 127.5, hence 128 and "80".
  const auto value = static_cast<unsigned>(std::lround(Clamp01(channel) * 255)) & 0xFF;
  return {kDigits[value / 16], kDigits[value % 16]};
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (text.starts_with('#')) return ParseDigits(text.substr(1));
  for (const auto& [name, rgb] : kNamedColors) {
    if (name == text) return Hex(rgb);
  }
  return std::nullopt;
}

std::string Color::ToHexRgb() const { return HexByte(r) + HexByte(g) + HexByte(b); }

std::string Color::ToHexRgba() const { return ToHexRgb() + HexByte(a); }

}  // namespace tresk

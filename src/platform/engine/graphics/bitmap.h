#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/color.h"

namespace tresk {

/// A picture in memory: premultiplied 0xAARRGGBB pixels, the top row first.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color::Clear());

  /// Reads a PNG or a JPEG; nothing for other, damaged or absurdly large pictures.
  static std::optional<Bitmap> Decode(std::string_view bytes);
  /// Draws an SVG document, stretched to the given size; nothing if it cannot be read.
  static std::optional<Bitmap> FromSvg(std::string_view document, int width, int height);
  std::string EncodePng() const;

  Color At(int x, int y) const;
  void Set(int x, int y, Color color);
  Bitmap Scaled(int newWidth, int newHeight) const;
};

}  // namespace tresk

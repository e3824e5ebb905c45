#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/graphics/sprite.h"
#include "platform/engine/math/color.h"

namespace tresk {

/// Names a glyph of one of the fonts.
enum class GlyphId : std::uint32_t { None = 0xFFFFFFFF };

/// One drawn piece of a text: a letter, an emoji or inline sprite, or a stretch of underline.
struct GlyphQuad {
  /// Bottom left, top left, top right, bottom right, in the text object's space.
  std::array<Vector2, 4> corners;
  /// The y of the line that it stands on.
  float baseline = 0;
  Color color;
  /// Whether `color` replaces the text's colour; the text's opacity applies either way.
  bool ownColor = false;

  GlyphId glyph = GlyphId::None;
  Ref<Sprite> sprite;
  float fontSize = 0;
  /// How far the letter is thickened, as a fraction of the font size.
  float weight = 0;
};

}  // namespace tresk

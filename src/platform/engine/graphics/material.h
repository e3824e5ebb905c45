#pragma once

#include "platform/engine/graphics/sprite.h"
#include "platform/engine/math/color.h"

namespace tresk {

/// A look that graphics can share; a change shows on all of them in the next frame. Materials cost
/// no draw calls. `MakeRef<Material>(*other)` makes a private copy.
struct Material : RefCounted {
  /// Multiplies the graphic's own colour.
  Color color;
  /// From 0, the picture's own colours, to 1, none.
  float greyscale = 0;
  /// From 0 to 1, a silhouette in `flashColor`.
  float flashAmount = 0;
  Color flashColor;
  /// Adds its light to what is behind it, as a glow does.
  bool additive = false;

  /// A repeating picture that multiplies the graphic, read at the mesh's second UV set times
  /// `patternScale`, plus `patternOffset`.
  Ref<Sprite> pattern;
  Vector2 patternScale{1, 1};
  Vector2 patternOffset;

  /// When wider than zero, these replace a text's own outline.
  float outlineWidth = 0;
  Color outlineColor = Color::Black();

  static Ref<Material> Greyscale(float amount = 1) {
    const auto material = MakeRef<Material>();
    material->greyscale = amount;
    return material;
  }
};

}  // namespace tresk

#pragma once

#include <string>

#include "platform/engine/graphics/image.h"
#include "ui/kit/piece.h"
#include "ui/kit/theme.h"

namespace tresk::kit {

/// The kit's short names: "coin" is ui/things/coin, or else ui/icons/coin. A name with a slash is
/// any sprite, and one that is not ASCII is an emoji. Empty for an empty name.
Ref<Sprite> SpriteNamed(std::string_view name);

struct IconOptions {
  /// A short name, as for `SpriteNamed`. Without one nothing shows until a sprite is set.
  std::string sprite;
  float size = 96;
};
/// A coloured picture in a square, in its own proportions.
PieceOf<Image> Icon(Node parent, std::string name, const IconOptions& options = {});

struct GlyphOptions {
  float size = 40;
  Tone tone = Tone::Normal;
};
/// One of the plain symbols in ui/icons, coloured like text.
PieceOf<Image> Glyph(Node parent, std::string name, std::string_view icon,
                     const GlyphOptions& options = {});

/// Any sprite, at its own size until it is given another.
PieceOf<Image> Picture(Node parent, std::string name, std::string_view sprite);
/// At that width, and as tall as the sprite's proportions make it.
PieceOf<Image> Picture(Node parent, std::string name, std::string_view sprite, float width);
/// Covers the whole parent in the picture's proportions, and stops touches.
PieceOf<Image> Backdrop(Node parent, std::string_view sprite = "ui/backdrop");
/// Darkens the whole parent, and stops touches.
PieceOf<Image> Dimmer(Node parent);

struct AvatarParts : Handle<Image> {
  Handle<Image> ring;
};
/// A round portrait in a golden ring. Any sprite may be set; ui/avatars has the stock ones.
Piece<AvatarParts> Avatar(Node parent, std::string name, float size = 96);

/// Slowly turning rays and a glow, behind the pieces that are built after it.
Box Rays(Node parent, float size = 420);
Box Spinner(Node parent, std::string name = "Spinner", float size = 88);

}  // namespace tresk::kit

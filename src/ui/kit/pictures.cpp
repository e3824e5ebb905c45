/*
 * Builds the kit's image pieces, from icons and glyphs to backdrops, avatars and turning effects.
 * Most make a node of fixed size or a full layer, paint a sprite on it and return the node with
 * its image. Short names go through SpriteNamed, while Picture and Backdrop take sprite paths as
 * they are. Pieces painted later on the same parent lie over the earlier ones, so the order of the
 * calls matters.
 */
#include "ui/kit/pictures.h"

#include "platform/engine/canvas/mask.h"
#include "platform/engine/layout/fitters.h"
#include "ui/kit/building.h"
#include "ui/kit/layout.h"
#include "ui/kit/motion.h"

namespace tresk::kit {

using namespace detail;

// The first byte decides on an emoji, since in UTF-8 a character outside ASCII starts at 0x80 or
// above; the cast is needed because a plain char may be signed and would then be negative. Find
// may come back empty, which lets "coin" fall through from ui/things to ui/icons.
Ref<Sprite> SpriteNamed(std::string_view name) {
  if (name.empty()) return nullptr;
  if (static_cast<unsigned char>(name.front()) >= 0x80) return Sprite::Emoji(name);
  if (name.find('/') != std::string_view::npos) return Sprite::Load(name);
  if (auto thing = Sprite::Find("ui/things/" + std::string(name))) return thing;
  return Sprite::Load("ui/icons/" + std::string(name));
}

PieceOf<Image> Icon(Node parent, std::string name, const IconOptions& options) {
  const Node node = MakeFixed(parent, std::move(name), {options.size, options.size});
  // An image without a sprite would be a white square.
  auto& image = Paint(node, "ui/shapes/empty");
  if (!options.sprite.empty()) image.SetSprite(SpriteNamed(options.sprite));
  image.SetPreserveAspect(true);
  return {node, image};
}

PieceOf<Image> Glyph(Node parent, std::string name, std::string_view icon,
                     const GlyphOptions& options) {
  // The full path holds a slash, so SpriteNamed loads it directly and a picture of the same name
  // in ui/things cannot take its place.
  const auto glyph = Icon(parent, std::move(name), {"ui/icons/" + std::string(icon), options.size});
  glyph->color = ColorOf(options.tone, SurfaceOf(parent));
  return glyph;
}

// The sprite's size is read at once, so the name must be one that loads.
PieceOf<Image> Picture(Node parent, std::string name, std::string_view sprite) {
  const Node node = MakeFixed(parent, std::move(name), Sprite::Load(sprite)->Size());
  return {node, Paint(node, sprite)};
}

// A sprite of 200 by 100 at width 50 becomes 50 * 100 / 200 = 25 high. Its own width must not be
// zero.
PieceOf<Image> Picture(Node parent, std::string name, std::string_view sprite, float width) {
  const auto picture = Picture(parent, std::move(name), sprite);
  const Vector2 size = picture.node.Size();
  return picture.Size(width, width * size.y / size.x);
}

// The fitter needs the sprite's width over its height, so the sprite must be there when the
// backdrop is built.
PieceOf<Image> Backdrop(Node parent, std::string_view sprite) {
  const Node node = Layer(parent, "Backdrop");
  auto& image = node.Add<Image>(sprite);
  const Vector2 size = image.GetSprite()->Size();
  node.Add<AspectRatioFitter>(AspectMode::EnvelopeParent, size.x / size.y);
  return {node, image};
}

PieceOf<Image> Dimmer(Node parent) {
  const Node node = Layer(parent, "Dimmer");
  return {node, node.Add<Image>(color::kDim)};
}

Piece<AvatarParts> Avatar(Node parent, std::string name, float size) {
  const Node node = MakeFixed(parent, std::move(name), {size, size});
  // The window is inset by 5% on each side: at size 96 that is 4.8, which leaves a circle 86.4
  // across. The portrait is built inside the window and so is cut by its mask; the ring is on the
  // outer node, uncut and drawn over the portrait's edge.
  const Node window =
      PaintOver(node, "Window", "ui/shapes/circle", Insets::All(size * 0.05f)).GetNode();
  window.Add<Mask>(false);
  auto& portrait = PaintOver(window, "Portrait", "ui/avatars/unknown");
  return {node, {portrait, PaintOver(node, "Ring", "ui/kit/avatar_ring")}};
}

Box Rays(Node parent, float size) {
  const Box box = Area(parent, "Rays", {size, size}).At(anchor::kCenter);
  auto& beams = PaintOver(box, "Beams", "ui/effects/rays");
  beams.color = color::kGold;
  // A quarter turn as they show, so that a screen left alone with them is still.
  Spin(beams.GetNode(), 24, 0.25f);
  PaintOver(box, "Glow", "ui/effects/glow", Insets::All(size * 0.1f)).color = color::kGold;
  return box;
}

Box Spinner(Node parent, std::string name, float size) {
  const Node node = MakeFixed(parent, std::move(name), {size, size});
  auto& dots = PaintOver(node, "Dots", "ui/kit/spinner");
  dots.color = ColorOf(Tone::Gold, SurfaceOf(parent));
  // Only the dots turn, not the returned box, and with no number of turns given they never stop.
  Spin(dots.GetNode(), 1.1f);
  return node;
}

}  // namespace tresk::kit

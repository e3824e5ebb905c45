/*
 * Builds the shared backdrop as a canvas that holds a square of felt with its light, and a shaded
 * band at the top and bottom. The felt's material carries the tile count that the animator reads
 * when it arranges the diamonds. The manager gets the three parts, to switch them together.
 */
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/graphics/image.h"
#include "ui/background/background_animator.h"
#include "ui/background/background_manager.h"
#include "ui/background/rotating_diamond.h"
#include "ui/kit/theme.h"

namespace tresk::ui {
namespace {

// A square that covers the widest window and the tallest.
constexpr Vector2 kFeltSize{1700, 1700};
// The lattice then has 11 * 11 + 10 * 10 = 221 diamonds.
constexpr float kTiles = 11;
constexpr float kShadeHeight = 360;

Template Diamond(Color color) {
  return [color](Node node) {
    node.Add<Image>("ui/effects/diamond", color);
    node.Add<RotatingDiamond>().config = {.minAlpha = 0.03f, .maxAlpha = 0.09f};
  };
}

Node Shade(Node edge, float rotation) {
  const Node shade = edge.AddChild("Shade").Stretch();
  shade.Add<Image>("ui/shapes/fade", kit::color::kDim);
  shade.SetLocalRotation(rotation);
  // The edge, not the shade, is returned, so the manager switches the whole band.
  return edge;
}

}  // namespace

void BuildBackground(Node root) {
  root.Add<Canvas>(Sorting{"Background"}).receivesTouches = false;
  const Node felt = root.AddChild("Felt").Place(anchor::kCenter, {}, kFeltSize);
  auto& image = felt.Add<Image>(kit::color::kFelt);
  image.material = MakeRef<Material>();
  // The animator logs an error unless both axes are equal.
  image.material->patternScale = {kTiles, kTiles};

  auto& animator = felt.Add<BackgroundAnimatorWithPulse>();
  animator.diamondPrefabs = {Diamond(kit::color::kCream), Diamond(kit::color::kOutline)};
  animator.visibleRatio = 0.45f;
  animator.transitionTime = 1;
  animator.avgStayTime = 18;
  // Stays are drawn from 10 to 26 seconds.
  animator.randomDeviation = 8;
  animator.cookie = felt.AddChild("Light").Place(anchor::kCenter, {0, 120}, kFeltSize);
  animator.cookie.Add<Image>("ui/effects/glow", kit::color::kGreen.WithAlpha(0.3f));
  animator.radiusMin = animator.defaultValue = 0.7f;
  animator.radiusMax = 0.9f;
  // One way, so a full swell and shrink takes about 10 seconds.
  animator.singleVariationDuration = 5;

  auto& manager = root.Add<BackgroundManager>();
  manager.background = felt;
  manager.top = Shade(root.AddChild("Top").DockTop(kShadeHeight), 180);
  manager.bottom = Shade(root.AddChild("Bottom").DockBottom(kShadeHeight), 0);
}

}  // namespace tresk::ui

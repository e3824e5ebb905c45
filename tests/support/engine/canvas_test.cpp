/*
 * Places boxes on a canvas and measures pictures of the screen by world position. ShareApartFrom
 * samples an area through ColorAt, which turns each world point into a pixel with the View of that
 * moment. A picture therefore has to be measured while the view still stands as it did when the
 * picture was taken.
 */
#include "support/engine/canvas_test.h"

#include <cmath>
#include <cstdlib>

#include "platform/base/saturate.h"
#include "platform/engine/render/renderer.h"

namespace tresk {

CanvasTest::CanvasTest() : canvas(Node::Create("Canvas")) { canvas.Add<Canvas>(); }

Node CanvasTest::Box(std::string name, Vector2 offset, Vector2 size, Node parent) const {
  return (parent ? parent : canvas).AddChild(std::move(name)).Place(anchor::kCenter, offset, size);
}

void Shot(std::string_view name) {
  if (!WantsShots()) return;
  Renderer::SavePicture(Format("{0}{1}.png", testing::TempDir(), name));
}

bool WantsShots() { return std::getenv("TRESK_SHOTS") != nullptr; }

Color ColorAt(const Bitmap& picture, Vector2 worldPoint) {
  const Vector2 pixel = View::WorldToScreen(worldPoint);
  // The row is flipped: in a picture 1280 high, screen y 0 reads row 1279 and y 1279 reads row 0.
  return picture.At(SaturateToInt(pixel.x), picture.height - 1 - SaturateToInt(pixel.y));
}

float ShareApartFrom(const Bitmap& picture, const Rect& area, Color ground) {
  const auto lightness = [](Color colour) {
    return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
  };
  constexpr int kSide = 20;
  int apart = 0;
  for (int i = 0; i < kSide; ++i) {
    for (int j = 0; j < kSide; ++j) {
      // The half steps put each point in the middle of its cell, off the area's edges: a width of
      // 20 gives x offsets 0.5, 1.5, up to 19.5.
      const Vector2 point{area.x + area.width * (i + 0.5f) / kSide,
                          area.y + area.height * (j + 0.5f) / kSide};
      if (std::abs(lightness(ColorAt(picture, point)) - lightness(ground)) > 0.25f) ++apart;
    }
  }
  return static_cast<float>(apart) / (kSide * kSide);
}

}  // namespace tresk

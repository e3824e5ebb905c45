#include "support/engine/canvas_test.h"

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
  return picture.At(SaturateToInt(pixel.x), picture.height - 1 - SaturateToInt(pixel.y));
}

}  // namespace tresk

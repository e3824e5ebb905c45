#pragma once

#include "platform/engine/animation/property.h"
#include "platform/engine/graphics/graphic.h"
#include "ui/meshes/quad_corners.h"

namespace tresk::ui {

/// An image whose four corners can be moved and coloured one by one. It takes no touches.
class ImageMesh : public Graphic {
 public:
  ImageMesh() { raycastTarget = false; }

  const Ref<Sprite>& MySprite() const { return sprite_; }
  void SetMySprite(Ref<Sprite> sprite) { Reshape(sprite_, std::move(sprite)); }
  const QuadCorners& GetCorners() const { return corners_; }
  /// Ask again for every change.
  QuadCorners& EditCorners() {
    SetVerticesDirty();
    return corners_;
  }

  const Sprite* MainSprite() const override { return sprite_.Get(); }

 protected:
  void OnPopulateMesh(Mesh& mesh) override {
    mesh.AddQuad(GetNode().LocalRect(), kWholeSprite, corners_.bottomLeft.color);
    auto vertex = mesh.vertices.begin();
    for (const QuadCorner& corner : corners_.InOrder()) {
      vertex->position += corner.offset;
      if (corners_.usePerVertexColor) vertex->color = corner.color;
      (vertex++)->uv2 = corner.customData;
    }
  }

 private:
  Ref<Sprite> sprite_;
  QuadCorners corners_;
};

/// What tweens and clips change of an `ImageMesh`, one corner at a time, in the order of a quad's
/// vertices: `tween::To(mesh, image_mesh::kOffset[1], {10, 0}, 0.3f)` leans its top left corner.
namespace image_mesh {

extern const std::array<Property, 4> kOffset;
extern const std::array<Property, 4> kColor;
extern const std::array<Property, 4> kCustomData;

}  // namespace image_mesh
}  // namespace tresk::ui

#pragma once

#include "platform/engine/canvas/sorting.h"
#include "platform/engine/graphics/graphic.h"

namespace tresk {

/// Shows a mesh that other code builds, as a part of its canvas. It takes no touches unless asked.
class MeshGraphic : public Graphic {
 public:
  MeshGraphic() { raycastTarget = false; }

  Ref<Sprite> sprite;

  /// The mesh to change; ask again for every change.
  Mesh& EditMesh() {
    SetVerticesDirty();
    return source_;
  }

  const Sprite* MainSprite() const override { return sprite.Get(); }

 protected:
  void OnPopulateMesh(Mesh& mesh) override { mesh = source_; }

 private:
  Mesh source_;
};

/// Shows such a mesh in the world, sorted among the canvases and the sprite renderers.
class MeshRenderer : public MeshGraphic {
 public:
  Sorting sorting;

  const Sorting* OwnSorting() const override { return &sorting; }
};

}  // namespace tresk

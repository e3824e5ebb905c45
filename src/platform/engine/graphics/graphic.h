#pragma once

#include "platform/engine/canvas/canvas_element.h"
#include "platform/engine/graphics/material.h"
#include "platform/engine/graphics/mesh.h"

namespace tresk {

class Painter;
struct Sorting;

/// Something seen, and touched, on a canvas. A subclass fills a mesh, which is kept until it calls
/// `SetVerticesDirty` or the rectangle changes; colours, materials and movement rebuild nothing.
/// By itself it is an invisible area that takes touches.
class Graphic : public CanvasElement {
 public:
  Graphic() : CanvasElement(Role::Graphic) {}

  Color color;
  /// A second factor of the colour, for a control that shows its state.
  Color tint;
  Ref<Material> material;
  bool raycastTarget = true;
  /// Grows the touchable area on every side.
  float touchMargin = 0;

  void SetVerticesDirty();
  /// Rebuilds the mesh now, if it is out of date.
  void Refresh();
  const Mesh& GetMesh();

  virtual const Sprite* MainSprite() const { return nullptr; }
  /// What it covers, in its object's space, for touches and for masks.
  virtual Rect Area() const { return GetNode().LocalRect(); }
  /// Set for those that stand in the world by themselves, outside canvases, groups and masks.
  virtual const Sorting* OwnSorting() const { return nullptr; }
  virtual void Paint(Painter& painter);

  void OnEnable() override;
  void OnDisable() override;
  void OnRectChanged() override;

 protected:
  /// Fills the empty mesh. Vertex colours are multiplied by `color` when it is drawn.
  virtual void OnPopulateMesh(Mesh& /*mesh*/) {}
  void SetLayoutDirty();
  void CopyLookTo(Graphic& copy) const;

  /// Stores a setting that shapes the mesh; true if that changed it.
  template <class T>
  bool Reshape(T& setting, T value) {
    if (setting == value) return false;
    setting = std::move(value);
    SetVerticesDirty();
    return true;
  }

 private:
  friend class MeshQueue;

  Mesh mesh_;
  Rect meshRect_;
  Rect meshBounds_;
  bool dirty_ = true;
  bool queued_ = false;
};

}  // namespace tresk

#pragma once

#include "platform/engine/canvas/canvas_element.h"

namespace tresk {

/// Cuts the graphics below its object, and their touches, to the object's upright rectangle. It
/// costs nothing: prefer it to `Mask`.
class RectMask : public CanvasElement {
 public:
  explicit RectMask(Insets padding = {}) : CanvasElement(Role::RectMask), padding(padding) {}

  Insets padding;

  void CopyTo(Node copy) const override { copy.GetOrAdd<RectMask>().padding = padding; }
};

/// Cuts the graphics below its object to the shape of the object's own graphic, with soft edges.
/// Where more than four masks overlap, the later ones cut to their rectangles.
class Mask : public CanvasElement {
 public:
  explicit Mask(bool showMaskGraphic = true)
      : CanvasElement(Role::Mask), showMaskGraphic(showMaskGraphic) {}

  bool showMaskGraphic;

  void CopyTo(Node copy) const override { copy.GetOrAdd<Mask>().showMaskGraphic = showMaskGraphic; }
};

}  // namespace tresk

#pragma once

#include "platform/engine/canvas/canvas_element.h"
#include "platform/engine/canvas/sorting.h"
#include "platform/engine/canvas/view.h"

namespace tresk {

class Camera;

/// A `Screen` canvas with no canvas above it sizes its object to fill the screen. A `World` canvas
/// keeps the rectangle that it is given.
enum class CanvasMode { Screen, World };

/// Makes the graphics below it visible, in the order of the tree. A canvas inside another is drawn
/// in its place there, unless it overrides sorting. Disabling it hides all that it holds.
class Canvas : public CanvasElement {
 public:
  explicit Canvas(Sorting sorting = {}, CanvasMode mode = CanvasMode::Screen)
      : CanvasElement(Role::Canvas), sorting(sorting), mode_(mode) {}

  Sorting sorting;
  /// Gives an inner canvas its own `sorting`, and frees it from the masks above it.
  bool overrideSorting = false;
  /// Added to the object's depth.
  float planeDistance = 0;
  /// Whether its graphics take touches; an inner canvas decides for itself.
  bool receivesTouches = true;
  /// When set, the canvas fills that camera's viewport and shows only while it is enabled.
  Handle<Camera> worldCamera;
  Vector2 referenceResolution = kReferenceResolution;

  bool IsRoot() const;
  Handle<Canvas> RootCanvas();
  /// Screen pixels to a unit of the root canvas.
  float ScaleFactor();

  void OnEnable() override { FitScreen(); }
  void Update() override;
  void OnParentChanged() override { FitScreen(); }
  void CopyTo(Node copy) const override;

 private:
  Rect WorldArea() const;
  void FitScreen();

  CanvasMode mode_;
  Rect fittedArea_;
  Vector2 fittedResolution_;
};

}  // namespace tresk

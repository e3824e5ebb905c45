#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::ui {

class SnappedScrollRect;

/// Keeps its object on a point of another rectangle, wherever that is in the tree.
class AnchorToRectTrasform : public Component {
 public:
  Node target;
  /// In fractions of the target, and an offset from there.
  Vector2 attachPivot = anchor::kCenter;
  Vector2 attachPosition;
  /// When set, an object that would leave this rectangle at the bottom or the top goes to the
  /// other side of the target: the point, the offset and its own pivot mirrored up and down.
  Node within;

  void SetPosition();
  /// Whether it stands on the mirrored side, for what points from it to the target.
  bool Flipped() const { return flipped_; }
  void ManualAnchor() { SetPosition(); }

  void LateUpdate() override { SetPosition(); }

 private:
  void Place(bool mirrored);

  bool flipped_ = false;
};

/// Spans its object from the outer edge of `left` to that of `right`, and over the gap between
/// `top` and `bottom`. An axis that lacks one of its two stays as it is.
class AnchoredRectTransform : public Component {
 public:
  Node left;
  Node top;
  Node right;
  Node bottom;

  void ApplySource();

  void OnEnable() override { ApplySource(); }
  void LateUpdate() override { ApplySource(); }
};

/// Stretches between two anchors until that would exceed a size, and from there on is centred.
class MaxSize : public Component {
 public:
  bool applyX = false;
  bool applyY = false;
  Vector2 anchorMin;
  Vector2 anchorMax{1, 1};
  Vector2 maxSize;
  Vector2 maxAnchoredPosition;

  void Apply();

  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }
};

/// On an element of a row: scales it from `max` on the screen's centre line to `min` at the sides.
class ResizeByPosition : public Component {
 public:
  bool isActive = true;
  /// The nearest above, when unset.
  Handle<SnappedScrollRect> scroll;
  /// Farther from the middle of the view than this, it is left alone.
  float distanceMax = 0;
  Vector2 min{1, 1};
  Vector2 max{1, 1};

  void Resize();

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace tresk::ui

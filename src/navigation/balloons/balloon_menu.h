#pragma once

#include <functional>

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// The older balloon, which is no panel: a menu that sits left or right of a point.
class BalloonMenu : public Component {
 public:
  static constexpr int LEFT = 0, RIGHT = 1, UP = 0, DOWN = 1;

  /// `target` is a point of the world.
  void SetPosition(Vector2 target, int preferredHorizontalPosition, int preferredVerticalPosition);
  /// Below or above `clear` (a world rectangle), which the paper leaves uncovered, with the pointer
  /// on the paper's edge towards it, pointing at `target`'s x; it needs the top and bottom rails.
  void SetPositionClearOf(Vector2 target, const Rect& clear, int preferredHorizontalPosition,
                          int preferredVerticalPosition);

  Vector2 positionOffset;
  Node viewport;
  Node leftPointerRail;
  Node rightPointerRail;
  /// Along the top and bottom edges, for `SetPositionClearOf`; optional otherwise.
  Node topPointerRail;
  Node bottomPointerRail;
  Node pointer;

 private:
  struct Placement {
    Vector2 pivot;
    int horizontal;
    int vertical;
    float slide = 0;
  };

  const Node& Rail(int side) const { return side == LEFT ? rightPointerRail : leftPointerRail; }
  Placement Search(Vector2 target, int horizontal, int vertical) const;
  Placement SearchClearOf(Vector2 target, const Rect& clear, int horizontal, int vertical) const;
  Placement Best(int horizontal, int vertical, float leastHeight, bool slides,
                 const std::function<Vector2(int, int)>& pivotAt) const;
};

/// Opens and closes a `BalloonMenu` in place. While it is open the back key closes it.
class BalloonMenuController : public Component {
 public:
  bool Open() const { return open_; }
  void SetOpen(bool open);
  void Toggle() { SetOpen(!open_); }
  void Toggle(Node position);
  void SetPosition();
  void SetPosition(Node position);
  /// Places it again when this frame's updates are over.
  void Reposition() { reposition_ = true; }

  void LateUpdate() override;

  Handle<BalloonMenu> menu;
  Node targetBalloonPosition;
  bool left = false;
  bool up = false;
  bool hasLayout = false;
  /// When set, the paper opens below or above this object (as the target's row), leaving it
  /// uncovered, and the pointer points up or down at the target from the paper's edge.
  Node clearOf;
  Event<> onOpen;
  Event<> onClose;

 private:
  void TakeTheBackKey();

  bool open_ = false;
  bool reposition_ = false;
};

/// Fills its parent with a background in two parts, which meet at the height of the pointer.
class VerticalBalloon : public Component {
 public:
  float Anchor() const { return anchor_; }
  int PaddingTop() const { return paddingTop_; }
  int PaddingBottom() const { return paddingBottom_; }
  void SetAnchor(float anchor) { Change(anchor_, Clamp01(anchor)); }
  void SetPaddingTop(int padding) { Change(paddingTop_, padding); }
  void SetPaddingBottom(int padding) { Change(paddingBottom_, padding); }

  void Awake() override;
  void OnEnable() override { Arrange(); }
  void OnRectChanged() override { Arrange(); }

  Node top;
  Node bottom;

 private:
  template <class T>
  void Change(T& setting, T value) {
    if (std::exchange(setting, value) != value) Arrange();
  }
  void Arrange() const;

  float anchor_ = 0;
  int paddingTop_ = 0;
  int paddingBottom_ = 0;
};

}  // namespace tresk::navigation

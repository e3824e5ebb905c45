#pragma once

#include "foundation/device/orientation.h"
#include "platform/engine/scroll/scroll_rect.h"

namespace tresk::ui {

/// Pins a scroll view, by default to its top, from when it is enabled until it is stopped.
class ScrollHold : public Component {
 public:
  Handle<ScrollRect> scroll;
  Vector2 targetNormalizedPosition{0, 1};
  Vector2 targetVelocity;

  void StopHolding() { scrollHoldRoutine_.Stop(); }

  void OnEnable() override;

 private:
  Routine Hold();

  RoutineHandle scrollHoldRoutine_;
};

/// The same until the player touches the list, or one of its rows.
class ScrollHoldUntilTouch : public ScrollHold, public IDragHandler, public IWheelHandler {
 public:
  void OnInitializePotentialDrag(PointerEvent&) override { StopHolding(); }
  void OnScroll(PointerEvent&) override { StopHolding(); }
};

/// Shifts decorations against the scrolling. Subscribe `OnScroll` to the view's `onValueChanged`.
class ScrollParallax : public Component {
 public:
  struct ParallaxObject {
    Node rectTransform;
    Vector2 referenceAnchorMin;
    Vector2 referenceAnchorMax;
  };

  struct ParallaxLayer {
    void Move(Vector2 scrollPosition) const;

    float speedRatio = 0;
    List<ParallaxObject> objects;
  };

  bool horizontal = false;
  bool vertical = false;
  List<ParallaxLayer> layers;

  void OnScroll(Vector2 scrollPosition);
};

/// A layer of a background that its screen moves by itself.
struct ParallaxLayer {
  Node rectTransform;
  float ratio = 0;
  float DefaultY = 0;
};

/// Stripes the rows below its object whenever it is enabled: every second one shows its image.
class AlternateScroll : public Component {
 public:
  List<Node> ignore;

  void OnEnable() override { StartRoutine(Stripe()); }

 private:
  Routine Stripe();
};

/// Takes a decoration of a page out of the scroll view's clipping. In a `SnappedScroll` it then
/// shows only while that page is the centred one.
class MoveOutsideViewport : public Component {
 public:
  Node reference;

  void Update() override;

 private:
  void OnSnap(int index, Node element);
  void Anchor() const;

  bool setup_ = false;
};

/// A scroll view whose content is never smaller than its view, so that a few rows can be centred.
class CenteredScrollRect : public ScrollRect {
 public:
  void LateUpdate() override;
};

/// On a row of a scroll view's content, whose few pieces stand in its middle: while the view's edge
/// cuts the row, they stand in the middle of the part in sight, as far as the row's own ends, so
/// that a label is not cut where there is room to show it whole.
class KeepInSight : public Component {
 public:
  /// The nearest above when empty.
  Handle<ScrollRect> scroll;

  void OnEnable() override;
  void OnDisable() override { moved_.Cancel(); }
  void CopyTo(Node copy) const override { copy.GetOrAdd<KeepInSight>().scroll = scroll; }

 private:
  void Place();

  Subscription moved_;
};

/// Gives a scroll view the size that its content would like, within limits.
class ScrollableContentSizeFitter : public Component {
 public:
  /// A negative limit stands for the present size.
  Vector2 minSize{-1, -1};
  Vector2 maxSize{-1, -1};
  Vector2 offset;
  Node sizeDriver;

  void LateUpdate() override;
};

/// Remembers where the scroll view on its object was last left, and goes back there after a turn
/// of the screen.
class KeepScrollPositionOnRotation : public Component, public IDragHandler {
 public:
  bool CanMove() const;
  void SaveCurrentPosition();
  void OnOrientationChanged(const OrientationChangedEventArgs& e);

  void OnEnable() override;
  void OnEndDrag(PointerEvent&) override { SaveCurrentPosition(); }

 private:
  ScrollRect& Scroll() const { return *GetNode().Get<ScrollRect>(); }

  Vector2 currentPosition_{1, 1};
  bool canMove_ = false;
};

}  // namespace tresk::ui

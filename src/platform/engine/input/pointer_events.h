#pragma once

#include <vector>

#include "platform/engine/scene/node.h"

namespace tresk {

/// One touch, from the press to the release. Positions are in screen pixels.
struct PointerEvent {
  Vector2 position;
  /// Since the last event.
  Vector2 delta;
  Vector2 pressPosition;
  /// Where the pointer went on its way to `position` since the last event, in order, when a frame
  /// took several of its moves as one; a drag that follows the finger's path goes through them.
  std::vector<Vector2> passed;
  /// In notches; only for the wheel.
  Vector2 scrollDelta;
  /// The topmost object under the pointer now, and at the press.
  Node hit;
  Node pressHit;
  /// The object that gets the drag. A drag handler may name another, which then takes over.
  Node pointerDrag;
  bool dragging = false;
  /// Cleared when the drag should begin with the very first movement.
  bool useDragThreshold = true;
  /// Cleared when the release should not count as a click.
  bool eligibleForClick = true;

  Vector2 WorldPosition() const;
  Vector2 PositionIn(const Node& node) const { return node.WorldToLocal(WorldPosition()); }
  /// The axis along which the pointer has moved more since the press: 0 is x, 1 is y.
  int MainAxis() const;
};

// A component hears of the pointer by implementing these. An event goes to the nearest object, from
// the one that was hit upwards, with an enabled handler of its kind, and to all of them there.

/// `OnPointerUp` follows every `OnPointerDown`: at the release, or when another object's drag
/// begins.
class IPressHandler {
 public:
  virtual ~IPressHandler() = default;
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
};

/// A click is a press and a release on the same object.
class IClickHandler {
 public:
  virtual ~IClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// The pointer is a finger, so it is over something only while it is down. Unlike the other events,
/// these reach every ancestor of the object that was hit.
class IHoverHandler {
 public:
  virtual ~IHoverHandler() = default;
  virtual void OnPointerEnter(PointerEvent&) {}
  virtual void OnPointerExit(PointerEvent&) {}
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  /// At the press, before it is known whether a drag will follow, or whose: every ancestor hears.
  virtual void OnInitializePotentialDrag(PointerEvent&) {}
  /// When a handler answers false, its object leaves the drag to an ancestor that wants it, if any.
  virtual bool WantsDrag(const PointerEvent&) const { return true; }
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
};

class IWheelHandler {
 public:
  virtual ~IWheelHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};

/// The object that a click on `hit` would go to, or empty.
Node FindClickTarget(Node hit);

}  // namespace tresk

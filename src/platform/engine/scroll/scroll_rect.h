#pragma once

#include "platform/base/event.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"

namespace tresk {

class Scrollbar;

/// Lets the player drag, fling and wheel a large `content` behind a `viewport`. A drag across its
/// axis goes to an enclosing scroll view, if there is one. It neither masks nor takes touches by
/// itself: give the viewport a `RectMask` and a `Graphic`.
class ScrollRect : public Component, public IDragHandler, public IWheelHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  /// Below the viewport.
  Node content;
  /// The scroll view's own object when empty.
  Node viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Roughly the seconds that the content takes to spring back.
  float elasticity = 0.1f;
  bool inertia = true;
  /// The share of its speed that a fling has left after a second.
  float decelerationRate = 0.135f;
  /// Canvas units for each notch of the wheel.
  float scrollSensitivity = 110;
  /// Of the content, in canvas units a second.
  Vector2 velocity;
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  /// With the normalized position, late in each frame in which the content moved or was resized.
  Event<Vector2> onValueChanged;

  Node Viewport() const { return viewport ? viewport : GetNode(); }
  /// Both in the viewport's space. Content that is smaller counts as being as large as the view.
  Rect ViewBounds() const { return Viewport().LocalRect(); }
  Rect ContentBounds() const;

  /// (0, 0) shows the content's bottom left corner and (1, 1) its top right.
  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  void SetNormalizedPosition(int axis, float position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }

  bool IsDragging() const { return dragging_; }
  void StopMovement();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override { return Scrolls(event.MainAxis()); }
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

 protected:
  bool Scrolls(int axis) const { return axis == 0 ? horizontal : vertical; }
  /// While code moves the content, as a snap does, the content neither glides nor springs back.
  virtual bool IsMovedByCode() const { return false; }
  /// Still following a turn of the wheel.
  bool IsWheeling() const { return wheelLeft_ != Vector2{}; }

 private:
  /// The move that would bring the content back within its limits, after it moved by `move`.
  Vector2 Overshoot(Vector2 move = {}) const;
  void MoveBy(Vector2 move);
  void Glide(float seconds);
  void Wheel(float seconds);
  void Report();

  bool dragging_ = false;
  Vector2 lastPointer_;
  Vector2 dragged_;  // in this frame
  Vector2 slack_;    // how far the finger has gone beyond what the content followed
  Vector2 wheelLeft_;
  Rect reportedView_;
  Rect reportedContent_;
};

}  // namespace tresk

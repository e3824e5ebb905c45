/*
 * Moves a content object within a viewport by drag, fling, wheel and scrollbar. A drag moves it at
 * once, while speed and wheel steps are stored and spent in LateUpdate, which then reports changed
 * bounds to the scrollbars and listeners. The limits come from Overshoot, which measures
 * ContentBounds against the view.
 */
#include "platform/engine/scroll/scroll_rect.h"

#include "platform/base/clock.h"
#include "platform/engine/layout/layout.h"
#include "platform/engine/scroll/scrollbar.h"

namespace tresk {
namespace {

constexpr float kRestSpeed = 4;
constexpr float kRestDistance = 0.05f;
// How quickly the measured speed follows the finger, and the content follows the wheel; per second.
constexpr float kSpeedTracking = 20;
constexpr float kWheelTracking = 18;

// How far the content follows a pull beyond its limit: ever less, and never a whole view.
float Stretch(float pull, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 400, a pull of 400 moves the content by about 142.
  return std::copysign(viewSize * (1 - 1 / (std::abs(pull) * 0.55f / viewSize + 1)), pull);
}

}  // namespace

// Through the local matrices, which stay usable while a panel above is scaled to nothing.
Rect ScrollRect::ContentBounds() const {
  const Node view = Viewport();
  if (!content) return view.LocalRect();
  Affine toView;
  for (Node node = content; node && node != view; node = node.Parent()) {
    toView = node.LocalMatrix() * toView;
  }
  const Rect bounds = toView.Bounds(content.LocalRect());
  // Content smaller than the view counts as filling it, with the missing part shared out by its
  // pivot. At a height of 300 in a view of 400 with the pivot on top, all 100 are added below, so
  // the content rests at the top.
  const Vector2 lacking = Max(view.Size() - bounds.Size(), {});
  const Vector2 min = bounds.Min() - lacking * content.Pivot();
  return Rect::FromMinMax(min, min + bounds.Size() + lacking);
}

Vector2 ScrollRect::NormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  Vector2 position;
  for (const int axis : {0, 1}) {
    const float hidden = (bounds.Size() - view.Size())[axis];
    const float passed = (view.Min() - bounds.Min())[axis];
    // With 600 hidden and 150 of it passed, this is 0.25. It is not clamped: content pulled beyond
    // its limit gives less than 0 or more than 1.
    position[axis] = hidden > kRestDistance ? passed / hidden : passed > kRestDistance ? 1 : 0;
  }
  return position;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  for (const int axis : {0, 1}) SetNormalizedPosition(axis, position[axis]);
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
  if (!content) return;
  Layout::Flush();
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  Vector2 move;
  move[axis] = (view.Min() - (bounds.Size() - view.Size()) * position - bounds.Min())[axis];
  content.SetAnchoredPosition(content.AnchoredPosition() + move);
  // Speed or wheel travel left on this axis would carry the content away from the position just
  // set.
  velocity[axis] = wheelLeft_[axis] = 0;
}

void ScrollRect::StopMovement() { velocity = wheelLeft_ = {}; }

void ScrollRect::OnEnable() {
  if (horizontalScrollbar) {
    horizontalScrollbar->onValueChanged.Subscribe(this,
                                                  &ScrollRect::SetHorizontalNormalizedPosition);
  }
  if (verticalScrollbar) {
    verticalScrollbar->onValueChanged.Subscribe(this, &ScrollRect::SetVerticalNormalizedPosition);
  }
}

void ScrollRect::OnDisable() {
  for (const auto& bar : {horizontalScrollbar, verticalScrollbar}) {
    if (bar) bar->onValueChanged.Unsubscribe(this);
  }
  dragging_ = false;
  StopMovement();
}

void ScrollRect::LateUpdate() {
  const float seconds = Clock::UnscaledDeltaTime();
  if (!content || seconds <= 0) return;
  if (!dragging_) {
    Wheel(seconds);
    // Any speed gathered meanwhile would carry the content on once the code lets go.
    if (IsMovedByCode()) {
      velocity = {};
    } else {
      Glide(seconds);
    }
  } else if (inertia) {
    // The speed covers a share of the way to the frame's measured speed: from rest, 10 units in
    // 1/60 s are 600 per second, of which a third is taken on. The travel is used up here, so a
    // finger that pauses lets the speed die down and its release does not fling.
    velocity = Lerp(velocity, std::exchange(dragged_, {}) / seconds, seconds * kSpeedTracking);
  }
  Report();
}

// A press that catches a fling only stops it; it does not also tap the row that it lands on.
void ScrollRect::OnInitializePotentialDrag(PointerEvent& event) {
  constexpr float kFlingSpeed = 400;
  if (velocity.Magnitude() > kFlingSpeed) event.eligibleForClick = false;
  StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEvent& event) {
  if (!content || !IsActiveAndEnabled()) return;
  dragging_ = true;
  dragged_ = slack_ = {};
  PointerEvent before = event;
  // Starts from where the pointer was before this event, so the first OnDrag includes the travel
  // that began the drag.
  before.position -= event.delta;
  lastPointer_ = before.PositionIn(Viewport());
}

// Works in steps, so that code may move the content under the finger, as a list does that grows.
void ScrollRect::OnDrag(PointerEvent& event) {
  if (!dragging_ || !content) return;
  const Vector2 pointer = event.PositionIn(Viewport());
  const Vector2 wanted = pointer - std::exchange(lastPointer_, pointer) + slack_;
  const Vector2 pull = -Overshoot(wanted);
  Vector2 move = wanted - pull;
  if (movementType == MovementType::Elastic) {
    for (const int axis : {0, 1}) move[axis] += Stretch(pull[axis], ViewBounds().Size()[axis]);
  }
  // What the finger has travelled and the content has not is carried into the next step, so the
  // stretch is worked out from the whole pull. In a view of 400, a pull of 400 from the limit
  // moves 142 and leaves 258; with the finger still, the next step finds the same pull of 400 and
  // moves nothing.
  slack_ = wanted - move;
  const Vector2 before = content.AnchoredPosition();
  MoveBy(move);
  // Measured on the content rather than the finger, so a fling goes on at the speed that was seen.
  dragged_ += content.AnchoredPosition() - before;
}

void ScrollRect::OnEndDrag(PointerEvent&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEvent& event) {
  Vector2 notches = event.scrollDelta;
  if (!vertical && std::abs(notches.y) > std::abs(notches.x)) {
    // Most wheels only turn one way: that serves a row too, unless a column around it wants it.
    const Node parent = GetNode().Parent();
    const auto outer = parent ? parent.GetInParent<ScrollRect>() : nullptr;
    if (outer && outer->vertical && outer->IsActiveAndEnabled()) return outer->OnScroll(event);
    notches = {-notches.y, 0};
  }
  velocity = {};
  wheelLeft_ -= notches * scrollSensitivity;
}

Vector2 ScrollRect::Overshoot(Vector2 move) const {
  Vector2 back;
  if (movementType == MovementType::Unrestricted) return back;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    const float lowGap = (bounds.Min() + move - view.Min())[axis];
    const float highGap = (view.Max() - bounds.Max() - move)[axis];
    // The correction that brings the content back to its limit. In a view from 0 to 400, content
    // that would start at 20 gives -20. Both gaps cannot be open at once, because the bounds are
    // at least as large as the view.
    back[axis] = lowGap > 0 ? -lowGap : std::max(highGap, 0.f);
  }
  return back;
}

void ScrollRect::MoveBy(Vector2 move) {
  move = {horizontal ? move.x : 0, vertical ? move.y : 0};
  if (move != Vector2{}) content.SetAnchoredPosition(content.AnchoredPosition() + move);
}

void ScrollRect::Glide(float seconds) {
  const Vector2 back = Overshoot();
  Vector2 move;
  for (const int axis : {0, 1}) {
    float& speed = velocity[axis];
    if (movementType == MovementType::Elastic && back[axis] != 0) {
      move[axis] = SmoothDamp(0, back[axis], speed, elasticity, seconds);
      // The spring goes on until it is within 1 unit and slow enough; then the rest is covered in
      // one step, because it would otherwise creep for many frames. With an elasticity of 0.1,
      // slow enough means 10 units a second.
      if (std::abs(back[axis] - move[axis]) > 1 || std::abs(speed) > 1 / elasticity) continue;
      move[axis] = std::abs(back[axis]) > kRestDistance ? back[axis] : 0;
      speed = 0;
    } else {
      // The power makes the slowing independent of the frame rate: two frames of half a second
      // leave the same speed as one of a whole second.
      speed *= inertia && Scrolls(axis) ? std::pow(decelerationRate, seconds) : 0;
      if (std::abs(speed) < kRestSpeed) speed = 0;
      move[axis] = speed * seconds;
    }
  }
  if (movementType == MovementType::Clamped) {
    // Cuts the move to end on the limit: with 5 units left, a move of 12 gets -7 added and the
    // speed on that axis is dropped.
    const Vector2 limit = Overshoot(move);
    move += limit;
    velocity = {limit.x == 0 ? velocity.x : 0, limit.y == 0 ? velocity.y : 0};
  }
  MoveBy(move);
}

void ScrollRect::Wheel(float seconds) {
  if (!IsWheeling()) return;
  // Drops the part of the wheel travel that would lead beyond the limit.
  wheelLeft_ += Overshoot(wheelLeft_);
  // At 1/60 s, about 26% of what is left is covered in a frame; below 1 unit all of it goes at
  // once, so that the travel comes to an end.
  const float share = wheelLeft_.Magnitude() < 1 ? 1 : 1 - std::exp(-kWheelTracking * seconds);
  MoveBy(wheelLeft_ * share);
  wheelLeft_ *= 1 - share;
}

void ScrollRect::Report() {
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  if (view == reportedView_ && bounds == reportedContent_) return;
  reportedView_ = view;
  reportedContent_ = bounds;

  const Vector2 position = NormalizedPosition();
  for (const int axis : {0, 1}) {
    const auto& bar = axis == 0 ? horizontalScrollbar : verticalScrollbar;
    if (!bar) continue;
    bar->SetSize(bounds.Size()[axis] > 0 ? view.Size()[axis] / bounds.Size()[axis] : 1);
    // A notification would come back as SetNormalizedPosition and stop the very movement being
    // reported.
    bar->SetValueWithoutNotify(position[axis]);
  }
  onValueChanged.Raise(position);
}

}  // namespace tresk

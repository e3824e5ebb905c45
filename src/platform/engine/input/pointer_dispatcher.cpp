/*
 * Finds the objects that a touch concerns and calls their handlers. `Press` picks the targets for
 * press, click and drag, `Move` updates the hover and starts or continues a drag, and `Release`
 * ends what is still open. One `event_` serves the whole touch, so what a handler writes into it,
 * such as another `pointerDrag`, steers the steps that follow. The wheel stands apart, with an
 * event of its own.
 */
#include "platform/engine/input/pointer_dispatcher.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/input/keyboard_focus.h"
#include "platform/engine/scene/component.h"

namespace tresk {
namespace {

// Returns a list of its own, so handlers that add or remove components while being called do not
// disturb the loop in `Send`.
template <class Handler>
std::vector<Ref<Handler>> HandlersOn(const Node& node) {
  std::vector<Ref<Handler>> handlers;
  if (!node) return handlers;
  for (const Ref<Component>& component : node.ComponentsView()) {
    if (component->IsActiveAndEnabled() && component.Is<Handler>()) {
      handlers.push_back(component.As<Handler>());
    }
  }
  return handlers;
}

template <class Handler>
Node Nearest(Node node) {
  while (node && HandlersOn<Handler>(node).empty()) node = node.Parent();
  return node;
}

// Runs from the nearest such object up to the root, and the hit object itself may be the first.
template <class Handler>
std::vector<Node> AllAbove(const Node& hit) {
  std::vector<Node> nodes;
  for (Node node = Nearest<Handler>(hit); node; node = Nearest<Handler>(node.Parent())) {
    nodes.push_back(node);
  }
  return nodes;
}

template <class Handler>
void Send(const Node& node, void (Handler::*method)(PointerEvent&), PointerEvent& event) {
  for (const Ref<Handler>& handler : HandlersOn<Handler>(node)) {
    if (Handle(handler)) RunCallback([&] { (*handler.*method)(event); });
  }
}

// One handler that answers false is enough to refuse for the whole object.
bool WantsDrag(const Node& node, const PointerEvent& event) {
  return std::ranges::all_of(HandlersOn<IDragHandler>(node),
                             [&](const auto& handler) { return handler->WantsDrag(event); });
}

}  // namespace

Vector2 PointerEvent::WorldPosition() const { return View::ScreenToWorld(position); }

int PointerEvent::MainAxis() const {
  const Vector2 moved = position - pressPosition;
  // A tie goes to y, so a pointer that has not moved gives 1.
  return std::abs(moved.x) > std::abs(moved.y) ? 0 : 1;
}

Node FindClickTarget(Node hit) { return Nearest<IClickHandler>(std::move(hit)); }

void PointerDispatcher::Press(Vector2 position) {
  const Node hit = HitTest(position);
  // A fresh event, so that flags which handlers cleared during the last touch do not carry over.
  event_ = {.position = position, .pressPosition = position, .hit = hit, .pressHit = hit};
  event_.pointerDrag = Nearest<IDragHandler>(hit);
  pressed_ = Nearest<IPressHandler>(hit);
  clickTarget_ = FindClickTarget(hit);

  // Comes before `OnPointerDown`, so that a handler which takes the keys at this press does not
  // lose them to the same press.
  RunCallback([&] { KeyboardFocus::OnPress(hit); });
  Hover(hit);
  Send(pressed_, &IPressHandler::OnPointerDown, event_);
  for (const Node& node : AllAbove<IDragHandler>(hit)) {
    Send(node, &IDragHandler::OnInitializePotentialDrag, event_);
  }
}

void PointerDispatcher::Move(Vector2 position, const std::vector<Vector2>& passed) {
  // The same position with a `passed` that is not empty means that the pointer went away and came
  // back, which may still begin a drag.
  if (position == event_.position && passed.empty()) return;
  event_.passed = passed;
  event_.delta = position - std::exchange(event_.position, position);
  event_.hit = HitTest(position);
  Hover(event_.hit);
  if (!event_.dragging && event_.pointerDrag && HasLeftThreshold()) BeginDrag();
  if (event_.dragging) Drag();
}

void PointerDispatcher::Release(bool cancelled) {
  event_.delta = {};
  event_.passed.clear();
  event_.hit = HitTest(event_.position);
  // Compares the click targets, not the hit objects, so pressing a button's label and releasing on
  // its edge is a click. Decided before any handler runs.
  const bool onTarget = !cancelled && FindClickTarget(event_.hit) == clickTarget_;
  EndPress();
  if (onTarget && event_.eligibleForClick) {
    Send(clickTarget_, &IClickHandler::OnPointerClick, event_);
  }
  if (event_.dragging) Send(event_.pointerDrag, &IDragHandler::OnEndDrag, event_);
  Hover({});
}

void PointerDispatcher::Scroll(Vector2 position, Vector2 notches) {
  PointerEvent event{.position = position, .scrollDelta = notches, .hit = HitTest(position)};
  Send(Nearest<IWheelHandler>(event.hit), &IWheelHandler::OnScroll, event);
}

void PointerDispatcher::Hover(const Node& hit) {
  // From one child to its sibling, the first hears an exit and the second an enter; their parent
  // is in both lists and hears nothing.
  const std::vector<Node> before = std::exchange(hovered_, AllAbove<IHoverHandler>(hit));
  for (const Node& node : before) {
    if (std::ranges::count(hovered_, node) == 0) Send(node, &IHoverHandler::OnPointerExit, event_);
  }
  for (const Node& node : hovered_) {
    if (std::ranges::count(before, node) == 0) Send(node, &IHoverHandler::OnPointerEnter, event_);
  }
}

void PointerDispatcher::EndPress() {
  // Emptied as it is sent, so a press that a drag has ended gets no second `OnPointerUp` at the
  // release.
  Send(std::exchange(pressed_, {}), &IPressHandler::OnPointerUp, event_);
}

bool PointerDispatcher::HasLeftThreshold() const {
  if (!event_.useDragThreshold) return true;
  // Also where it went and came back from, in a frame that took its moves together.
  const float threshold = kDragThreshold * View::PixelsPerUnit();
  const auto beyond = [&](Vector2 point) {
    return Distance(point, event_.pressPosition) >= threshold;
  };
  return beyond(event_.position) || std::ranges::any_of(event_.passed, beyond);
}

void PointerDispatcher::BeginDrag() {
  // The nearest object that wants the drag gets it; when none does, it stays with the first.
  for (const Node& node : AllAbove<IDragHandler>(event_.pointerDrag)) {
    if (!WantsDrag(node, event_)) continue;
    event_.pointerDrag = node;
    break;
  }
  event_.dragging = true;
  // A copy, because `OnBeginDrag` may put another object into the event, and the comparison below
  // must notice.
  const Node dragged = event_.pointerDrag;
  if (clickTarget_ != dragged) event_.eligibleForClick = false;
  if (pressed_ != dragged) EndPress();
  Send(dragged, &IDragHandler::OnBeginDrag, event_);
  if (event_.pointerDrag != dragged) Send(event_.pointerDrag, &IDragHandler::OnBeginDrag, event_);
}

void PointerDispatcher::Drag() {
  const Node dragged = event_.pointerDrag;
  Send(dragged, &IDragHandler::OnDrag, event_);
  // After a change of hands the new object gets only `OnBeginDrag` now; its first `OnDrag` comes
  // with the next move.
  if (event_.pointerDrag == dragged) return;
  Send(dragged, &IDragHandler::OnEndDrag, event_);
  Send(event_.pointerDrag, &IDragHandler::OnBeginDrag, event_);
}

}  // namespace tresk

/*
 * Works out the normalized scroll position that brings a node to a chosen place in the view, then
 * goes there at once or over several frames. The target is measured once at the start, so a later
 * change of layout does not alter the destination. Every move goes through one helper that also
 * raises the view's change event. The animated forms wrap a routine in a promise.
 */
#include "ui/scroll/scroll_rect_extensions.h"

#include "foundation/async/promise_coroutine.h"
#include "platform/base/clock.h"

namespace tresk::ui {
namespace {

// Raises the event with the position read back from the view, so listeners get both axes and what
// the view really took.
void MoveTo(ScrollRect& scrollRect, int axis, float position) {
  scrollRect.SetNormalizedPosition(axis, position);
  scrollRect.onValueChanged.Raise(scrollRect.NormalizedPosition());
}

}  // namespace

Rect ScrollRectExtensions::TransformBoundsTo(const Node& source, const Node& target) {
  if (!source) return {};
  // Goes from the source's space to the world and from there into the target's.
  return (target.WorldMatrix().Inverse() * source.WorldMatrix()).Bounds(source.LocalRect());
}

float ScrollRectExtensions::GetDestinationNormalizedPosition(const ScrollRect& scrollRect,
                                                             const Node& target, int axis,
                                                             float centerToNormalizedPosition) {
  const Node view = scrollRect.Viewport();
  const Node content = scrollRect.content ? scrollRect.content : view;
  // Taken from the content's lower left corner, so the result does not depend on where its pivot
  // lies.
  const float center =
      (TransformBoundsTo(target, content).Center() - content.LocalRect().Min())[axis];
  // The range is the part of the content that the view cannot show. For content of 1000, a view of
  // 400 and a target centred at 500, a place of 0.5 gives (500 - 200) / 600 = 0.5.
  return InverseLerp(0, (content.Size() - view.Size())[axis],
                     center - view.Size()[axis] * centerToNormalizedPosition);
}

void ScrollRectExtensions::CenterTo(ScrollRect& scrollRect, const Node& target, int axis,
                                    float centerToNormalizedPosition) {
  MoveTo(scrollRect, axis,
         GetDestinationNormalizedPosition(scrollRect, target, axis, centerToNormalizedPosition));
}

Promise<> ScrollRectExtensions::CenterToAnimatedTime(ScrollRect& scrollRect, const Node& target,
                                                     int axis, float time, Handle<Component> runner,
                                                     float centerToNormalizedPosition,
                                                     AnimationCurve ac) {
  const float from = scrollRect.NormalizedPosition()[axis];
  const float to =
      GetDestinationNormalizedPosition(scrollRect, target, axis, centerToNormalizedPosition);
  // Already there, so no routine is started and no change event raised.
  if (Approximately(from, to)) return Promise<>::Fulfilled();
  return PromiseCoroutine::ToPromise(
      TimeLerpToNormalizedPosition(scrollRect, from, to, time, std::move(ac)), std::move(runner));
}

Promise<> ScrollRectExtensions::CenterToAnimatedSpeed(ScrollRect& scrollRect, const Node& target,
                                                      int axis, float speed,
                                                      Handle<Component> runner,
                                                      float centerToNormalizedPosition,
                                                      AnimationCurve ac) {
  const float to =
      GetDestinationNormalizedPosition(scrollRect, target, axis, centerToNormalizedPosition);
  return PromiseCoroutine::ToPromise(
      SpeedLerpToNormalizedPosition(scrollRect, to, speed, std::move(ac)), std::move(runner));
}

Routine ScrollRectExtensions::TimeLerpToNormalizedPosition(Handle<ScrollRect> scrollRect,
                                                           float startNormalizedPosition,
                                                           float normalizedPosition, float time,
                                                           AnimationCurve ac) {
  // The time is advanced after the move, so the end value itself is not written. One second in
  // frames of 0.25 evaluates the curve at 0, 0.25, 0.5 and 0.75, and a time of zero moves nothing.
  for (float elapsed = 0; elapsed < time;) {
    MoveTo(*scrollRect, 1,
           Lerp(startNormalizedPosition, normalizedPosition, ac.Evaluate(elapsed / time)));
    elapsed += Clock::DeltaTime();
    co_await NextFrame();
  }
}

Routine ScrollRectExtensions::SpeedLerpToNormalizedPosition(Handle<ScrollRect> scrollRect,
                                                            float targetNormalizedPosition,
                                                            float speed, AnimationCurve ac) {
  constexpr float kNearEnough = 0.01f;
  // Content that fits its view cannot move, and would never arrive.
  while (scrollRect->ContentBounds().height > scrollRect->ViewBounds().height) {
    // Read again in each frame, so the glide carries on from wherever something else has moved the
    // view.
    const float position = scrollRect->VerticalNormalizedPosition();
    // Stops within a hundredth of the range, without a last jump onto the target.
    if (std::abs(position - targetNormalizedPosition) <= kNearEnough) break;
    // The curve shapes the length of a step, not the progress along the way. With a linear one, a
    // speed of 0.5 and a frame of 0.02 seconds move by 0.01.
    const float step = ac.Evaluate(Clock::DeltaTime() * speed);
    MoveTo(*scrollRect, 1, MoveTowards(position, targetNormalizedPosition, step));
    co_await NextFrame();
  }
}

}  // namespace tresk::ui

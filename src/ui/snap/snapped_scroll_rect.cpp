/*
 * Brings a horizontal row to rest on whole elements, whose places are multiples of `pitch_`, an
 * element's width plus the spacing; the content's x goes from 0 into the negative. A released drag
 * goes through `EndDragSnap`, arrows and callers through `DOAutoScrollTo`. Both tween the content
 * and end in `OnSnapCompleted`, which works out the selected element from where the row lies.
 * `Init` has to supply pitch and count first.
 */
#include "ui/snap/snapped_scroll_rect.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/base/numbers.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "platform/engine/tween/tweens.h"

namespace tresk::ui {
namespace {

constexpr float kArrowSeconds = 0.65f;
// Limits, in seconds, for the slide after a release. Without a fling the computed time is 0, so
// the shortest applies.
constexpr float kShortestSnap = 0.1f;
constexpr float kLongestSnap = 10;
// Of an element: a row that rests a rounding error short of one is on it.
constexpr float kTolerance = 1e-3f;

}  // namespace

SnappedScrollRect::SnappedScrollRect() {
  horizontal = true;
  vertical = false;
  scrollSensitivity = 0;  // the wheel would leave it between two elements
}

void SnappedScrollRect::Init(float elementWidth, float elementSpacing, int elementsCont) {
  pitch_ = elementWidth + elementSpacing;
  count_ = elementsCont;
  if (centerElements) CenterElements(elementWidth);
  // A row refilled with fewer elements rests on its new last one, rather than on the room past
  // its end where the longer row had been left: a slide from there would show nothing at first.
  const int last = std::max(count_ - 1, 0);
  // At a pitch of 220, a row left at -880 and refilled with three elements goes back to -440. An
  // empty row uses index 0 and so x = 0.
  if (!content || -content.AnchoredPosition().x <= pitch_ * static_cast<float>(last)) return;
  // A tween still running would overwrite the position set next.
  tween::Kill(content);
  content.SetAnchoredPosition({-pitch_ * static_cast<float>(last), content.AnchoredPosition().y});
  selectedElement_ = last;
}

void SnappedScrollRect::CenterElements(float elementWidth) {
  Insets padding = horiz->Padding();
  // A view 501 wide with elements 200 wide gets 150 on both sides, as the half unit is cut off.
  padding.left = padding.right = std::trunc((Viewport().Size().x - elementWidth) / 2);
  horiz->SetPadding(padding);
}

void SnappedScrollRect::OnEnable() {
  ScrollRect::OnEnable();
  // The exchange empties the list, so a request is not started again at the next enabling.
  for (const AutoScroll& request : std::exchange(onEnableActions_, {})) {
    StartRoutine(AutoScrollToCoroutine(request));
  }
}

void SnappedScrollRect::Start() {
  hasStarted_ = true;
  if (m_autoInitialization) Init(0, 0, 0);
}

void SnappedScrollRect::SnapBy(int elements) {
  // Without a selected element there is nothing to step from.
  if (!selectedElement_) return;
  const auto exists = [this](int index) { return index >= 0 && index < count_; };
  const int index = *selectedElement_ + elements;
  if (exists(*selectedElement_) && exists(index)) DOAutoScrollTo(index, kArrowSeconds);
}

void SnappedScrollRect::DOAutoScrollTo(int index, float duration, float delay,
                                       Action<> onComplete) {
  AutoScroll request{index, duration, delay, std::move(onComplete)};
  if (!GetNode().ActiveInHierarchy()) return onEnableActions_.Add(std::move(request));
  StartRoutine(AutoScrollToCoroutine(std::move(request)));
}

Routine SnappedScrollRect::AutoScrollToCoroutine(AutoScroll request) {
  co_await Delay(request.delay);
  while (!hasStarted_) co_await NextFrame();
  // Raised before the row moves, so listeners receive the element that was selected until now, not
  // the target.
  OnSnapInitiated();
  StopMovement();
  tween::MoveAnchoredX(content, -pitch_ * static_cast<float>(request.index), request.duration)
      .OnComplete(this, [this, done = request.onComplete] {
        OnSnapCompleted();
        done.InvokeIfSet();
      });
}

void SnappedScrollRect::Announce(const SnappedScrollCenterEvent& event) const {
  const int index = SelectedElement();
  if (index >= 0 && index < content.ChildCount()) event.Raise(index, content.Child(index));
}

bool SnappedScrollRect::IsMovedByCode() const { return content && tween::IsTweening(content); }

void SnappedScrollRect::OnSnapCompleted() {
  // At a pitch of 220, x = -439.9 gives 1.9995, and the tolerance lifts it past 2; cutting it
  // without the tolerance would select element 1.
  const int index = SaturateToInt(std::abs(content.AnchoredPosition().x / pitch_) + kTolerance);
  selectedElement_ = std::min(index, count_ - 1);
  animating_ = false;
  Layout::MarkDirty(content);
  Announce(onSnapCompleted);
}

void SnappedScrollRect::OnInitializePotentialDrag(PointerEvent& event) {
  ScrollRect::OnInitializePotentialDrag(event);
  // A press during the slide after a release halts the row between elements. The flag remembers
  // that it still has to settle, even if no drag follows.
  if (!std::exchange(animating_, false)) return;
  tween::Kill(content);
  animationInterrupted_ = true;
}

void SnappedScrollRect::OnBeginDrag(PointerEvent& event) {
  ScrollRect::OnBeginDrag(event);
  OnSnapInitiated();
}

void SnappedScrollRect::OnEndDrag(PointerEvent& event) {
  ScrollRect::OnEndDrag(event);
  EndDragSnap();
}

void SnappedScrollRect::OnPointerExit(PointerEvent&) {
  // Settles a row that a press had halted without a drag; during a drag, `OnEndDrag` takes care of
  // it.
  if (animationInterrupted_ && !IsDragging()) EndDragSnap();
}

float SnappedScrollRect::AddForceImpulse() const {
  // The first match wins, so higher thresholds must stand first: by default a speed of 1600 gives
  // 2 elements, and 700 gives half of one.
  const auto fling = snapThresholds.Find(
      [this](const SnappThreshold& step) { return step.threshold < std::abs(velocity.x); });
  if (!fling) return 0;
  const float x = content.AnchoredPosition().x;
  const float room = velocity.x < 0 ? RowLength() - std::abs(x) : x;
  // The fling is capped by the room left in its direction. At x = -110 and a pitch of 220, a fast
  // fling to the right gets half an element instead of 2.
  const float elements = std::min(std::max(fling->elementsToSnap, 0.f), std::abs(room / pitch_));
  return elements * pitch_ * (velocity.x > 0 ? 1.f : -1.f);
}

float SnappedScrollRect::RoundOff(float value) const {
  return static_cast<float>(Round(value / pitch_)) * pitch_;
}

void SnappedScrollRect::EndDragSnap() {
  if (pitch_ <= 0) return;
  tween::Kill(content);
  // Has to come before `StopMovement`, because the impulse is computed from the velocity.
  const float impulse = AddForceImpulse();
  StopMovement();
  // Example with a pitch of 220 and five elements: x = -300 and an impulse of -110 make -410,
  // which rounds to -440, element 2.
  const float target =
      std::clamp(RoundOff(impulse + content.AnchoredPosition().x), -RowLength(), 0.f);
  animating_ = true;
  animationInterrupted_ = false;
  if (onEndDrag) {
    LogDebug("Snap onEndDrag targetX:{0} elWidth:{1}  index:{2}", target, pitch_, target / pitch_);
    onEndDrag(std::abs(target / pitch_));
  }
  // An impulse of 110 at a pitch of 220 is one half element and takes `m_snapDurationPerElement`
  // once.
  const float seconds = std::abs(impulse) * m_snapDurationPerElement / (pitch_ / 2);
  tween::MoveAnchoredX(content, target, std::clamp(seconds, kShortestSnap, kLongestSnap))
      .OnComplete(this, &SnappedScrollRect::OnSnapCompleted);
}

}  // namespace tresk::ui

/*
 * Keeps a scroll rect at rest with one of its elements in the middle. An element's place is its
 * rank among the active ones, spread evenly over the normalized range from 0 to 1, which holds
 * only while the padding at both ends is half of what an end element leaves free. Drags, taps and
 * outside calls lead to `CenterOn`, which raises the uncentred event, moves at once or through a
 * routine, and raises the centred event on arrival. Scaling and the tap overlays of the derived
 * class hang on those two events.
 */
#include "ui/snap/snap_scroll.h"

#include <limits>

#include "platform/base/clock.h"
#include "platform/base/numbers.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "ui/animation/progress.h"
#include "ui/snap/overlays.h"

namespace tresk::ui {
namespace {

// Stands for "no distance". An inactive element carries it and so can't win in `GetCenterElement`,
// where a candidate has to be strictly nearer.
constexpr float kFarthest = std::numeric_limits<float>::max();
constexpr const char* kTapOverlay = "AutoCenterer";

bool IsActive(const Node& element) { return element && element.ActiveSelf(); }

}  // namespace

ScrollRect& SnapScroll::Scroll() {
  if (!scroll_) scroll_ = GetNode().Get<ScrollRect>();
  return *scroll_;
}

Handle<LinearLayoutGroup> SnapScroll::ContentLayout() {
  return ScrollContent() ? ScrollContent().Get<LinearLayoutGroup>() : nullptr;
}

// An empty result isn't kept, so the children are searched again on the next call. The list is
// stored before `OnElementsInited` runs, because the derived hook calls back into this method and
// would otherwise recurse.
const List<Node>& SnapScroll::ScrollElements() {
  if (!scrollElements_.IsEmpty()) return scrollElements_;
  scrollElements_ = ScrollContent().Children().Where([this](const Node& child) {
    return (child.ActiveSelf() || !ignoreDisabledElements) && child.Get<LayoutElement>();
  });
  if (!scrollElements_.IsEmpty()) OnElementsInited();
  return scrollElements_;
}

// Both indices point into the old list and are dropped with it. An inactive object starts no
// routine here; `OnEnable` will do it.
void SnapScroll::ResetScrollElements() {
  scrollElements_.Clear();
  lastCenteredElement_ = lastActiveElementSelected_ = -1;
  if (GetNode().ActiveInHierarchy()) StartRoutine(GetReady());
}

void SnapScroll::OnEnable() {
  Scroll().scrollSensitivity = 0;  // the wheel would leave it between two elements
  // The handlers are virtual, so an override in a derived class is what the event reaches.
  ElementCentered.Subscribe(this, &SnapScroll::OnElementCentered);
  ElementUncentered.Subscribe(this, &SnapScroll::OnElementUncentered);
  StartRoutine(GetReady());
}

// `IsReady` has to be set before the call to `CenterOn`, which drops requests until then. After
// `ResetScrollElements` this runs again, and `everCentered_` keeps it from pulling the view away
// from an element chosen meanwhile.
Routine SnapScroll::GetReady() {
  co_await NextFrame();
  SetPadding();
  co_await NextFrame();
  IsReady = true;
  if (IsActive(autoCenterOnEnable) && !everCentered_) {
    CenterOn(autoCenterOnEnable, autoCenterOnEnableInstant);
  }
}

void SnapScroll::OnDisable() {
  StopMoving();
  // Clearing both lets the next enabling wait for the padding and centre `autoCenterOnEnable`
  // again.
  everCentered_ = IsReady = false;
  ElementCentered.Unsubscribe(this, &SnapScroll::OnElementCentered);
  ElementUncentered.Unsubscribe(this, &SnapScroll::OnElementUncentered);
  if (const auto layout = scroll_ ? ContentLayout() : nullptr) layout->SetPadding({});
}

void SnapScroll::LateUpdate() {
  // The flag is cleared first, so several `SetDirty` calls in a frame cost one layout pass.
  if (std::exchange(isDirty_, false)) SetPadding();
}

// Gives each end half the space that its outermost active element leaves in the viewport. With a
// viewport of 1000 and an element of 600 the margin is 200, so at normalized position 0 the first
// element spans 200 to 800 and is centred. No active element gives a margin of 0.
void SnapScroll::SetPadding() {
  const auto layout = ContentLayout();
  if (!layout) return;
  const int axis = scrollLayout == ScrollLayout::VERTICAL ? 1 : 0;
  const auto margin = [&](const Node& end) {
    if (!end) return 0.f;
    const float spare = Scroll().Viewport().Size()[axis] - Layout::PreferredSize(end, axis);
    return static_cast<float>(Round(spare / 2));
  };
  // Starting from the present padding keeps the two sides across the axis as they are.
  Insets padding = layout->Padding();
  (axis == 0 ? padding.left : padding.top) = margin(ElementAt(GetFirstActiveIndex()));
  (axis == 0 ? padding.right : padding.bottom) = margin(ElementAt(GetLastActiveIndex()));
  layout->SetPadding(padding);
  // Rebuilt at once, so that a position set right afterwards, as on a change of orientation, meets
  // the new content size.
  Layout::RebuildNow(ScrollContent());
}

int SnapScroll::GetFirstActiveIndex() { return ScrollElements().FindIndex(IsActive); }
int SnapScroll::GetLastActiveIndex() { return ScrollElements().FindLastIndex(IsActive); }
int SnapScroll::GetActiveCount() { return ScrollElements().Count(IsActive); }

// Takes off the inactive elements that come before it: with the second of three switched off,
// index 2 becomes 2 - 1 = 1.
int SnapScroll::GetActiveIndex(int childIndex) {
  return childIndex - ScrollElements().Take(childIndex).Count(std::not_fn(IsActive));
}

// With five active elements the third gets 2 / 4 = 0.5. A single one would give 0 / 0, hence its
// own case.
float SnapScroll::GetNormalizedScrollPosition(int element) {
  const int count = GetActiveCount();
  if (count == 1) return 0.5f;
  return static_cast<float>(GetActiveIndex(element)) / static_cast<float>(count - 1);
}

Vector2 SnapScroll::GetCenteredPosition(int element) {
  const float share = GetNormalizedScrollPosition(element);
  Vector2 position = Scroll().NormalizedPosition();
  // Vertical normalized positions run from 0 at the bottom to 1 at the top, while elements count
  // from the top, so element 0 gets 1.
  position[ScrollAxis()] = ScrollAxis() == 0 ? share : 1 - share;
  return position;
}

// Measured in normalized units, not pixels: with three active elements and x at 0.6, element 1 is
// 0.1 away. The vertical flip of `GetCenteredPosition` is undone here, and the two must change
// together.
float SnapScroll::GetElementDistanceFromCenter(int axis, int element) {
  if (axis != 0 && axis != 1) return kFarthest;
  const Vector2 position = Scroll().NormalizedPosition();
  return std::abs(GetNormalizedScrollPosition(element) - (axis == 0 ? position.x : 1 - position.y));
}

int SnapScroll::GetCenterElement(int axis) {
  float distance = 0;
  return GetCenterElement(axis, distance);
}

// On a tie the lower index wins: with three active elements at x = 0.25, elements 0 and 1 are both
// 0.25 away and 0 is returned. With none active, `distance` stays at `kFarthest`.
int SnapScroll::GetCenterElement(int axis, float& distance) {
  int nearest = -1;
  distance = kFarthest;
  for (int i = 0; i < ScrollElements().Count(); ++i) {
    const float own = IsActive(ElementAt(i)) ? GetElementDistanceFromCenter(axis, i) : kFarthest;
    if (own >= distance) continue;
    distance = own;
    nearest = i;
  }
  return nearest;
}

// Ends the wait as well as the glide, since a wait left running would later start a glide of its
// own. A glide stopped here raises no centred event.
void SnapScroll::StopMoving() {
  centering_.Stop();
  waitingInertia_.Stop();
}

void SnapScroll::MoveTo(Vector2 normalizedPosition) {
  if (!Scroll().horizontal && !Scroll().vertical) return;
  Scroll().SetNormalizedPosition(ScrollAxis(), normalizedPosition[ScrollAxis()]);
}

// Listeners run before the index is cleared and can still read it. A second call finds -1, for
// which there is no element, and raises nothing.
void SnapScroll::Uncenter() {
  const int index = lastCenteredElement_;
  if (const Node element = ElementAt(index)) ElementUncentered.Raise(index, element);
  lastCenteredElement_ = -1;
}

void SnapScroll::AnnounceCentered() {
  const int index = lastCenteredElement_;
  if (const Node element = ElementAt(index)) ElementCentered.Raise(index, element);
}

void SnapScroll::CenterOn(int element, bool instant) {
  if (!IsReady) return;
  StopMoving();
  everCentered_ = true;
  // An inactive element can't be shown in the middle. `lastActiveElementSelected_` is used
  // because, unlike `lastCenteredElement_`, it outlives `Uncenter`.
  if (ScrollElements().HasIndex(element) && !IsActive(ElementAt(element))) {
    const bool lastStands = IsActive(ElementAt(lastActiveElementSelected_));
    element = lastStands ? lastActiveElementSelected_ : GetFirstActiveIndex();
  }
  // Has to come before the index is overwritten, as it reports the element being left.
  Uncenter();
  // Set at the start of the move, so during a glide `GetLastCenteredElement` already gives the
  // target.
  lastActiveElementSelected_ = lastCenteredElement_ = element;
  if (!instant) {
    centering_ = StartRoutine(CenterOnAnimation(GetCenteredPosition(element)));
    return;
  }
  MoveTo(GetCenteredPosition(element));
  AnnounceCentered();
}

Routine SnapScroll::CenterOnAnimation(Vector2 targetNormalizedPosition) {
  const Vector2 start = Scroll().NormalizedPosition();
  // `centeringSpeed` is a rate: 10 gives a glide of 1 / 10 = 0.1 seconds.
  co_await Progress(1 / centeringSpeed, [&](float share) {
    MoveTo(Lerp(start, targetNormalizedPosition, centeringAnimationCurve.Evaluate(share)));
  });
  AnnounceCentered();
}

void SnapScroll::CenterOnClosest() {
  waitingInertia_.Stop();
  waitingInertia_ = StartRoutine(WaitInertiaAndCenterOnClosest());
}

Routine SnapScroll::WaitInertiaAndCenterOnClosest() {
  // Compares over one frame first, then over three at a time. With `waitInertia` at 0.01, a move
  // from 0.50 to 0.53 waits on and one from 0.530 to 0.535 ends the loop. Zero skips the wait.
  for (int frames = 1; waitInertia > 0; frames = 3) {
    const Vector2 before = Scroll().NormalizedPosition();
    co_await DelayFrames(frames);
    if (Distance(before, Scroll().NormalizedPosition()) <= waitInertia) break;
  }
  float across = kFarthest;
  float down = kFarthest;
  const int column = Scroll().horizontal ? GetCenterElement(0, across) : -1;
  const int row = Scroll().vertical ? GetCenterElement(1, down) : -1;
  // A direction that is switched off keeps `kFarthest` and loses to the other. If neither finds an
  // element, `row` is -1 and nothing moves.
  const int nearest = across < down ? column : row;
  // `CenterOn` stops this very routine through `StopMoving`, so it stays the last step.
  if (nearest != -1) CenterOn(nearest);
}

void SnapScroll::OnBeginDrag(PointerEvent&) {
  StopMoving();
  // Taken from the position rather than from the last centred index, which may be ahead of the
  // view when a glide is interrupted.
  centeredOnBeginDrag_ = GetCenterElement(ScrollAxis());
  Uncenter();
}

void SnapScroll::OnDrag(PointerEvent& event) {
  lastMove_ = event.delta;
  lastMoveFrame_ = Clock::FrameCount();
}

void SnapScroll::OnEndDrag(PointerEvent&) {
  // The release itself carries no movement; a finger that has rested is no flick.
  const float flick = Clock::FrameCount() - lastMoveFrame_ <= 1 ? lastMove_[ScrollAxis()] : 0;
  const int nearest = GetCenterElement(ScrollAxis());
  const int step = flick < 0 ? 1 : -1;
  // A flick turns to the neighbour only while the element from the start of the drag is still
  // nearest. Once the drag has brought another one closer, settling on that is enough.
  if (flick == 0 || nearest == -1 || nearest != centeredOnBeginDrag_ ||
      !ScrollElements().HasIndex(nearest + step)) {
    return CenterOnClosest();
  }
  // Steps over one inactive neighbour: from 2 with 3 switched off, the target is 4. Should that be
  // inactive too, `CenterOn` picks its substitute.
  const int target = nearest + (IsActive(ElementAt(nearest + step)) ? step : 2 * step);
  if (ScrollElements().HasIndex(target)) CenterOn(target);
}

// Pads for the new viewport before it moves. The handler is called directly rather than through
// the event, so scales follow the new orientation without telling outside listeners of a new
// centring.
void SnapScroll::OnOrientationChangedOneFrameAgo(const OrientationChangedEventArgs&) {
  SetPadding();
  const Node element = ElementAt(lastCenteredElement_);
  if (!element) return;
  MoveTo(GetCenteredPosition(lastCenteredElement_));
  OnElementCentered(lastCenteredElement_, element);
}

float SnapScroll::ScaleFor(bool focused) const {
  if (OrientationManager::CurrentOrientation() == ScreenOrientation::LandscapeLeft) {
    return focused ? focusedLandscapeScale : unfocusedLandscapeScale;
  }
  return focused ? focusedPortraitScale : unfocusedPortraitScale;
}

void SnapScroll::OnElementCentered(int, Node element) {
  // Recorded even with scaling off, because the derived class decides by it which overlay lets
  // taps through.
  currentFocus_ = element;
  if (!enableScaling) return;
  for (const Node& each : ScrollElements()) {
    if (each) Scale(each, ScaleFor(each == element), scalingDuration);
  }
}

void SnapScroll::OnElementUncentered(int, Node element) {
  currentFocus_ = nullptr;
  // If this is skipped, the element keeps its size until the next centring, which scales the whole
  // list.
  if (enableScaling && scaleDownOnUncenter) Scale(element, ScaleFor(false), scalingDuration);
}

// An element has one scaling routine at a time; a second would set the scale against the first.
void SnapScroll::Scale(const Node& rt, float target, float duration) {
  scalingCoroutines_.GetOr(rt.Id()).Stop();
  scalingCoroutines_.Set(rt.Id(), StartRoutine(ScaleAnimation(rt, target, duration)));
}

Routine SnapScroll::ScaleAnimation(Node rt, float target, float duration) {
  // Read before the wait, since the object may be gone when its entry has to be removed.
  const auto id = rt.Id();
  const Vector2 start = rt.LocalScale();
  co_await Progress(duration, [&](float share) {
    if (rt) rt.SetLocalScale(Lerp(start, Vector2{target, target}, share));
  });
  if (rt) rt.SetLocalScale(target);
  scalingCoroutines_.Remove(id);
}

bool AutoCenterSnapScroll::ShouldEnable(ScreenOrientation orientation) const {
  return (orientation == ScreenOrientation::Portrait && autoCenterPortrait) ||
         (orientation == ScreenOrientation::LandscapeLeft && autoCenterLandscape);
}

void AutoCenterSnapScroll::Init() {
  const List<Node> elements = ScrollElements();
  buttonColliders_.Clear();
  for (int i = 0; i < elements.Count(); ++i) {
    // Removes the overlay of an earlier run, so that repeated calls don't stack them on an
    // element.
    if (const Node old = elements[i].Find(kTapOverlay)) old.DestroyNow();
    buttonColliders_.Add(
        AddTapOverlay(elements[i], kTapOverlay, {this, [this, i] { CenterOn(i); }}));
  }
  // Gives the new overlays their tap state, which depends on orientation and focus.
  OnOrientationChangedOneFrameAgo({OrientationManager::CurrentOrientation()});
}

Routine AutoCenterSnapScroll::GetReady() {
  if (ShouldEnable(OrientationManager::CurrentOrientation()) || !keepCenteredIfNotAuto) {
    co_await SnapScroll::GetReady();
    co_return;
  }
  // Nothing is padded or centred here, so requests are accepted at once, without the two frames of
  // the base class.
  Scroll().SetNormalizedPosition(anchor::kCenter);
  IsReady = true;
}

void AutoCenterSnapScroll::OnOrientationChangedOneFrameAgo(const OrientationChangedEventArgs& e) {
  const bool centers = ShouldEnable(e.newOrientation);
  if (centers || !keepCenteredIfNotAuto) {
    SnapScroll::OnOrientationChangedOneFrameAgo(e);
  } else {
    Scroll().SetNormalizedPosition(anchor::kCenter);
  }
  for (const auto& overlay : buttonColliders_) {
    // The focused element keeps its overlay off, so that taps reach its own controls.
    if (overlay) overlay->raycastTarget = centers && overlay->GetNode().Parent() != currentFocus_;
  }
}

void AutoCenterSnapScroll::OnElementCentered(int elementIndex, Node element) {
  SnapScroll::OnElementCentered(elementIndex, element);
  SetCatchesTaps(element, false);
}

void AutoCenterSnapScroll::OnElementUncentered(int elementIndex, Node element) {
  SnapScroll::OnElementUncentered(elementIndex, element);
  SetCatchesTaps(element, ShouldEnable(OrientationManager::CurrentOrientation()));
}

void AutoCenterSnapScroll::SetCatchesTaps(const Node& element, bool catches) {
  for (const auto& overlay : buttonColliders_) {
    if (overlay && overlay->GetNode().Parent() == element) overlay->raycastTarget = catches;
  }
}

}  // namespace tresk::ui

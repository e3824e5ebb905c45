/*
 * Components that follow a pager through its events and turn them into tap overlays, page scales,
 * a front copy or animator parameters. The base subscribes on enable and unsubscribes on disable,
 * so a disabled follower hears nothing. The handlers ask the pager for its pages and its lock
 * state at the moment of the event instead of keeping their own copy.
 */
#include "ui/snap/snapped_scroll_companions.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/graphic.h"
#include "ui/animation/progress.h"
#include "ui/layout/rect_transform_extension.h"

namespace tresk::ui {

// A pager once found is kept, so moving the object below another pager does not switch it.
void SnapListener::OnEnable() {
  if (!scroll) scroll = GetNode().GetInParent<SnappedScroll>();
  if (!scroll) return;
  scroll->OnSnap.Subscribe(this, &SnapListener::OnSnapped);
  scroll->OnUnsnap.Subscribe(this, &SnapListener::OnUnsnapped);
  scroll->ItemsChanged.Subscribe(this, &SnapListener::OnItemsChanged);
}

void SnapListener::OnDisable() {
  if (!scroll) return;
  scroll->OnSnap.Unsubscribe(this);
  scroll->OnUnsnap.Unsubscribe(this);
  scroll->ItemsChanged.Unsubscribe(this);
}

void SnapOnElementClick::OnEnable() {
  SnapListener::OnEnable();
  UpdateColliders();
  CatchTapsBeside(scroll->ActiveChildren().At(scroll->CurrentPage()).ValueOrDefault(), true);
}

void SnapOnElementClick::OnDisable() {
  SnapListener::OnDisable();
  CatchTapsBeside({}, false);
}

// Handles to overlays that are gone are dropped first, then pages that already have one are
// skipped, so calling this again adds overlays just for new pages.
void SnapOnElementClick::UpdateColliders() {
  buttonColliders_.RemoveAll([](const Handle<Graphic>& overlay) { return !overlay; });
  const List<Node> pages = scroll->ActiveChildren();
  for (int i = 0; i < pages.Count(); ++i) {
    const Node page = pages[i];
    if (OverlayOf(page)) continue;
    const auto overlay =
        AddTapOverlay(page, kOverlayName, {this, [this, page] { scroll->Snap(page); }});
    // With pages 0 to 2 and page 1 current, the new overlays on 0 and 2 catch taps while the one
    // on 1 lets them through to its buttons.
    overlay->raycastTarget = !scroll->ScrollLocked() && i != scroll->CurrentPage();
    buttonColliders_.Add(overlay);
  }
}

Handle<Graphic> SnapOnElementClick::OverlayOf(const Node& page) const {
  return buttonColliders_.FirstOrDefault([&](const Handle<Graphic>& overlay) {
    return overlay && overlay->GetNode().Parent() == page;
  });
}

// While `catches` is false, `centered` does not matter, which is why `OnDisable` can pass an empty
// node.
void SnapOnElementClick::CatchTapsBeside(const Node& centered, bool catches) {
  for (const auto& overlay : buttonColliders_) {
    if (overlay) overlay->raycastTarget = catches && overlay->GetNode().Parent() != centered;
  }
}

void SnapOnElementClick::OnSnapped(int, Node rt) {
  // New pages need their overlays first, since the switch below goes through the known overlays.
  UpdateColliders();
  CatchTapsBeside(rt, !scroll->ScrollLocked());
}

void SnapOnElementClick::OnUnsnapped(int, Node rt) {
  if (const auto overlay = OverlayOf(rt)) overlay->raycastTarget = !scroll->ScrollLocked();
}

void ScaleSnappedElement::OnUnsnapped(int, Node) {
  if (scaleOnUnsnap) StartScaling(-1, scalingDuration);
}

void ScaleSnappedElement::OnItemsChanged() {
  if (scroll->ScrollLocked()) StartScaling(-1, scalingDuration);
}

void ScaleSnappedElement::StartScaling(int snappedElement, float duration) {
  // Two runs would write the same scales in turn, so the earlier one ends and the new one starts
  // from wherever it left the pages.
  scaling_.Stop();
  scaling_ = StartRoutine(Scale(snappedElement, duration));
}

Routine ScaleSnappedElement::Scale(int snappedElement, float duration) {
  // Pages and starting scales are taken once and share their indexes during the run. A page
  // destroyed meanwhile is skipped, and one added meanwhile is left alone.
  const List<Node> pages = scroll->ActiveChildren();
  const List<Vector2> from = pages.Select(&Node::LocalScale);
  co_await Progress(duration, [&](float share) {
    for (int i = 0; i < pages.Count(); ++i) {
      const Vector2 to = i == snappedElement ? snappedScale : unsnappedScale;
      if (pages[i]) pages[i].SetLocalScale(share < 1 ? Lerp(from[i], to, share) : to);
    }
  });
}

void BringToFrontOnSnap::OnSnapped(int, Node rt) {
  front_.Show(rt, scroll->GetNode().Get<ScrollRect>()->Viewport());
  // The tap overlay would come along in the copy, so it is removed by its name.
  front_.Copy().Find(SnapOnElementClick::kOverlayName).Destroy();
}

void AnimationOnCenter::ShowUnlockAction(bool val) { SetBool(unlockBool, val); }

void AnimationOnCenter::StopAnimation() {
  triggerRoutine_.Stop();
  boolRoutine_.Stop();
  SetBool(animationBool, false);
}

void AnimationOnCenter::OnSnapped(int, Node rt) {
  // The arrival of any page cancels pending waits: with a delay of 0.5 seconds, a page left after
  // 0.3 sets off no trigger.
  StopAnimation();
  if (rt == GetNode()) {
    triggerRoutine_ = StartRoutine(WaitThenTrigger());
    boolRoutine_ = StartRoutine(WaitThenBool());
  }
  RestWhenUnseen();
}

Routine AnimationOnCenter::WaitThenTrigger() {
  co_await Delay(triggerDelay);
  const auto animator = GetNode().Get<Animator>();
  if (animator && !animationTrigger.empty()) animator->SetTrigger(animationTrigger);
}

Routine AnimationOnCenter::WaitThenBool() {
  co_await Delay(boolDelay);
  SetBool(animationBool, true);
}

void AnimationOnCenter::SetBool(const std::string& parameter, bool value) {
  const auto animator = GetNode().Get<Animator>();
  if (animator && !parameter.empty()) animator->SetBool(parameter, value);
}

// Visibility is sampled at the start and at each arrival, not while the row moves.
void AnimationOnCenter::RestWhenUnseen() {
  if (const auto page = GetNode().Get<IAnimatedPage>()) {
    page->EnableAllAnimators(RendererExtensions::IsVisibleFrom(GetNode()));
  }
}

}  // namespace tresk::ui

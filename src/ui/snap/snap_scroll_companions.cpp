/*
 * Lets other objects follow a `SnapScroll`. One animates a value on the centred and uncentred
 * events, one switches dots and arrows, and one watches the nearest element frame by frame and
 * moves a highlight along a row of shortcuts. That row first works out its final widths on a
 * hidden twin, so the highlight can head for where a shortcut will end up while the real row is
 * still changing. Dots and shortcuts are matched to elements by list position and have to keep the
 * same order.
 */
#include "ui/snap/snap_scroll_companions.h"

#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "ui/animation/progress.h"

namespace tresk::ui {

// `snapScroll` has to be assigned before this is enabled.
void SnapScrollCenteringLerp::OnEnable() {
  snapScroll->ElementCentered.Subscribe(this, [this](int, Node el) { AnimateIfMine(el, 1); });
  snapScroll->ElementUncentered.Subscribe(this, [this](int, Node el) { AnimateIfMine(el, 0); });
}

void SnapScrollCenteringLerp::OnDisable() {
  if (!snapScroll) return;
  snapScroll->ElementCentered.Unsubscribe(this);
  snapScroll->ElementUncentered.Unsubscribe(this);
}

// The events name whichever element changed, so the others are passed over. A running animation is
// replaced by one from the current value, which takes the full `duration` even for part of the
// way.
void SnapScrollCenteringLerp::AnimateIfMine(const Node& element, float to) {
  if (element != GetNode()) return;
  StopAllRoutines();
  StartRoutine(AnimateMe(CurrentValue(), to));
}

Routine SnapScrollCenteringLerp::AnimateMe(float animationFrom, float animationTo) {
  SetLerp(animationFrom);
  co_await Progress(duration, [&](float share) {
    // The curve shapes the value, not the time: from 1 to 0, a share of 0.25 evaluates it at 0.75,
    // so the way back runs along it in reverse.
    SetLerp(curve.Evaluate(Lerp(animationFrom, animationTo, share)));
  });
  SetLerp(animationTo);
}

void SnapScrollDots::OnElementCentered(int elementIndex, Node) {
  centeredElement_ = elementIndex;
  for (int i = 0; i < dots.Count(); ++i) dots[i].SetActive(i == elementIndex);
  if (leftArrow) leftArrow.SetActive(elementIndex > 0);
  // The number of dots stands for the number of elements: with four, the right arrow goes at index
  // 3.
  if (rightArrow) rightArrow.SetActive(elementIndex < dots.Count() - 1);
}

void SnapScrollDots::ScrollBy(int elements) {
  // Held within the dots: with four, a step right from 3 stays at 3.
  snapScroll->CenterOn(std::max(std::min(centeredElement_ + elements, dots.Count() - 1), 0));
}

Node SnapShortcut::GenerateHelpers() {
  const Node helpers = GetNode().AddChild("Handle Helpers").DockBottom(0);
  // Keeps the twin, a child of the row, from taking up room among the shortcuts.
  helpers.Add<LayoutElement>().SetIgnoreLayout(true);
  LinearLayout settings = GetNode().Get<HorizontalLayoutGroup>()->Settings();
  settings.controlWidth = settings.controlHeight = true;
  helpers.Add<HorizontalLayoutGroup>(settings);
  // Made once and in the order of `localElements`, which must be filled before `Awake`;
  // `FinalLook` pairs them by index.
  for (const Node& shortcut : localElements) {
    helpers.AddChild(shortcut.Name()).Add<LayoutElement>().SetFlexibleWidth(1);
  }
  return helpers;
}

void SnapShortcut::Update() {
  if (!reference || !reference->IsActiveAndEnabled()) return;
  const Node centered = reference->GetCenterElementNode(reference->ScrollAxis());
  if (centered == lastCentered_) return;
  const bool back =
      centered && lastCentered_ && centered.SiblingIndex() < lastCentered_.SiblingIndex();
  CenterOn(referenceElements.IndexOf(centered), back ? -1 : 1, false);
  // Updated last, because for -1 `FinalLook` still needs the previous element to keep its shortcut
  // wide.
  lastCentered_ = centered;
}

void SnapShortcut::ShortcutSelected(int element) {
  // The highlight isn't moved here; `Update` follows as the scroll passes over the elements.
  if (referenceElements.HasIndex(element)) reference->CenterOn(referenceElements[element]);
}

void SnapShortcut::CenterOn(int element, int direction, bool instant) {
  centering_.Stop();
  const Look to = FinalLook(element, direction);
  if (instant) return Show(to, to, 1);
  centering_ = StartRoutine(CenterOnAnimation(CurrentLook(), to));
}

SnapShortcut::Look SnapShortcut::CurrentLook() const {
  const auto width = [](const Node& shortcut) {
    return shortcut.Get<LayoutElement>()->Width().flexible;
  };
  return {localElements.Select(width), handle.AnchorMin(), handle.AnchorMax()};
}

SnapShortcut::Look SnapShortcut::FinalLook(int element, int direction) {
  Look look = CurrentLook();
  const int widened = element == -1 ? referenceElements.IndexOf(lastCentered_) : element;
  for (int i = 0; i < localElements.Count(); ++i) {
    look.widths[i] = i == widened ? expandedFlexibleWidth : 1;
    helpersContainer_.Child(i).Get<LayoutElement>()->SetFlexibleWidth(look.widths[i]);
  }
  Layout::RebuildNow(helpersContainer_);
  if (element == -1) {
    // Both edges meet on one side: anchors of 0.2 and 0.5 become 0.5 twice for direction 1, and
    // 0.2 twice for -1.
    look.anchorMin.x = look.anchorMax.x = (direction < 1 ? look.anchorMin : look.anchorMax).x;
    return look;
  }
  const Node guide = helpersContainer_.Child(element);
  // Turns an edge of the guide into a share of the row's width: in a row of 400, a guide at 150
  // with a left edge of -50 gives 100 / 400 = 0.25.
  const auto share = [&](float x) {
    return InverseLerp(0, GetNode().Size().x, guide.AnchoredPosition().x + x);
  };
  look.anchorMin = {share(guide.LocalRect().x), 0};
  look.anchorMax = {share(guide.LocalRect().XMax()), 1};
  return look;
}

void SnapShortcut::Show(const Look& from, const Look& to, float share) {
  for (int i = 0; i < localElements.Count(); ++i) {
    localElements[i].Get<LayoutElement>()->SetFlexibleWidth(
        Lerp(from.widths[i], to.widths[i], share));
  }
  handle.SetAnchors(Lerp(from.anchorMin, to.anchorMin, share),
                    Lerp(from.anchorMax, to.anchorMax, share));
  // Without offsets the highlight fills exactly the span between its anchors.
  handle.SetOffsets({}, {});
}

// Both looks are taken by value, as the caller's own are gone while the routine still runs.
Routine SnapShortcut::CenterOnAnimation(Look from, Look to) {
  co_await Progress(1 / centeringSpeed,
                    [&](float share) { Show(from, to, centeringAnimationCurve.Evaluate(share)); });
  Show(to, to, 1);
}

}  // namespace tresk::ui

/*
 * These components adapt layouts to the screen's orientation or to an object's size. Some copy
 * values or whole groups from references onto a target, others turn a group or have it laid out
 * again. Work that must wait for the engine, such as a component's removal, runs in routines that
 * resume in a later frame.
 */
#include "ui/layout/orientation_layouts.h"

#include "platform/base/format.h"

namespace tresk::ui {
namespace {

bool IsColumn(const Handle<LinearLayoutGroup>& group) { return !!group.As<VerticalLayoutGroup>(); }

}  // namespace

void DualLayoutElementValues::ApplyOrientation(LayoutElement& target,
                                               const LayoutElement& reference) {
  // Equal values end here, which spares the immediate rebuild.
  if (target.IgnoreLayout() == reference.IgnoreLayout() && target.Width() == reference.Width() &&
      target.Height() == reference.Height()) {
    return;
  }
  reference.CopyTo(target.GetNode());
  Layout::RebuildNow(target.GetNode());
}

void DualLayoutElementValues::Initialize() {
  if (!portrait) portrait = Reference(Format("{0} LE_P", GetNode().Name()), 1);
  if (!landscape) landscape = Reference(Format("{0} LE_L", GetNode().Name()), 2);
}

// An existing sibling of that name is reused, so a second call makes no duplicates. For an object
// at index 3, the portrait reference goes to 4 and the landscape one to 5.
Handle<LayoutElement> DualLayoutElementValues::Reference(const std::string& name, int placesAfter) {
  if (const Node sibling = GetNode().Parent().Find(name)) return sibling.Get<LayoutElement>();
  const Node made = GetNode().Parent().AddChild(name);
  made.SetActive(false);
  made.SetSiblingIndex(GetNode().SiblingIndex() + placesAfter);
  Target()->CopyTo(made);
  return made.Get<LayoutElement>();
}

void ForceRebuildLayoutOnOrientationChange::OnOrientationChanged(
    const OrientationChangedEventArgs& change) {
  if (change.newOrientation == ScreenOrientation::None) return;
  // Relies on the order of the enum: values below `LandscapeLeft` count as portrait, the rest as
  // landscape.
  if (!(change.newOrientation < ScreenOrientation::LandscapeLeft ? portrait : landscape)) return;
  immediateRebuild ? Layout::RebuildNow(GetNode()) : Layout::MarkDirty(GetNode());
}

bool HorizontalAndVerticalLayoutGroup::IsVertical() const {
  // Only `Portrait` itself reads the portrait flag; every other value reads the landscape one.
  return currentOrientation_ == ScreenOrientation::Portrait ? isPortraitVertical
                                                            : isLandscapeVertical;
}

void HorizontalAndVerticalLayoutGroup::OnOrientationChange(ScreenOrientation orientation) {
  // Must come first, as `IsVertical` reads the stored orientation to pick the spacing.
  Change(currentOrientation_, orientation);
  if (differentSpacing) SetSpacing(IsVertical() ? spacingVertical : spacingHorizontal);
}

void HorizontalAndVerticalLayoutGroup::CalculateAlongAxis(int axis) {
  // The direction is set before the base measures, so that the sizes are those of the row or
  // column now wanted.
  TurnTo(IsVertical() ? 1 : 0);
  LinearLayoutGroup::CalculateAlongAxis(axis);
}

void LayoutRefresher::Awake() {
  if (refreshOnAwake) StartRoutine(LayoutRefreshRoutine());
}

void LayoutRefresher::Start() {
  if (refreshOnStart) StartRoutine(LayoutRefreshRoutine());
}

Routine LayoutRefresher::LayoutRefreshRoutine() {
  co_await NextFrame();
  for (const Node& target : targetsToRefresh) {
    if (target) Layout::RebuildNow(target);
  }
}

const Handle<LinearLayoutGroup>& DimensionBasedLayoutSwitcher::Wanted() const {
  // A size equal to the threshold still takes the lower layout.
  return GetNode().Size()[axis] <= threshold ? belowOrAtThresholdLayout : aboveThresholdLayout;
}

void DimensionBasedLayoutSwitcher::OnRectChanged() {
  // One switch runs at a time; changes that arrive while it waits start no second one.
  if (IsActiveAndEnabled() && !working_.IsRunning()) working_ = StartRoutine(Switch());
}

Routine DimensionBasedLayoutSwitcher::Switch() {
  if (const auto current = target.Get<LinearLayoutGroup>()) {
    // Only the kind is compared, so a group that already runs the right way keeps its own
    // settings.
    if (IsColumn(current) == IsColumn(Wanted())) co_return;
    current->Remove();
    while (current) co_await NextFrame();
  }
  // `Wanted` is asked again after the wait, so the copy follows the size the object has by now.
  Wanted()->CopyTo(target);
}

}  // namespace tresk::ui

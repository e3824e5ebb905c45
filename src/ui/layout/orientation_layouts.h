#pragma once

#include "foundation/device/orientation.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/linear_layout_group.h"

namespace tresk::ui {

/// Gives the `LayoutElement` on its object the values of a portrait or a landscape reference.
class DualLayoutElementValues : public OrientationListener<LayoutElement> {
 public:
  /// Finds the references that are missing among its siblings, or makes them from its own values.
  void Initialize();

 protected:
  Handle<LayoutElement> Target() override { return GetNode().Get<LayoutElement>(); }
  void ApplyOrientation(LayoutElement& target, const LayoutElement& reference) override;

 private:
  Handle<LayoutElement> Reference(const std::string& name, int placesAfter);
};

/// Lays its object out again when it is enabled in one of the chosen orientations.
class ForceRebuildLayoutOnOrientationChange : public Component {
 public:
  bool immediateRebuild = false;
  bool portrait = true;
  bool landscape = true;

  void OnOrientationChanged(const OrientationChangedEventArgs& change);

  void OnEnable() override { OnOrientationChanged({OrientationManager::CurrentOrientation()}); }
};

/// A row or a column, by the screen's orientation.
class HorizontalAndVerticalLayoutGroup : public LinearLayoutGroup {
 public:
  explicit HorizontalAndVerticalLayoutGroup(const LinearLayout& settings = {})
      : LinearLayoutGroup(0, settings) {}

  bool isPortraitVertical = false;
  bool isLandscapeVertical = false;
  bool differentSpacing = false;
  float spacingVertical = 0;
  float spacingHorizontal = 0;

  void OnOrientationChange(ScreenOrientation orientation);

 protected:
  void CalculateAlongAxis(int axis) override;

 private:
  bool IsVertical() const;

  ScreenOrientation currentOrientation_ = ScreenOrientation::Portrait;
};

/// Lays some objects out again, a frame after it wakes or starts.
class LayoutRefresher : public Component {
 public:
  bool refreshOnAwake = false;
  bool refreshOnStart = false;
  List<Node> targetsToRefresh;

  Routine LayoutRefreshRoutine();

  void Awake() override;
  void Start() override;
};

/// Gives `target` a row or a column layout, by the size of its own object.
class DimensionBasedLayoutSwitcher : public Component {
 public:
  int axis = 0;
  float threshold = 0;
  Node target;
  /// Groups elsewhere, whose kind and settings are copied.
  Handle<LinearLayoutGroup> belowOrAtThresholdLayout;
  Handle<LinearLayoutGroup> aboveThresholdLayout;

  void OnEnable() override { OnRectChanged(); }
  void OnRectChanged() override;

 private:
  const Handle<LinearLayoutGroup>& Wanted() const;
  Routine Switch();

  RoutineHandle working_;
};

}  // namespace tresk::ui

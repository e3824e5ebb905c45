/*
 * Lets a component take over the values of a reference component that is chosen by orientation.
 * The engine's callbacks all pass the current orientation, which is fixed at Portrait here, so the
 * landscape reference comes into play only when a caller hands LandscapeLeft to
 * OnOrientationChanged. Subclasses say what the target is and how values are copied.
 */
#pragma once

#include "platform/base/enum_names.h"
#include "platform/engine/scene/component.h"

namespace tresk {

enum class ScreenOrientation { None, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
TRESK_ENUM_NAMES(ScreenOrientation, None, Portrait, PortraitUpsideDown, LandscapeLeft,
                 LandscapeRight);

struct OrientationChangedEventArgs {
  ScreenOrientation newOrientation = ScreenOrientation::None;
  ScreenOrientation oldOrientation = ScreenOrientation::None;
};

struct OrientationManager {
  /// The game never turns.
  static constexpr ScreenOrientation CurrentOrientation() { return ScreenOrientation::Portrait; }
};

/// Copies the values of one of two reference components onto a target, by the screen's orientation.
template <class T>
class OrientationListener : public Component {
 public:
  Handle<T> portrait;
  Handle<T> landscape;
  bool updateEachFrame = false;
  /// The one last applied.
  ScreenOrientation ComponentOrientation = ScreenOrientation::None;

  void Awake() final { OnAwake(); }

  // ComponentOrientation starts as None, so the first enabling applies the values; a later one
  // skips them while the orientation is the same.
  void OnEnable() override {
    if (ComponentOrientation != Current()) OnOrientationChanged({Current()});
  }

  // Applies without comparing, so the values are copied again even if OnEnable has just done it.
  void Start() override {
    ComponentOrientation = Current();
    OnOrientationChanged({Current()});
  }

  void Update() override {
    if (updateEachFrame) OnOrientationChanged({Current()});
  }

  /// Does nothing when that orientation has no reference.
  void OnOrientationChanged(const OrientationChangedEventArgs& change) {
    if (ReferenceFor(change.newOrientation)) Apply(change.newOrientation);
  }

  // Unlike OnOrientationChanged, this does not test the reference, so the one for the current
  // orientation must be set.
  void ApplyCurrentOrientation() { Apply(Current()); }

 protected:
  // Dereferenced without a test on every application, so it must not be null by then.
  virtual Handle<T> Target() = 0;
  virtual void ApplyOrientation(T& target, const T& reference) = 0;
  virtual void OnAwake() {}

 private:
  static ScreenOrientation Current() { return OrientationManager::CurrentOrientation(); }

  const Handle<T>& ReferenceFor(ScreenOrientation orientation) const {
    return orientation == ScreenOrientation::LandscapeLeft ? landscape : portrait;
  }

  void Apply(ScreenOrientation orientation) {
    ComponentOrientation = orientation;
    ApplyOrientation(*Target(), *ReferenceFor(orientation));
  }
};

}  // namespace tresk

#pragma once

#include "platform/base/event.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/services/device.h"

namespace tresk::ui {

/// On a camera: keeps what it shows clear of notches and system bars. It measures once, two frames
/// after it starts, and then only when asked.
class SafeAreaFitter : public Component {
 public:
  enum class OverlayName { Top, Bottom, Left, Right };

  struct SafeAreaOverlay {
    OverlayName name;
    Node transform;
  };

  /// Keeps the whole screen, and sizes four bars over the margins instead.
  bool backgroundCamera = false;
  /// All four; of two with one name the later counts.
  List<SafeAreaOverlay> safeAreaOverlays;
  /// Systems below level 28 report no safe area that can be trusted.
  int sdkVersion = Device::kSdkLevel;

  void AdjustSafeArea();
  /// In screen pixels.
  void ApplySafeArea(const Rect& safeArea);
  void ApplyBackground(const Rect& safeArea);

  void Start() override { StartRoutine(AdjustSoon()); }

 private:
  Routine AdjustSoon();
  void SizeOverlay(OverlayName name, int axis, float pixels) const;
};

/// Switches the bars of every camera at once: `ServiceLocator::SafeAreaOverlayController()`.
class SafeAreaOverlayController : public SharedAsset {
 public:
  Event<bool> onOverlayActive;

  void OverlayActive(bool active) { onOverlayActive.Raise(active); }
};

/// On a screen that wants the bars while it is open.
class SafeAreaEnableOverlays : public Component {
 public:
  void OnEnable() override { Shared<SafeAreaOverlayController>().OverlayActive(true); }
  void OnDisable() override { Shared<SafeAreaOverlayController>().OverlayActive(false); }
};

class SafeAreaOverlayActivator : public Component {
 public:
  Handle<SafeAreaOverlayController> controller;
  List<Node> overlays;

  void OnOverlayActive(bool active);

  void OnEnable() override;
  void OnDisable() override { subscription_.Cancel(); }

 private:
  Subscription subscription_;
};

}  // namespace tresk::ui

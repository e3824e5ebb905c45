#pragma once

#include <string>

#include "navigation/legacy/animated_nav_panel.h"

namespace tresk {
class Canvas;
}

namespace tresk::navigation {

/// Lifts named groups of canvases, such as the balances, above an overlay popup.
class OverlayManager : public Component {
 public:
  struct OverlayConfig {
    /// Also that of the animator's bool.
    std::string name;
    List<Handle<Canvas>> canvases;
  };

  Promise<> SetOverlayEnabled(std::string overlay, bool enabled);
  bool IsOverlayEnabled(const std::string& overlay) const;
  void EnableOverlay(std::string overlay) { SetOverlayEnabled(std::move(overlay), true).Forget(); }
  void DisableOverlay(std::string overlay) {
    SetOverlayEnabled(std::move(overlay), false).Forget();
  }
  void ToggleOverlay(std::string overlay) {
    SetOverlayEnabled(overlay, !IsOverlayEnabled(overlay)).Forget();
  }

  Handle<Animator> animator;
  List<OverlayConfig> overlays;

 private:
  List<Handle<Canvas>> CanvasesOf(const std::string& overlay) const;
  void OverrideSorting(const std::string& overlay, bool lifted) const;
};

/// An older screen that turns an overlay on while it shows, if it is given a manager.
class OverlayPopup : public AnimatedNavPanel {
 public:
  Promise<> OnEnter() override { return WithOverlay(AnimatedNavPanel::OnEnter(), true); }
  Promise<> OnExit() override { return WithOverlay(AnimatedNavPanel::OnExit(), false); }

  Handle<OverlayManager> overlayManager;
  std::string panelOverlay;

 private:
  Promise<> WithOverlay(const Promise<>& own, bool enabled) const;
};

}  // namespace tresk::navigation

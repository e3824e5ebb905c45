/*
 * Shows and hides named overlays by an animator flag and by the sorting of their canvases. The
 * sorting is lifted before the animation starts and dropped once the animator rests, so a closing
 * overlay keeps its place until then.
 */
#include "navigation/transitions/overlay_manager.h"

#include "navigation/transitions/transition_providers.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas.h"

namespace tresk::navigation {

Promise<> OverlayManager::SetOverlayEnabled(std::string overlay, bool enabled) {
  if (enabled) OverrideSorting(overlay, true);
  if (animator) animator->SetBool(overlay, enabled);
  co_await AnimatorRests(animator);
  if (!enabled) OverrideSorting(overlay, false);
}

// Still true while the overlay closes. The first canvas speaks for all, as they are set together;
// an unknown name has none and gives false.
bool OverlayManager::IsOverlayEnabled(const std::string& overlay) const {
  const auto first = CanvasesOf(overlay).FirstOrDefault();
  return first && first->overrideSorting;
}

List<Handle<Canvas>> OverlayManager::CanvasesOf(const std::string& overlay) const {
  return overlays.Find([&](const OverlayConfig& config) { return config.name == overlay; })
      .ValueOrDefault()
      .canvases;
}

void OverlayManager::OverrideSorting(const std::string& overlay, bool lifted) const {
  for (const auto& canvas : CanvasesOf(overlay)) canvas->overrideSorting = lifted;
}

// With a manager, the result waits for both the popup's own transition and the overlay's.
Promise<> OverlayPopup::WithOverlay(const Promise<>& own, bool enabled) const {
  if (!overlayManager) return own;
  return Promise<>::All(own, overlayManager->SetOverlayEnabled(panelOverlay, enabled));
}

}  // namespace tresk::navigation

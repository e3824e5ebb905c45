/*
 * Fits a camera to the part of the screen clear of notches, either by shrinking its viewport or by
 * sizing four bars over the margins. Both paths start from the same safe area in pixels and do
 * nothing when it covers the screen. A separate component switches the bars on and off when the
 * shared controller raises its event.
 */
#include "ui/screen/safe_area.h"

#include "platform/engine/canvas/camera.h"
#include "platform/engine/services/screen.h"

namespace tresk::ui {
namespace {

constexpr int kFirstSdkWithSafeArea = 28;

// A tenth of a pixel of slack on each axis absorbs rounding.
bool IsWholeScreen(const Rect& area) {
  const Vector2 lacking = Screen::Size() - area.Size();
  return std::abs(lacking.x) <= 0.1f && std::abs(lacking.y) <= 0.1f;
}

}  // namespace

Routine SafeAreaFitter::AdjustSoon() {
  co_await DelayFrames(2);
  AdjustSafeArea();
}

void SafeAreaFitter::AdjustSafeArea() {
  if (sdkVersion < kFirstSdkWithSafeArea) return;
  backgroundCamera ? ApplyBackground(Screen::SafeArea()) : ApplySafeArea(Screen::SafeArea());
}

void SafeAreaFitter::ApplySafeArea(const Rect& safeArea) {
  if (IsWholeScreen(safeArea)) return;
  // The viewport is in fractions of the screen: a 100-pixel margin below on a 2000-pixel screen
  // puts its lower edge at 0.05.
  GetNode().Get<Camera>()->viewport =
      Rect::FromMinMax(safeArea.Min() / Screen::Size(), safeArea.Max() / Screen::Size());
}

void SafeAreaFitter::ApplyBackground(const Rect& safeArea) {
  if (IsWholeScreen(safeArea)) return;
  SizeOverlay(OverlayName::Left, 0, safeArea.x);
  SizeOverlay(OverlayName::Right, 0, Screen::Size().x - safeArea.XMax());
  SizeOverlay(OverlayName::Top, 1, Screen::Size().y - safeArea.YMax());
  SizeOverlay(OverlayName::Bottom, 1, safeArea.y);
}

void SafeAreaFitter::SizeOverlay(OverlayName name, int axis, float pixels) const {
  const auto overlay =
      safeAreaOverlays.FindLast([&](const auto& each) { return each.name == name; });
  if (!overlay) throw KeyNotFoundError("A background camera needs all four safe-area overlays.");
  const Node& bar = overlay->transform;
  Vector2 size = bar.Size();
  // Pixels become the bar's own units: 90 pixels, at 3 pixels per unit and a scale of 1, give 30.
  size[axis] = pixels / (View::PixelsPerUnit() * bar.WorldScale()[axis]);
  bar.SetSize(size);
}

void SafeAreaOverlayActivator::OnEnable() {
  if (!controller) return;
  subscription_ =
      controller->onOverlayActive.Subscribe(this, &SafeAreaOverlayActivator::OnOverlayActive);
}

void SafeAreaOverlayActivator::OnOverlayActive(bool active) {
  for (const Node& overlay : overlays) overlay.SetActive(active);
}

}  // namespace tresk::ui

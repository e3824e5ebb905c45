/*
 * Measures the frame rate and draws it in a small window. Update adds up every frame, the Measure
 * routine turns the sums into text and colour and then clears them, and OnGUI only draws that last
 * result. The guiEnabled_ flag says what is shown, and ToggleFPSCounter keeps it, the routine and
 * the user's stored setting in step.
 */
#include "devtools/debug_gui/fps_counter.h"

#include <algorithm>

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "ui/kit/theme.h"

namespace tresk::devtools {

std::string FPSCounter::Key() const {
  const auto users = ServiceLocator::UserManager();
  // With no user manager the key is the bare prefix.
  return "FPS_ENABLED_" + (users ? users->CurrentUser()->UserId : std::string());
}

bool FPSCounter::IsFPSCounterEnabled() const { return SelectablePrefs::GetInt(Key(), 0) != 0; }

void FPSCounter::SetIsFPSCounterEnabled(bool enabled) const {
  SelectablePrefs::SetInt(Key(), enabled ? 1 : 0);
}

std::string FPSCounter::FormatRate(float rate, int decimals) {
  const int shown = std::clamp(decimals, 0, 10);
  // The inner call builds the pattern, its doubled braces giving single ones: 1 decimal makes
  // "{0:F1}", which shows 59.94 as "59.9".
  return Format(Format("{{0:F{0}}}", shown), rate);
}

Color FPSCounter::ColorOf(float rate) {
  if (rate >= 30) return kit::color::kGreen;
  if (rate > 10) return kit::color::kRed;
  return kit::color::kGold;
}

void FPSCounter::Start() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &FPSCounter::FollowTheUser);
  }
  // The subscription only covers later events, so the stored setting is also applied now.
  FollowTheUser();
}

void FPSCounter::FollowTheUser() {
  if (IsFPSCounterEnabled() != guiEnabled_) ToggleFPSCounter();
}

void FPSCounter::ToggleFPSCounter() {
  // The old routine is stopped first, since two of them would clear each other's sums.
  if (fpsRoutine_) fpsRoutine_.Stop();
  fpsRoutine_ = {};
  if (guiEnabled_) {
    guiEnabled_ = false;
  } else {
    fpsRoutine_ = StartRoutine(Measure());
    guiEnabled_ = true;
  }
  SetIsFPSCounterEnabled(guiEnabled_);
}

void FPSCounter::Update() {
  const float frame = Clock::UnscaledDeltaTime();
  if (frame > 0) accum_ += Clock::TimeScale() / frame;
  ++frames_;
}

Routine FPSCounter::Measure() {
  while (true) {
    // This is the mean of the per-frame rates: frames at 50 and 25 give 37.5. No frames give 0
    // instead of a division by zero.
    const float rate = frames_ > 0 ? accum_ / static_cast<float>(frames_) : 0;
    sFPS_ = FormatRate(rate, nbDecimal);
    color_ = ColorOf(rate);
    accum_ = 0;
    frames_ = 0;
    co_await Delay(frequency);
  }
}

void FPSCounter::OnGUI() {
  if (!guiEnabled_) return;
  GUI::SetLabelColor(updateColor ? color_ : Color::White());
  startRect = GUI::BeginWindow(0, startRect);
  GUI::Label(sFPS_ + " FPS", GUIStyle::Large);
  if (allowDrag) GUI::DragWindow();
  GUI::EndWindow();
}

}  // namespace tresk::devtools

/*
 * Starts the loading when the splash gains focus, and moves the bar towards its progress in each
 * frame. A countdown beside it reveals the help button if the start takes long; it runs apart from
 * the loading until someone stops it.
 */
#include "app/splash/splash_controller.h"

#include "app/loading/start_loading_operation.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/registry.h"

namespace tresk::app {
namespace {

/// Of the whole bar, each second.
constexpr float kBarSpeed = 2.5f;

}  // namespace

const Static<std::string> SplashController::TutorialStep([] { return std::string("-"); });

bool SplashController::RequestedTutorial() { return SelectablePrefs::HasKey("RequestedTutorial"); }

void SplashController::Awake() { ServiceLocator::Provide<SplashController>(*this); }

// Losing focus hides the popups but stops neither the loading nor the countdown.
void SplashController::OnPanelFocus(bool entering) {
  if (popups) popups.SetActive(entering);
  // The first run's question and deck selection come over it from the loading, past open-app.
  if (!entering) return;
  if (!helpCountdown_) helpCountdown_ = StartRoutine(HelpButtonCountdown());
  loading->Run().Forget();
}

Routine SplashController::HelpButtonCountdown() {
  // Real time, so the wait does not depend on the game clock's scale.
  co_await DelayRealTime(kHelpButtonSeconds);
  if (helpButton) helpButton.SetActive(true);
}

void SplashController::StopHelpButtonCountdown() {
  if (helpCountdown_) helpCountdown_.Stop();
}

void SplashController::OpenHelp() {
  // Opens each registered help, and does nothing while none is registered.
  for (const auto& help : Registry<SplashHelp>::All()) help.open();
}

void SplashController::Update() {
  // Limits the speed, so that a jump in progress shows as a quick slide: at 2.5 bars a second,
  // going from 0.2 to 0.7 takes 0.2 seconds.
  progress->SetValue(
      MoveTowards(progress->Value(), loading->Progress(), kBarSpeed * Clock::DeltaTime()));
}

}  // namespace tresk::app

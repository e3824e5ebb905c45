#include "app/splash/splash_controller.h"

#include "app/loading/start_loading_operation.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/controls/slider.h"

namespace tresk::app {
namespace {

/// Of the whole bar, each second.
constexpr float kBarSpeed = 2.5f;

}  // namespace

const Static<std::string> SplashController::TutorialStep([] { return std::string("-"); });

bool SplashController::RequestedTutorial() { return SelectablePrefs::HasKey("RequestedTutorial"); }

void SplashController::Awake() { ServiceLocator::Provide<SplashController>(*this); }

void SplashController::OnPanelFocus(bool entering) {
  // TODO(ftue): ask the first-start tutorial question, and run the deck selection.
  // TODO(support): offer the help desk when the start takes long (StopHelpButtonCountdown).
  if (entering) loading->Run().Forget();
}

void SplashController::Update() {
  progress->SetValue(
      MoveTowards(progress->Value(), loading->Progress(), kBarSpeed * Clock::DeltaTime()));
}

}  // namespace tresk::app

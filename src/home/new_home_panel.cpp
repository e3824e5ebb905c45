/*
 * Drives the home's special events button: whether it shows, whether its spinner turns and what a
 * tap opens. The services behind it may be absent, so each one is looked up at the time of use and
 * checked first. The button's visibility is worked out anew on enabling, on filling and on two
 * user events.
 */
#include "home/new_home_panel.h"

#include "cloud/i_user_manager.h"
#include "events/ticketed/special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon_manager.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/log.h"
#include "progression/adventure/adventure_controller.h"
#include "ui/kit/kit.h"

namespace tresk::home {

void NewHomePanel::Start() {
  if (spButtonSpinner) spButtonSpinner.SetActive(true);
  StartRoutine(HideSpinnerOnceLoaded());
}

// Looks the controller up again in every frame. A missing controller ends the wait as a finished
// load does, so the spinner can't turn for ever without one.
Routine NewHomePanel::HideSpinnerOnceLoaded() {
  while (true) {
    const auto events = ServiceLocator::SpecialEventsController();
    if (!events || !events->IsLoading) break;
    co_await NextFrame();
  }
  if (spButtonSpinner) spButtonSpinner.SetActive(false);
}

void NewHomePanel::OnEnable() {
  SetButtons();
  // The subscriptions last only while the panel is enabled; OnDisable drops both by the same
  // owner.
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnGSDone.Subscribe(this, &NewHomePanel::SetButtons);
    users->OnUserChanged.Subscribe(this,
                                   [this](const data::UserChangedEventArgs&) { SetButtons(); });
  }
}

void NewHomePanel::OnDisable() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnGSDone.Unsubscribe(this);
    users->OnUserChanged.Unsubscribe(this);
  }
}

void NewHomePanel::Fill() {
  SetButtons();
  if (const auto events = ServiceLocator::SpecialEventsController()) {
    events->SelectEvent(nullptr, false);
  }
  if (const auto hints = ServiceLocator::HintBalloonManager()) hints->RaiseEvents();
}

void NewHomePanel::SetButtons() {
  if (spContainer)
    spContainer.SetActive(static_cast<bool>(ServiceLocator::SpecialEventsController()));
}

void NewHomePanel::SpecialEventsButton() {
  const auto events = ServiceLocator::SpecialEventsController();
  if (!events) return;
  if (events->IsLoading) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    return;
  }
  // The adventure goes before the special event. While it isn't ready the tap does nothing; ready
  // and enabled, it takes the tap; ready but disabled, it lets the tap fall through to the event.
  if (const auto adventure = ServiceLocator::AdventureController()) {
    LogDebug("Adventure status - controller ready? {0} enabled? {1}", adventure->IsReady,
             adventure->IsEnabled());
    if (!adventure->IsReady) return;
    if (adventure->IsEnabled()) {
      navigation::OpenOnceIn(progression::kAdventureMainPanelProxy).Forget();
      return;
    }
  }
  if (!events->IsReady) return;
  if (!events->CurrentEvent) {
    kit::ShowToast("NoSpecialEvents", "AL MOMENTO NON CI SONO EVENTI.");
    return;
  }
  events->OpenScreen().Forget();
}

}  // namespace tresk::home

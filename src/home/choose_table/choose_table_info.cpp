/*
 * Writes the time left until a given moment into a label at each new second, with a timer that
 * InitTimer restarts and Hide stops.
 */
#include "home/choose_table/choose_table_info.h"

#include "foundation/services/service_locator.h"
#include "platform/base/text.h"
#include "platform/engine/text/text.h"
#include "ui/time/timer_controller.h"

namespace tresk::home {

void ChooseTableInfoMono::Awake() {
  internalTimer->OnSecondChanged.Subscribe(this, &ChooseTableInfoMono::ShowTime);
}

void ChooseTableInfoMono::ShowTime() {
  expirationText->SetText(ToLower(internalTimer->TimerTextDays()));
}

void ChooseTableInfoMono::InitTimer(DateTime date) {
  expirationObj.SetActive(true);
  internalTimer->StopTimer(false);
  expirationText->SetText("-");
  // Both sides are in UTC, and an equal moment counts as passed: the dash stays and the timer
  // stays stopped.
  if (ServiceLocator::NowProvider()->UtcNow() >= date.ToUniversalTime()) return;
  internalTimer->Initialize(date.ToUniversalTime(), ServiceLocator::NowProvider());
  internalTimer->StartTimer();
  ShowTime();  // it may not be awake yet
}

void ChooseTableInfoMono::Hide() {
  internalTimer->StopTimer(false);
  expirationObj.SetActive(false);
}

}  // namespace tresk::home

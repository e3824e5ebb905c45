/*
 * Asks the service locator anew on each call, so a provider that appears later takes over from the
 * device's clock for callers that don't keep the handle.
 */
#include "ui/time/app_clock.h"

#include "foundation/services/service_locator.h"

namespace tresk::ui {

Handle<INowProvider> AppClock() {
  if (Handle<INowProvider> clock = ServiceLocator::NowProvider()) return clock;
  return Singleton<SystemNowProvider>();
}

}  // namespace tresk::ui

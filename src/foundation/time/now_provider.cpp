/*
 * Asks the locator for the clock at each call, so one provided later takes effect from the next
 * call on.
 */
#include "foundation/time/now_provider.h"

#include "foundation/services/service_locator.h"

namespace tresk {

DateTime TrustedUtcNow() {
  const auto clock = ServiceLocator::NowProvider();
  return clock ? clock->UtcNow() : DateTime::UtcNow();
}

DateTime TrustedLocalNow() {
  const auto clock = ServiceLocator::NowProvider();
  return clock ? clock->LocalNow() : DateTime::Now();
}

}  // namespace tresk

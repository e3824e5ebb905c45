/*
 * Start puts the placeholder values in place and launches Request without waiting for it, so
 * readers may see "not_set" until the answer arrives. An error is logged, leaves the placeholders
 * as they are and isn't retried here.
 */
#include "analytics/contexts/motra_ads_manager.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/sdk/ad_mediation.h"

namespace tresk::analytics {

void MotraAdsManager::Start() {
  AdvertisingId = "not_set";
  TrackingEnabled = false;
  Request().Forget();
}

Task<> MotraAdsManager::Request() {
  const auto answer = co_await sdk::AdMediation().RequestAdvertisingIdentifier();
  if (!answer.error.empty()) {
    IsReady = false;
    ServiceLocator::Log()->Error("[MotraAdsManager] RequestAdvertisingIdentifierAsync error: {0}",
                                 answer.error);
    co_return;
  }
  AdvertisingId = answer.id;
  IsReady = true;
  TrackingEnabled = answer.trackingEnabled;
}

}  // namespace tresk::analytics

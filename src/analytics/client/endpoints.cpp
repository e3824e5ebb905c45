#include "analytics/client/endpoints.h"

#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/safe_date_time.h"
#include "platform/engine/services/settings.h"

namespace tresk::analytics {

std::string BuiltInEndpoint(bool isLive) {
  return Settings::Get("analytics.collector") + "/api/v3/" + Settings::Get("analytics.projectKey") +
         (isLive ? "/live/events" : "/preview/events");
}

SafeTime TrustedNow() {
  const auto clock = dynamic_cast<const GoogleNowProvider*>(ServiceLocator::NowProvider().Get());
  return clock ? SafeTime{clock->UtcNow(), clock->IsSafe()} : SafeTime{DateTime::UtcNow()};
}

std::string TreskAnalyticsEndpointProvider::GetEndpointUrl() const {
  return IsLive() ? live : preview;
}

Ref<QuillfenAnalytics> QuillfenAnalyticsProvider::CreateInstance() {
  return MakeRef<QuillfenAnalytics>(IsLive() ? endpointUrlLive : endpointUrlPreview,
                                    safeTimeProvider, args);
}

bool IsLive() { return Services::Get<backend::IKorvexClient>()->IsLive(); }

}  // namespace tresk::analytics

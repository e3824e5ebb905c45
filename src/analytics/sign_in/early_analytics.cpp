/*
 * Sends the events of the sign-in and of the tracking prompt through clients built here.
 * MakeClient gives both the app and device contexts. The login adds a user context and builds its
 * client at the first event that has a user id, while the prompt's component builds its own in
 * Start and then empties its waiting values on each frame and on disable.
 */
#include "analytics/sign_in/early_analytics.h"

#include "analytics/client/endpoints.h"
#include "analytics/contexts/contexts.h"
#include "analytics/events/app_events.h"
#include "backend/connection/i_korvex_connection_database.h"
#include "foundation/services/services.h"

namespace tresk::analytics {
namespace {

Ref<QuillfenAnalytics> MakeClient() {
  // Only the exact set name "live" selects the live endpoint; any other name passes false.
  const bool isLive =
      Services::Get<backend::IKorvexConnectionDatabase>()->CurrentSetName() == "live";
  const auto client =
      MakeRef<QuillfenAnalytics>(BuiltInEndpoint(isLive), MakeRef<TrustedTimeProvider>());
  client->RegisterContext<AppCtx>(GetAppCtx);
  client->RegisterContext<DeviceCtx>(GetDeviceCtx);
  client->SetGlobalContexts<AppCtx, DeviceCtx>();
  return client;
}

}  // namespace

void AnalyticsV3_Login::Init() {
  analytics = MakeClient();
  analytics->RegisterContext<UserCtx>({this, &AnalyticsV3_Login::getUserCtx});
  analytics->SetGlobalContexts<AppCtx, DeviceCtx, UserCtx>();
}

void AnalyticsV3_Login::SendEvent_NavigationOpenelement(const std::string& element_id,
                                                        const std::string& newUserId) {
  // An empty newUserId keeps the id of an earlier call, so later steps need not repeat it.
  if (!newUserId.empty()) userId = newUserId;
  if (userId.empty()) return;
  if (!analytics) Init();
  analytics->SendEvent(events::NavigationOpenelement::Get(element_id));
}

Optional<UserCtx> AnalyticsV3_Login::getUserCtx() const {
  return UserCtx::Get(userId, "", DateTime::Now().ToString("O"), userId);
}

void AnalyticsV3_ATT::Start() { analytics = MakeClient(); }

void AnalyticsV3_ATT::tryToSendEvent() {
  // Before Start there is no client, and the waiting values stay in place for a later call.
  if (!analytics) return;
  // The exchange empties the member as it is read; otherwise the next Update would send the same
  // event again.
  if (const auto element = std::exchange(navigationElementId, {})) {
    analytics->SendEvent(events::NavigationOpenelement::Get(*element));
  }
  if (const auto isAllowed = std::exchange(globalTrackingConsent, {})) {
    analytics->SendEvent(events::GlobalTrackingconsent::Get(*isAllowed));
  }
}

}  // namespace tresk::analytics

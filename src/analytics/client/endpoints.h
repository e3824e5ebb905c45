#pragma once

#include <string>

#include "analytics/client/analytics_client.h"
#include "foundation/services/service_provider.h"

namespace tresk::analytics {

/// The collector's address for the live environment or for the others, from the settings
/// "analytics.collector" and "analytics.projectKey".
std::string BuiltInEndpoint(bool isLive);

/// The clock that the player cannot turn, once it has been compared with a server's.
SafeTime TrustedNow();

class TrustedTimeProvider final : public RefCounted, public ISafeTimeProvider {
 public:
  SafeTime GetUtcNow() const override { return TrustedNow(); }
};

class AbstractEndpointGetter : public RefCounted {
 public:
  virtual std::string GetEndpointUrl() const = 0;
};

/// The collector of the environment that the backend's client talks to.
class TreskAnalyticsEndpointProvider final : public AbstractEndpointGetter {
 public:
  std::string GetEndpointUrl() const override;

  std::string live = BuiltInEndpoint(true);
  std::string preview = BuiltInEndpoint(false);
};

/// Makes the client that `Services` hands out, for those who do not send through the manager.
class QuillfenAnalyticsProvider final : public LazyScriptableService<QuillfenAnalytics> {
 public:
  std::string endpointUrlLive = BuiltInEndpoint(true);
  std::string endpointUrlPreview = BuiltInEndpoint(false);
  Ref<ISafeTimeProvider> safeTimeProvider = MakeRef<TrustedTimeProvider>();
  QuillfenAnalytics::OptionalArgs args;

 private:
  Ref<QuillfenAnalytics> CreateInstance() override;
};

/// Whether the backend's client talks to the live environment.
bool IsLive();

}  // namespace tresk::analytics

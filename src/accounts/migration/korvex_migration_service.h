#pragma once

#include "accounts/migration/migration_records.h"
#include "accounts/sign_in/authentication_provider.h"
#include "analytics/client/endpoints.h"

namespace tresk::accounts {

struct AnalyticsOptions {
  /// Used when there is no getter.
  std::string endpointUrl;
  Ref<analytics::AbstractEndpointGetter> endpointUrlGetter;
  bool logEventsToConsole = false;
};

/// Signs in, and brings over the account that the credential has on the previous backend, if any.
/// The caller then switches to the handle or links it, as after any sign-in. A run that fails has
/// told the player so; one that the player puts off is cancelled. Either way the next goes on from
/// what the backends have stored.
class KorvexMigrationService final : public ScriptableService<KorvexMigrationService> {
 public:
  Ref<KorvexMigrationService> Get() override { return this; }

  HandleTask AuthenticateAndMigrate(std::string authProvider, Tokens parameters = {},
                                    CancellationToken cancellationToken = {});
  /// For a user who is signed in to the previous backend already.
  HandleTask MigrateGSUser(GSUser gsUser, CancellationToken cancellationToken = {});

  /// Every later event of a migration carries that context.
  template <class C>
  void RegisterAnalyticsContext(std::type_identity_t<Func<Optional<C>()>> getContext) {
    Analytics()->RegisterContext<C>(std::move(getContext));
    SetGlobal(typeid(C), true);
  }
  template <class C>
  void UnregisterAnalyticsContext() {
    Analytics()->UnregisterContext<C>();
    SetGlobal(typeid(C), false);
  }

  /// The migration's own client, which works before the app has opened.
  Ref<analytics::QuillfenAnalytics> Analytics();

  AnalyticsOptions analyticsOptions{.endpointUrlGetter =
                                        MakeRef<analytics::TreskAnalyticsEndpointProvider>()};

 private:
  std::string GetEndpointUrl() const;
  void SetGlobal(std::type_index context, bool isGlobal);

  Ref<analytics::QuillfenAnalytics> analytics_;
  std::vector<std::type_index> globalContexts_;
};

}  // namespace tresk::accounts

/*
 * Gives every migration a MigrationRun of its own and has a failure reported before the caller
 * gets the outcome. The runs share one analytics client, made on first use, and the registered
 * contexts are kept in globalContexts_ and handed to that client whole after each change.
 */
#include "accounts/migration/korvex_migration_service.h"

#include "accounts/migration/migration_run.h"

namespace tresk::accounts {

HandleTask KorvexMigrationService::AuthenticateAndMigrate(std::string authProvider,
                                                          Tokens parameters,
                                                          CancellationToken cancellationToken) {
  const auto run = MakeRef<MigrationRun>(Analytics(), cancellationToken);
  const HandleTask handle = run->AuthenticateAndMigrateInternal(authProvider, parameters);
  // Settled gives control back even if the run failed, which leaves room for the report before
  // Result passes the outcome on.
  static_cast<void>(co_await Settled(handle));
  // An error of another type goes to the caller without a report from here, unlike in
  // MigrateGSUser, which reports every fault.
  if (handle.Error().Is<MigrationException>()) co_await run->ReportFailure(handle.Error());
  co_return handle.Result();
}

HandleTask KorvexMigrationService::MigrateGSUser(GSUser gsUser,
                                                 CancellationToken cancellationToken) {
  const auto run = MakeRef<MigrationRun>(Analytics(), cancellationToken);
  const HandleTask handle = run->MigrateGSUser(gsUser, nullptr);
  static_cast<void>(co_await Settled(handle));
  if (handle.IsFaulted()) co_await run->ReportFailure(handle.Error());
  co_return handle.Result();
}

Ref<analytics::QuillfenAnalytics> KorvexMigrationService::Analytics() {
  using analytics::QuillfenAnalytics;
  using analytics::SafeTime;
  // The options are read once, when the client is made. Changing them after the first run or
  // context registration has no effect on it.
  if (analytics_) return analytics_;
  const Func<SafeTime()> deviceTime(kNoOwner, [] { return SafeTime{DateTime::UtcNow(), false}; });
  analytics_ = MakeRef<QuillfenAnalytics>(
      GetEndpointUrl(), deviceTime,
      QuillfenAnalytics::OptionalArgs{.logEventsToConsole = analyticsOptions.logEventsToConsole});
  return analytics_;
}

std::string KorvexMigrationService::GetEndpointUrl() const {
  const auto& getter = analyticsOptions.endpointUrlGetter;
  return getter ? getter->GetEndpointUrl() : analyticsOptions.endpointUrl;
}

void KorvexMigrationService::SetGlobal(std::type_index context, bool isGlobal) {
  // Erasing first keeps one entry for each type, so a context registered twice is still gone after
  // one removal.
  std::erase(globalContexts_, context);
  if (isGlobal) globalContexts_.push_back(context);
  Analytics()->SetGlobalContexts(globalContexts_);
}

}  // namespace tresk::accounts

#pragma once

#include "accounts/migration/i_migration_ux.h"
#include "accounts/migration/migration_analytics.h"
#include "accounts/migration/unit_transfer.h"
#include "accounts/sign_in/account_service.h"
#include "analytics/client/analytics_client.h"
#include "foundation/services/services.h"

namespace tresk::accounts {

/// One call of `KorvexMigrationService`. Its steps are in three files: the run as a whole, the
/// linking of the old account's sign-ins, and the moving of its data.
class MigrationRun final : public RefCounted {
 public:
  using AuthHandle = Ref<IAuthenticationHandle>;

  MigrationRun(Ref<analytics::IAnalytics> analytics, CancellationToken cancellationToken)
      : analytics_(std::move(analytics)), cancellation_(std::move(cancellationToken)) {}

  HandleTask AuthenticateAndMigrateInternal(std::string authProvider, Tokens parameters);
  /// `handle` is the credential that the player signed in with, or none.
  HandleTask MigrateGSUser(GSUser gsUser, AuthHandle handle);
  /// Tells the log, the analytics and the player.
  Task<> ReportFailure(ErrorPtr error);

 private:
  using Session = Ref<net::Session>;
  using Status = MigrationMigrateitem_Status;
  using UnitResults = List<MigrationUnitResult>;

  static auto GSClient() { return Services::Get<IGameSparksMigrationClient>(); }
  static auto NKClient() { return Services::Get<INakamaMigrationClient>(); }
  static auto Auth() { return Services::Get<IAccountService>(); }
  static auto UX() { return Services::Get<IMigrationUX>(); }
  static AuthMethod MethodOf(const IAuthenticationHandle& handle);

  // migration_run.cpp
  HandleTask MigrateAccountOf(AuthHandle handle);
  Task<GSUser> GSAuthenticate(AuthMethod type, std::string token);
  HandleTask FindOrCreateReceiver(std::string gsUserId, AuthHandle handle);
  Task<> ReadStatus(Session session, Optional<SignedAuthentications> authentications);
  Task<> AskToStart(GSUser gsUser);
  Task<> MoveDataAndFinish(Session receiver);

  // migration_run_linking.cpp
  Task<> ConnectOwnCredential(Session session, AuthHandle handle);
  /// Gives the handle of the first method that it linked, or none.
  HandleTask ConnectAuthentications(Session session);
  HandleTask ConnectAuth(Session session, AuthMethod auth);
  /// None when the sign-in fails.
  HandleTask TrySignIn(Session session, AuthMethod auth, double start);
  Task<> Link(Session session, AuthHandle handle, double start);
  void MarkConnected(const AuthMethod& auth);
  void SendAuthEvent(const std::string& authType, Status status, double start,
                     const std::string& reason = {});

  // migration_run_data.cpp
  Task<UnitResults> MigrateData(Session session);
  UnitTask MigrateMainUnit(Session session, std::string unit);
  Task<UnitResults> MigrateUnits(Session session, List<std::string> units, MigrationConfig config);
  void UpdateProgress();
  void ReportProgress();
  void SendMigrationEvent(const MigrationUnitResult& result);

  template <class E>
  void SendEvent(const E& event) {
    analytics_->SendEvent(event, ctx_.ToCtx());
  }

  Ref<analytics::IAnalytics> analytics_;
  CancellationToken cancellation_;
  CurrentMigration ctx_;
  MigrationStatus status_;
  Ref<ProgressReporter> progressReporter_ = MakeRef<ProgressReporter>();
  /// The downloads and uploads that are done.
  int opCount_ = 0;
};

}  // namespace tresk::accounts

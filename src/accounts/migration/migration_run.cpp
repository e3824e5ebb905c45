#include "accounts/migration/migration_run.h"

#include "accounts/migration/set_migrated_auth_handle_wrapper.h"
#include "analytics/events/app_events.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tresk::accounts {
namespace {

constexpr int kIssueDetailLength = 250;

/// None for a handle that is none, or has no account.
Optional<std::string> PlayerOf(const Ref<IAuthenticationHandle>& handle) {
  if (!handle || !handle->IsRegistered()) return {};
  return handle->Session()->UserId;
}

[[noreturn]] void ThrowMismatch(const std::string& gsUserId, const std::string& receiver,
                                const AuthMethod& method, const std::string& owner) {
  LogWarning("Players mismatch. Nakama {0}: {1}, GS user id: {2} (Nakama user: {3})",
             method.authType, owner, gsUserId, receiver);
  throw MigrationException(
      Format("Player authentication mismatch. Gamesparks player with ID {0} (social: {1}: {2}) was "
             "expected to be Nakama player {3}. Instead social is connected to Nakama player {4}.",
             gsUserId, method.authType, method.socialId, receiver, owner),
      ErrorCodes::AuthenticationAlreadyConnected);
}

}  // namespace

AuthMethod MigrationRun::MethodOf(const IAuthenticationHandle& handle) {
  return {handle.Provider()->AccountType(), handle.SocialId()};
}

HandleTask MigrationRun::AuthenticateAndMigrateInternal(std::string authProvider,
                                                        Tokens parameters) {
  LogInfo("Authenticating on Nakama with {0}", authProvider);
  const AuthHandle handle = co_await Auth()->Authenticate(authProvider, parameters);
  cancellation_.ThrowIfCancellationRequested();
  LogInfo("Nakama user exists: {0}", handle->IsRegistered());
  try {
    co_return co_await MigrateAccountOf(handle);
  } catch (const GSAuthException& error) {
    LogInfo("GS auth exception: {0}, continuing...", error.Message());
    if (error.Code != ErrorCodes::GsUserNotFound) throw;
  } catch (const MigrationException&) {
    throw;
  } catch (const CancelledError&) {
    throw;
  } catch (const Error& error) {
    throw MigrationException("Unknown error during migration", error, ErrorCodes::UnknownError);
  }

  // There is no old account, so there is nothing to move.
  if (!handle->IsRegistered()) co_return MakeRef<SetMigratedAuthHandleWrapper>(handle, NKClient());
  co_await NKClient()->SetMigrated(handle->Session());
  co_return handle;
}

HandleTask MigrationRun::MigrateAccountOf(AuthHandle handle) {
  if (handle->IsRegistered()) {
    co_await ReadStatus(handle->Session(), {});
    ctx_.gsId = status_.gsUserId;
    if (status_.migrated) {
      co_await ConnectAuthentications(handle->Session());
      co_return handle;
    }
  }
  const AuthMethod method = MethodOf(*handle);
  LogInfo("Authenticating on GS with {0}", method.authType);
  const GSUser gsUser = co_await GSAuthenticate(method, handle->Token());
  LogInfo("Authenticated on GS: {0}", gsUser.id);
  co_return co_await MigrateGSUser(gsUser, handle);
}

Task<GSUser> MigrationRun::GSAuthenticate(AuthMethod type, std::string token) {
  Optional<GSUser> user;
  try {
    user = co_await GSClient()->Authenticate(type, token);
  } catch (const Error& error) {
    const std::string issue =
        error.Message() + "\n" + Truncate(error.ToString(), kIssueDetailLength);
    analytics_->SendEvent(analytics::events::LogIssue::Get("MigrationApi Authentication", issue));
    throw GSAuthException("GS auth failed", error, ErrorCodes::GsAuthenticationException);
  }
  if (!user) throw GSAuthException("GS user not found", ErrorCodes::GsUserNotFound);
  co_return *user;
}

HandleTask MigrationRun::MigrateGSUser(GSUser gsUser, AuthHandle handle) {
  ctx_.gsId = gsUser.id;
  const AuthHandle gsAuthHandle = co_await FindOrCreateReceiver(gsUser.id, handle);
  const Session receiver = gsAuthHandle->Session();
  LogInfo("Get migration status from Nakama");
  co_await ReadStatus(receiver, gsUser.authentications);

  Task<> finalizeState = Task<>::Completed();
  if (!status_.migrated) co_await AskToStart(gsUser);
  if (!status_.migrated && !gsUser.finalized) {
    finalizeState = GSClient()->FinalizePlayerState();
    LogInfo("Start GS player state finalization ({0})", gsUser.id);
  }

  if (handle && !handle->IsRegistered()) co_await ConnectOwnCredential(receiver, handle);
  const AuthHandle connectedHandle = co_await ConnectAuthentications(receiver);
  if (!status_.migrated) {
    co_await finalizeState;
    LogInfo("GS player state is finalized");
    cancellation_.ThrowIfCancellationRequested();
    co_await MoveDataAndFinish(receiver);
  }

  if (PlayerOf(handle) == receiver->UserId) co_return handle;
  co_return connectedHandle ? connectedHandle : gsAuthHandle;
}

HandleTask MigrationRun::FindOrCreateReceiver(std::string gsUserId, AuthHandle handle) {
  LogInfo("Authenticating on Nakama with GS user id {0}", gsUserId);
  const AuthHandle gsAuthHandle = co_await Auth()->Authenticate("Gamesparks", {gsUserId});
  cancellation_.ThrowIfCancellationRequested();

  const auto player = PlayerOf(handle);
  if (const auto receiver = PlayerOf(gsAuthHandle)) {
    ctx_.nkId = *receiver;
    LogInfo("Found Nakama player {0} with GS user id {1}", *receiver, gsUserId);
    if (player && *player != *receiver)
      ThrowMismatch(gsUserId, *receiver, MethodOf(*handle), *player);
    co_return gsAuthHandle;
  }

  LogInfo("No Nakama player found with GS user id {0}", gsUserId);
  if (player) {
    LogInfo("Connecting GS user id to current Nakama player {0} ({1})", *player,
            handle->Provider()->AccountType());
    co_await gsAuthHandle->ConnectToUser(handle->Session());
  } else {
    LogInfo("Creating new Nakama player with GS user id {0}", gsUserId);
    co_await gsAuthHandle->ConnectToNewUser(false, false);
    LogInfo("Nakama player created: {0}", gsAuthHandle->Session()->UserId);
  }
  co_return gsAuthHandle;
}

Task<> MigrationRun::ReadStatus(Session session, Optional<SignedAuthentications> authentications) {
  ctx_.nkId = session->UserId;
  status_ = co_await NKClient()->GetMigrationStatus(session, authentications);
  ctx_.muTotal = status_.config.allUnits.Count();
  ctx_.muCompleted = status_.migratedNumber;
  ctx_.authTotal = status_.totalAuths;
  ctx_.authCompleted = status_.totalAuths - status_.expectedAuthentications.Count();
  LogInfo("Migration status: {0}", status_.ToString());
  cancellation_.ThrowIfCancellationRequested();
}

Task<> MigrationRun::AskToStart(GSUser gsUser) {
  const Task<bool> confirmed = UX()->ConfirmStartMigration(gsUser);
  SendEvent(MigrationShowpopup::Get());
  if (!co_await confirmed) {
    SendEvent(MigrationDelaymigration::Get());
    throw CancelledError("User cancelled");
  }
  SendEvent(MigrationStartmigration::Get());
}

Task<> MigrationRun::MoveDataAndFinish(Session receiver) {
  LogInfo("Starting data migration from GS user {0} to Nakama user {1}", ctx_.gsId, ctx_.nkId);
  UX()->StartDataMigration(progressReporter_);
  const UnitResults results = co_await MigrateData(receiver);
  const int failures = results.Count([](const MigrationUnitResult& unit) { return !unit.success; });
  if (failures > 0) {
    throw MigrationException(Format("Data migration failed: {0} migration units failed", failures),
                             ErrorCodes::DataMigrationFailed);
  }

  co_await WhenAll(GSClient()->SetMigrated(receiver->UserId), NKClient()->SetMigrated(receiver));
  const Task<> told = UX()->MigrationSuccessful();
  SendEvent(MigrationEndmigration::Get(Status::succeeded, ctx_.GetDuration()));
  co_await told;
}

Task<> MigrationRun::ReportFailure(ErrorPtr error) {
  LogError("Migration failed");
  LogException(error);
  SendEvent(MigrationEndmigration::Get(Status::pending, ctx_.GetDuration(), error.Message()));
  co_await UX()->MigrationFailed();
}

}  // namespace tresk::accounts

#include "accounts/migration/migration_run.h"
#include "backend/adapters/i_korvex_client.h"
#include "platform/base/log.h"

namespace tresk::accounts {
namespace {

/// For the others, another attempt would come at once and end the same way.
bool AsksThePlayer(const AuthMethod& auth) {
  return auth.authType == "Facebook" || auth.authType == "Apple";
}

/// Only logs, if the player has been left without a way to sign in.
Task<> CheckAuthentications(Ref<net::Session> session) {
  const auto client = Services::Get<backend::IKorvexClient>()->NakamaClient();
  const net::ApiAccount account = co_await client->GetAccountAsync(session);
  const net::ApiUser& user = account.User;
  const std::string socialIds = user.FacebookId + user.FacebookInstantGameId + user.AppleId +
                                user.GamecenterId + user.GoogleId;
  if (socialIds.empty() && account.Devices.IsEmpty()) {
    LogError("User {0} is not connected to any authentication!", session->UserId);
  }
}

}  // namespace

Task<> MigrationRun::ConnectOwnCredential(Session session, AuthHandle handle) {
  const double start = Clock::RealTime();
  const AuthMethod own = MethodOf(*handle);
  const bool isExpected = status_.expectedAuthentications.Any(
      [&](const ExpectedAuthMethod& auth) { return !auth.connected && own == auth; });
  if (!isExpected) co_return;
  co_await handle->ConnectToUser(session);
  MarkConnected(own);
  SendAuthEvent(own.authType, Status::succeeded, start);
}

HandleTask MigrationRun::ConnectAuthentications(Session session) {
  AuthHandle first;
  for (const ExpectedAuthMethod& auth : status_.expectedAuthentications) {
    if (auth.connected) continue;
    if (!Auth()->IsAvailable(auth.authType)) {
      SendAuthEvent(auth.authType, Status::pending, Clock::RealTime(),
                    "Unavailable on current platform");
      continue;
    }
    const AuthHandle handle = co_await ConnectAuth(session, auth);
    if (!first) first = handle;
  }
  CheckAuthentications(session).Forget();
  co_return first;
}

HandleTask MigrationRun::ConnectAuth(Session session, AuthMethod auth) {
  co_await UX()->ConnectAuthenticationNotice(auth);
  while (true) {
    const double start = Clock::RealTime();
    const AuthHandle handle = co_await TrySignIn(session, auth, start);
    cancellation_.ThrowIfCancellationRequested();
    if (handle && handle->SocialId() == auth.socialId) {
      co_await Link(session, handle, start);
      co_return handle;
    }

    Optional<std::string> actualId;
    if (handle) {
      actualId = handle->SocialId();
      LogWarning("Mismatching social ids. Expected: {0}, actual: {1}", auth.socialId, *actualId);
      SendAuthEvent(auth.authType, Status::pending, start,
                    Format("Wrong account. Expected: {0}, actual: {1}", auth.socialId, *actualId));
    }
    if (!AsksThePlayer(auth)) {
      throw MigrationException("Could not connect authentication " + auth.authType,
                               ErrorCodes::UnknownError);
    }
    co_await WhenAll(UX()->ConnectAuthenticationFailed(auth, actualId),
                     Auth()->ResetAuthentication(auth.authType));
  }
}

HandleTask MigrationRun::TrySignIn(Session session, AuthMethod auth, double start) {
  LogInfo("Connecting authentication {0} to Nakama user {1}", auth.authType, session->UserId);
  try {
    co_return co_await Auth()->Authenticate(auth.authType, auth.parameters);
  } catch (const Error& error) {
    SendAuthEvent(auth.authType, Status::pending, start, "Auth failed: " + error.Message());
    co_return nullptr;
  }
}

Task<> MigrationRun::Link(Session session, AuthHandle handle, double start) {
  const AuthMethod auth = MethodOf(*handle);
  if (!handle->IsRegistered()) {
    co_await handle->ConnectToUser(session);
    MarkConnected(auth);
    LogInfo("Auth {0} connected to {1}", auth.authType, session->UserId);
    SendAuthEvent(auth.authType, Status::succeeded, start);
    co_return;
  }

  const std::string owner = handle->Session()->UserId;
  if (owner == session->UserId) co_return MarkConnected(auth);
  LogInfo("Auth already registered to {0}", owner);
  SendAuthEvent(auth.authType, Status::failed, start,
                "Already connected to nakama player " + owner);
  throw MigrationException(Format("Nakama player {0} wants to connect social {1}: {2}, but it is "
                                  "already connected to Nakama player {3}",
                                  session->UserId, auth.authType, auth.socialId, owner),
                           ErrorCodes::AuthenticationAlreadyConnected);
}

void MigrationRun::MarkConnected(const AuthMethod& auth) {
  for (ExpectedAuthMethod& expected : status_.expectedAuthentications) {
    if (auth == expected) expected.connected = true;
  }
  ++ctx_.authCompleted;
}

void MigrationRun::SendAuthEvent(const std::string& authType, Status status, double start,
                                 const std::string& reason) {
  SendEvent(MigrationMigrateitem::Get(MigrationMigrateitem_ItemType::auth, authType, status,
                                      MillisecondsSince(start), reason));
}

}  // namespace tresk::accounts

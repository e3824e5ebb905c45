/*
 * Signs one user at a time in to the previous backend and keeps the session and user record for
 * the calls that follow. Authenticate fills connection_ with both, the later requests take their
 * session from it through RequireConnection, and SetMigrated empties it, so another sign-in has to
 * come before any further call.
 */
#include "accounts/migration/gamesparks_migration_client.h"

#include "platform/base/archive.h"
#include "platform/engine/services/settings.h"

namespace tresk::accounts {
namespace {

bool KnowsNoUser(const GTResponse& response) {
  return response.ResponseCode == GTResponse::ERROR_CODE_USER_NOT_FOUND;
}

}  // namespace

AfterGSMigrationClient::AfterGSMigrationClient()
    : endPoint(Settings::Get("migration.endPoint", "")),
      serverKey(Settings::Get("migration.serverKey", "")) {}

Task<Optional<GSUser>> AfterGSMigrationClient::Authenticate(AuthMethod authMethod,
                                                            std::string token) {
  const GTResponse response = co_await SignIn(authMethod, token);
  // An unknown user is an ordinary outcome and gives an empty result, while any other error throws
  // from TextOrThrow below. Neither touches connection_.
  if (KnowsNoUser(response)) co_return Optional<GSUser>();
  const auto session = FromJson<GTSession>(response.TextOrThrow(), JsonMode::Fields);
  // Held only together, so that a failure cannot leave one user's token with another's record.
  const GSUser user = co_await GTApi::GetUser(session, endPoint);
  connection_ = Connection{session, user};
  co_return user;
}

Task<GTResponse> AfterGSMigrationClient::SignIn(AuthMethod authMethod, std::string token) {
  const std::string& kind = authMethod.authType;
  if (kind == "Device")
    co_return co_await GTApi::AuthenticateDevice(serverKey, endPoint, authMethod);
  if (kind == "Apple") co_return co_await GTApi::AuthenticateApple(serverKey, endPoint, token);
  if (kind != "Facebook") throw NotSupportedError("The previous backend has no sign-in by " + kind);

  const GTResponse classic = co_await GTApi::AuthenticateFacebook(serverKey, endPoint, token);
  // The limited route is tried after any failure but a 404: a 401, or a 0 for no answer, goes on
  // to it, while a 200 or a 404 is final.
  if (!classic.HasErrors || KnowsNoUser(classic)) co_return classic;
  co_return co_await GTApi::AuthenticateFacebookLimited(serverKey, endPoint, token);
}

Task<> AfterGSMigrationClient::FinalizePlayerState() {
  // Changes the held record alone and sends no request. A record that GetUser fetches later does
  // not replace this one.
  RequireConnection().current.finalized = true;
  co_return;
}

Task<std::string> AfterGSMigrationClient::DownloadMigrationUnit(std::string unitName) {
  co_return co_await GTApi::DownloadMigrationUnit(RequireConnection().session, endPoint, unitName);
}

Task<> AfterGSMigrationClient::SetMigrated(std::string) {
  co_await GTApi::SetMigrated(RequireConnection().session, endPoint);
  // Reached only if the request succeeded. When it throws, the connection stays and the call can
  // be repeated.
  Disconnect();
}

Task<GSUser> AfterGSMigrationClient::GetUser() {
  co_return co_await GTApi::GetUser(RequireConnection().session, endPoint);
}

// The reference points into connection_, so it must not be used after Disconnect or a new
// Authenticate.
AfterGSMigrationClient::Connection& AfterGSMigrationClient::RequireConnection() {
  if (!connection_) throw Error("Need authentication before moving forward...");
  return *connection_;
}

}  // namespace tresk::accounts

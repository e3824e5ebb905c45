/*
 * Keeps one current session and gives it to calls, refreshing it first when it is close to its
 * end. A new session, whether from a sign-in, a restore or a refresh, becomes current through
 * `UpdateSession`, which stores the tokens, wakes the waiters and raises the event. The methods
 * are coroutines, so `session_` may change at each wait, and the code compares sessions after
 * waiting.
 */
#include "backend/client/korvex_client.h"

#include "platform/base/log.h"
#include "platform/net/api_errors.h"

namespace tresk::backend {
namespace {

void Note(std::string_view line) { LogInfo("{0}: {1}", KorvexClient::Tag, line); }

// Both tokens count: a session with the same auth token but another refresh token is a new one.
bool Matches(const net::Session& a, const net::Session& b) {
  return a.AuthToken == b.AuthToken && a.RefreshToken == b.RefreshToken;
}

/// A stored session that the server no longer takes (its account deleted, its data made anew) or
/// that the network kept from it: the caller signs in again, so it is no fault of the game.
bool IsRefusedOrLost(const Error& error) {
  if (dynamic_cast<const net::ConnectionError*>(&error)) return true;
  const auto* refused = dynamic_cast<const net::ApiResponseException*>(&error);
  return refused && refused->StatusCode() == 401;
}

}  // namespace

KorvexClient::KorvexClient(Config config, Ref<net::Client> client)
    : config_(std::move(config)), client_(std::move(client)) {}

KorvexClient::KorvexClient(Config config, const net::Client::Options& server)
    : KorvexClient(std::move(config), MakeRef<net::Client>(server)) {}

// The source completes once and stays so. `session_` is read after the wait, so a late caller gets
// the latest session, not the first.
Task<Ref<net::Session>> KorvexClient::CurrentSession() {
  co_await sessionTaskSource_.GetTask();
  co_return session_;
}

Task<Ref<net::Session>> KorvexClient::GetSession() {
  const bool waits = !session_;
  if (waits) Note("Waiting for session");
  const auto session = co_await CurrentSession();
  if (waits) Note("Got session");
  if (!IsSessionExpired(*session)) co_return session;
  Note("GetSession: session is expired");
  // With no listener nobody would bring a new session, so the call goes on to `RefreshSession`,
  // which throws instead of waiting.
  const bool heard = SessionRefreshExpired.HasSubscribers();
  if (heard && session->HasRefreshExpired(config_.NowProvider->GetUtcNow())) {
    co_return co_await NextSignIn(session);
  }
  co_return co_await RefreshSession(session);
}

Task<Ref<net::Session>> KorvexClient::NextSignIn(Ref<net::Session> expired) {
  TellRefreshExpired(expired);
  const auto next = nextSession_.GetTask();
  co_await next;
  co_return session_;
}

void KorvexClient::TellRefreshExpired(const Ref<net::Session>& expired) {
  // The session is recorded before the event is raised, so further calls that find the same one
  // expired stay silent.
  if (std::exchange(refreshExpired_, expired) == expired) return;
  Note("Session refresh expired: a new sign-in is needed");
  SessionRefreshExpired.RaiseGuarded();
}

// The clock is moved forward by the margin: with 300 seconds, a session that ends at 12:00 already
// counts as expired at 11:56.
bool KorvexClient::IsSessionExpired(const net::Session& session) const {
  return session.HasExpired(
      config_.NowProvider->GetUtcNow().AddSeconds(config_.PreemptiveSessionExpiration));
}

Task<Ref<net::Session>> KorvexClient::RefreshSession(Ref<net::Session> current) {
  if (current->HasRefreshExpired(config_.NowProvider->GetUtcNow())) {
    TellRefreshExpired(current);
    throw SessionRefreshExpiredError();
  }
  Note("Refresh session");
  const auto before = session_;
  const auto refreshed = co_await client_->SessionRefreshAsync(current);
  // Another session may have become current during the request. If player B signed in while A's
  // session was refreshed, A's caller still gets the result, but B stays current. `session_` is
  // null here only if it was so before, and then the first test holds.
  if (session_ == before || session_->UserId == refreshed->UserId) UpdateSession(refreshed);
  Note("Session refresh successful");
  co_return refreshed;
}

Task<Ref<net::Session>> KorvexClient::RenewRefusedSession(Ref<net::Session> refused) {
  // A refusal that arrives after the session was replaced needs no refresh: the current one is the
  // answer.
  if (session_ && session_ != refused) co_return session_;
  // A renewal that is running or has succeeded is shared. One that failed is started again,
  // without a second `SessionExpired` for the same session.
  const bool failed = renewal_ && renewal_->IsCompleted() && !renewal_->IsCompletedSuccessfully();
  if (renewing_ != refused || !renewal_ || failed) {
    Note("The server calls the session expired");
    const bool reported = std::exchange(renewing_, refused) == refused;
    if (!reported) SessionExpired.Raise(refused);
    renewal_ = RefreshSession(refused);
  }
  co_return co_await *renewal_;
}

void KorvexClient::UpdateSession(const Ref<net::Session>& newSession) {
  if (!newSession || (session_ && Matches(*session_, *newSession))) return;
  // The tokens are stored and `session_` is set before anyone is woken, so waiters and listeners
  // find the new session. `nextSession_` is replaced before it completes, so a wait begun by one
  // of them is for the session after this one.
  SaveSession(*newSession);
  session_ = newSession;
  sessionTaskSource_.TrySetResult();
  std::exchange(nextSession_, {}).TrySetResult();
  SessionChanged.Raise(newSession);
}

Task<bool> KorvexClient::RestoreSession() {
  try {
    const auto authToken = config_.KeyValueStore->GetString(KorvexAuthToken);
    if (authToken.empty()) co_return false;
    Note("Restore session");
    const auto refreshToken = config_.KeyValueStore->GetString(KorvexRefreshToken);
    const auto stored = config_.SessionProvider(authToken, refreshToken);
    // A device back after the refresh token's life: an expected state, not a fault. The caller
    // signs in again with the device's credentials, as it does when nothing is stored.
    if (stored->HasRefreshExpired(config_.NowProvider->GetUtcNow())) {
      Note("Session refresh expired");
      ClearSavedSession();
      co_return false;
    }
    // The stored session itself never becomes current; the refreshed one does, inside
    // `RefreshSession`.
    co_await RefreshSession(stored);
    co_return true;
  } catch (const Error& error) {
    if (IsRefusedOrLost(error)) {
      LogWarning("{0}: The stored session was not restored: {1}", Tag, error.ToString());
    } else {
      LogException(error);
    }
    ClearSavedSession();
    co_return false;
  }
}

void KorvexClient::SaveSession(const net::Session& session) {
  config_.KeyValueStore->SetString(KorvexAuthToken, session.AuthToken);
  config_.KeyValueStore->SetString(KorvexRefreshToken, session.RefreshToken);
}

void KorvexClient::ClearSavedSession() {
  config_.KeyValueStore->DeleteKey(KorvexAuthToken);
  config_.KeyValueStore->DeleteKey(KorvexRefreshToken);
}

}  // namespace tresk::backend

/*
 * Ties one credential to a user session and keeps that session usable. A handle starts with or
 * without a session; the connect methods give it one, `SwitchToUser` makes it the client's current
 * session, and `DisconnectFromUser` takes it away. After a switch to another user the handle
 * listens to the client: an expired session makes it authenticate again, and a foreign session
 * makes it stop listening. The credential is remembered only after the step before it has
 * succeeded.
 */
#include "accounts/sign_in/authentication_handle.h"

#include "accounts/sign_in/account_service.h"
#include "accounts/sign_in/default_authentication_provider.h"
#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/services.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"

namespace tresk::accounts {
namespace {

constexpr int kReauthenticationAttempts = 3;
constexpr TimeSpan kReauthenticationPause = TimeSpan::FromSeconds(1);

}  // namespace

AbstractAuthenticationHandle::AbstractAuthenticationHandle(const Origin& origin,
                                                           std::string socialId, net::TextMap vars,
                                                           std::string authCode)
    : provider_(origin.provider),
      client_(origin.client),
      session_(origin.session),
      data_(origin.authenticationData),
      socialId_(std::move(socialId)),
      vars_(std::move(vars)),
      authCode_(std::move(authCode)) {}

Ref<AuthenticationUser> AbstractAuthenticationHandle::User() {
  // The user is made at the first request and then kept. While there is no session and none was
  // made, the result is null.
  if (session_ && !user_) user_ = MakeRef<AuthenticationUser>(session_);
  return user_;
}

Task<> AbstractAuthenticationHandle::SwitchToUser(bool remember) {
  if (!session_) throw InvalidOperationError("Cannot switch to user that does not exists");
  const auto current = client_->CurrentSession();
  // This is compared before `UpdateSession` replaces the current session. If "a" is current and
  // this handle also holds "a", only the session is updated; if it holds "b", the handle
  // subscribes and raises `UserLoggedIn`.
  const bool userChanges = !current || current->UserId != session_->UserId;
  co_await client_->UpdateSession(session_);
  if (userChanges) {
    RegisterEvents();
    UserLoggedIn.Raise();
  }
  if (remember) DefaultAuthenticationProvider::SetLastAuthenticationData(data_);
}

Task<> AbstractAuthenticationHandle::ConnectToCurrentUser(bool remember) {
  co_await ConnectToUser(SessionToLinkTo(*client_));
  // This is also reached if the credential was already linked to the current user, since
  // `ConnectToUser` then returns normally. A link to a different user throws before it.
  if (remember) DefaultAuthenticationProvider::SetLastAuthenticationData(data_);
}

Task<> AbstractAuthenticationHandle::ConnectToUser(Ref<net::Session> session) {
  if (!NeedsLink(session_, *session)) co_return;
  co_await provider_->LinkAuthenticationFunction(session, Token());
  // The session is taken over only after the link is made, so a failed link leaves the handle
  // unlinked. The device is disconnected last, when the account already has this credential.
  session_ = session;
  if (provider_->MustDisconnectDevice()) co_await DisconnectDeviceFrom(session->UserId);
}

Task<> AbstractAuthenticationHandle::ConnectToNewUser(bool switchUser, bool remember) {
  if (session_) {
    throw Error(
        "Cannot link Authentication to new user: Authentication already linked to different user.");
  }
  session_ = co_await provider_->AuthenticationFunction(Token(), true, vars_);
  // `remember` has an effect only together with `switchUser`; with `switchUser` false the account
  // is made and the client's session is left alone.
  if (switchUser) co_await SwitchToUser(remember);
}

Task<> AbstractAuthenticationHandle::DisconnectFromUser() {
  if (!session_) {
    LogWarning("Cannot disconnect from user: Authentication is not linked to any user.");
    co_return;
  }
  // The unlink comes first, so if it fails the handle keeps its session and user.
  co_await provider_->UnlinkFunction(session_, Token());
  session_.Reset();
  user_.Reset();
}

Ref<net::Session> AbstractAuthenticationHandle::SessionToLinkTo(backend::IKorvexClient& client) {
  if (const auto current = client.CurrentSession()) return current;
  throw InvalidOperationError(
      "Cannot connect to current user: No user is currently authenticated.");
}

bool AbstractAuthenticationHandle::NeedsLink(const Ref<net::Session>& own,
                                             const net::Session& target) {
  // There are three cases: no session asks for a link, a different user throws, and the same user
  // gives a warning and false.
  if (!own) return true;
  if (own->UserId != target.UserId) {
    throw Error(
        "Cannot link Authentication to user: Authentication already linked to different user.");
  }
  LogWarning("Cannot link Authentication to user: Authentication already linked to same user.");
  return false;
}

HandleTask AbstractAuthenticationHandle::DisconnectDeviceFrom(std::string userId) {
  const auto device = co_await Services::Get<IAccountService>()->Authenticate("Device");
  // The registration check comes first because the session is read right after it. If the device
  // belongs to "b" while `userId` is "a", it stays linked and the result is null.
  if (!device->IsRegistered() || device->Session()->UserId != userId) co_return nullptr;
  co_await device->DisconnectFromUser();
  co_return device;
}

void AbstractAuthenticationHandle::RegisterEvents() {
  // Unsubscribing first keeps a second call from subscribing the handle twice.
  UnregisterEvents();
  client_->SessionChanged.Subscribe(this, &AbstractAuthenticationHandle::OnSessionChanged);
  client_->SessionExpired.Subscribe(this, &AbstractAuthenticationHandle::OnSessionExpired);
  provider_->KeepAlive(Ref<IAuthenticationHandle>(this));
}

void AbstractAuthenticationHandle::UnregisterEvents() {
  client_->SessionChanged.Unsubscribe(this);
  client_->SessionExpired.Unsubscribe(this);
}

void AbstractAuthenticationHandle::OnSessionChanged(const Ref<net::Session>& session) {
  // `Reauthenticate` stores its new session before it passes it to the client, so a change to that
  // session does not end the subscriptions.
  if (session != session_) UnregisterEvents();
}

void AbstractAuthenticationHandle::OnSessionExpired(const Ref<net::Session>&) {
  Reauthenticate().Forget();
}

Task<> AbstractAuthenticationHandle::Reauthenticate() {
  // The first success leaves the loop without a pause. Three failures mean three pauses, 3 seconds
  // on top of the attempts themselves.
  for (int attempt = 0; attempt < kReauthenticationAttempts; ++attempt) {
    try {
      session_ = co_await provider_->AuthenticationFunction(Token(), true, vars_);
      break;
    } catch (const Error& error) {
      LogException(error);
      LogError("Could not authenticate");
    }
    // The pause stands outside the handler because C++ does not allow `co_await` inside a `catch`
    // block.
    co_await DelayRealTime(kReauthenticationPause);
  }
  co_await client_->UpdateSession(session_);
}

}  // namespace tresk::accounts

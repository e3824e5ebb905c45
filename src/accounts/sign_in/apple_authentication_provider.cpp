/*
 * Signs in with Apple, keeps the result for later calls and turns it into tokens for the backend.
 * `FetchAuthenticationData` reuses a good result or calls `Login`, which starts one sign-in and
 * lets further callers wait for the same task. A reported error clears that task so that the next
 * attempt starts afresh.
 */
#include "accounts/sign_in/apple_authentication_provider.h"

#include "backend/adapters/i_korvex_client.h"
#include "platform/base/text.h"
#include "platform/engine/services/device.h"

namespace tresk::accounts {
namespace {

Task<sdk::AppleSignInResult> SignInOnce() {
  const Node object = Node::Create("[SignInWithApple]");
  const auto result = co_await object.Add<sdk::SignInWithApple>().Login();
  // The node may have been destroyed during the wait, so it is checked before it is destroyed
  // here.
  if (object) object.Destroy();
  co_return result;
}

}  // namespace

bool AppleAuthenticationProvider::IsAvailable() const { return Device::kPlatform != "Android"; }

SessionTask AppleAuthenticationProvider::AuthenticationFunction(const std::string& token,
                                                                bool create,
                                                                const net::TextMap& vars) {
  return Client()->AuthenticateAppleAsync(token, {}, create, vars);
}

Task<> AppleAuthenticationProvider::LinkAuthenticationFunction(const Ref<net::Session>& session,
                                                               const std::string& token) {
  return Client()->NakamaClient()->LinkAppleAsync(session, token);
}

Task<> AppleAuthenticationProvider::UnlinkFunction(const Ref<net::Session>& session,
                                                   const std::string& token) {
  return Client()->NakamaClient()->UnlinkAppleAsync(session, token);
}

Task<> AppleAuthenticationProvider::ResetAuthentication() {
  // Without a task there is no sign-in to wait for. A result left by a reported error may remain,
  // but `FetchAuthenticationData` does not reuse it.
  if (!LoginTask) co_return;
  // The wait comes before the clearing; otherwise a sign-in still under way could store its result
  // after the reset. A failed sign-in does not stop the reset.
  static_cast<void>(co_await Settled(*LoginTask));
  LoginTask = {};
  AppleLoginResult = {};
}

Task<sdk::AppleSignInResult> AppleAuthenticationProvider::Login() {
  if (!LoginTask) LoginTask = SignInOnce();
  // The task is copied because a reset or a reported error can clear the member while this call
  // waits.
  const auto login = *LoginTask;
  AppleLoginResult = co_await login;
  co_return *AppleLoginResult;
}

Task<Tokens> AppleAuthenticationProvider::FetchAuthenticationData() {
  // A result with a blank error is reused without another sign-in; one with an error text leads to
  // a new call of `Login`.
  if (!AppleLoginResult || !IsBlank(AppleLoginResult->error)) AppleLoginResult = co_await Login();
  const sdk::AppleSignInResult& result = *AppleLoginResult;
  if (!IsBlank(result.error)) {
    LoginTask = {};
    throw Error("[AppleAuthenticationProvider] Login failed due to: " + result.error);
  }
  // The order matters: the identity token comes first and the authorization code fourth.
  co_return Tokens{result.idToken, result.userId, result.displayName, result.authorizationCode};
}

// Apple tells the name only at the first sign-in, so the old one is kept.
auto AppleAuthenticationProvider::Renew(Credential expired) -> Task<Credential> {
  co_return Credential{co_await FetchAuthenticationData(), expired.displayName};
}

Ref<IAuthenticationHandle> AppleAuthenticationProvider::MakeHandle(
    const AbstractAuthenticationHandle::Origin& origin, std::string socialId, net::TextMap vars) {
  return MakeRef<AppleAuthenticationHandle>(origin, std::move(socialId), std::move(vars));
}

}  // namespace tresk::accounts

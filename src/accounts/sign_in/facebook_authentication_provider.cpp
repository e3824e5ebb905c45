#include "accounts/sign_in/facebook_authentication_provider.h"

#include "backend/adapters/i_korvex_client.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tresk::accounts {
namespace {

using LoginResult = FacebookAuthenticationProvider::FacebookLoginResult;

Task<LoginResult> LogInOnce(List<std::string> permissions) {
  if (!sdk::SocialNetwork().IsInitialized()) co_await sdk::SocialNetwork().Initialize();
  co_return LoginResult(co_await sdk::SocialNetwork().LogInWithReadPermissions(permissions));
}

/// None for a login that gave a token.
ErrorPtr FailureOf(const LoginResult& login) {
  if (login.Cancelled()) return CancelledError("FB Login cancelled");
  if (!login.Error().empty()) return Error(login.Error());
  if (login.accessToken.empty()) return Error("Unknown error");
  return {};
}

}  // namespace

LoginResult::FacebookLoginResult(sdk::SocialTokenResult sdkResult) : result(std::move(sdkResult)) {
  if (result.accessToken) RefreshToken(*result.accessToken);
}

void LoginResult::RefreshToken(const sdk::SocialAccessToken& renewed) {
  userId = renewed.userId;
  accessToken = renewed.tokenString;
}

SessionTask FacebookAuthenticationProvider::AuthenticationFunction(const std::string& token,
                                                                   bool create,
                                                                   const net::TextMap& vars) {
  return Client()->AuthenticateFacebookAsync(token, {}, create, import, vars);
}

Task<> FacebookAuthenticationProvider::LinkAuthenticationFunction(const Ref<net::Session>& session,
                                                                  const std::string& token) {
  return Client()->NakamaClient()->LinkFacebookAsync(session, token, import);
}

Task<> FacebookAuthenticationProvider::UnlinkFunction(const Ref<net::Session>& session,
                                                      const std::string& token) {
  return Client()->NakamaClient()->UnlinkFacebookAsync(session, token);
}

Task<> FacebookAuthenticationProvider::ResetAuthentication() {
  if (!loginTask) co_return;
  static_cast<void>(co_await Settled(*loginTask));
  loginTask = {};
  facebookLoginResult = {};
}

Task<std::string> FacebookAuthenticationProvider::GetDisplayName() {
  if (!sdk::SocialNetwork().IsLoggedIn()) co_return "";
  const sdk::GraphResult answer = co_await sdk::SocialNetwork().Query("me?fields=name");
  if (!answer.error.empty()) throw Error(answer.error);
  co_return answer.values["name"].AsString();
}

Task<LoginResult> FacebookAuthenticationProvider::Login() {
  if (facebookLoginResult && !FailureOf(*facebookLoginResult)) co_return *facebookLoginResult;
  if (!loginTask) loginTask = LogInOnce(perms);
  const auto login = *loginTask;
  facebookLoginResult = co_await login;
  co_return *facebookLoginResult;
}

Task<Tokens> FacebookAuthenticationProvider::FetchAuthenticationData() {
  const LoginResult login = co_await Login();
  if (const ErrorPtr failure = FailureOf(login)) {
    loginTask = {};
    failure.Throw();
  }
  const std::string displayName = co_await GetDisplayName();
  co_return Tokens{login.accessToken, login.userId, displayName};
}

auto FacebookAuthenticationProvider::Renew(Credential expired) -> Task<Credential> {
  const LoginResult refreshed(co_await sdk::SocialNetwork().RefreshCurrentAccessToken());
  if (FailureOf(refreshed)) {
    LogError(
        "[FacebookAuthenticationProvider] Unable to got token refresh because {0}, try new login",
        refreshed.Error().empty() ? "unknown error" : refreshed.Error());
    co_return Credential{co_await FetchAuthenticationData()};
  }
  LogWarning("[FacebookAuthenticationProvider] Token refreshed");
  expired.tokens[0] = refreshed.accessToken;
  if (facebookLoginResult) facebookLoginResult->RefreshToken(*refreshed.result.accessToken);
  co_return expired;
}

Ref<IAuthenticationHandle> FacebookAuthenticationProvider::MakeHandle(
    const AbstractAuthenticationHandle::Origin& origin, std::string socialId, net::TextMap vars) {
  return MakeRef<FacebookAuthenticationHandle>(origin, std::move(socialId), std::move(vars));
}

}  // namespace tresk::accounts

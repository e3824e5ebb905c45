#include "accounts/sign_in/social_authentication_provider.h"

#include "accounts/sign_in/default_authentication_provider.h"
#include "platform/base/log.h"
#include "platform/base/text.h"

namespace tresk::accounts {

HandleTask SocialAuthenticationProvider::Authenticate(Tokens tokens) {
  if (IsBlank(TokenAt(tokens, 0))) tokens = co_await FetchAuthenticationData();
  co_await DoAuthenticate({tokens}, false);
  co_return CurrentHandle;
}

Task<> SocialAuthenticationProvider::DoAuthenticate(Credential credential, bool updateToken) {
  const Tokens& tokens = credential.tokens;
  if (credential.displayName.empty()) credential.displayName = TokenAt(tokens, 2);
  const net::TextMap vars = {{"displayName", credential.displayName}};
  const std::string tag = Format("[{0}AuthenticationProvider]", AccountType());

  const SessionTask signIn = AuthenticationFunction(TokenAt(tokens, 0), false, vars);
  static_cast<void>(co_await Settled(signIn));
  const int refusal = RefusalStatus(signIn.Error());
  if (refusal != 0 && updateToken) signIn.Error().Throw();
  if (refusal == 400 || refusal == 401) {
    LogWarning("{0} Token expired!", tag);
    co_await ResetAuthentication();
    co_return co_await DoAuthenticate(co_await Renew(credential), true);
  }

  const auto origin = HandleOrigin(co_await SessionIfRegistered(signIn, tag), tokens);
  CurrentHandle = MakeHandle(origin, TokenAt(tokens, 1), vars);
  if (updateToken) {
    DefaultAuthenticationProvider::RefreshLastAuthenticationData(origin.authenticationData);
  }
}

}  // namespace tresk::accounts

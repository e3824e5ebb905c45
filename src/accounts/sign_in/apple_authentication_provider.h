#pragma once

#include "accounts/sign_in/social_authentication_provider.h"
#include "platform/sdk/sign_in_with_apple.h"

namespace tresk::accounts {

/// Signs in with an Apple identity token; its fourth token is the authorization code. The account
/// service passes it over on Android.
class AppleAuthenticationProvider : public SocialAuthenticationProvider {
 public:
  std::string AccountType() const override { return "Apple"; }
  bool IsAvailable() const override;
  SessionTask AuthenticationFunction(const std::string& token, bool create,
                                     const net::TextMap& vars) override;
  Task<> LinkAuthenticationFunction(const Ref<net::Session>& session,
                                    const std::string& token) override;
  Task<> UnlinkFunction(const Ref<net::Session>& session, const std::string& token) override;
  Task<> ResetAuthentication() override;

  /// All calls share one sign-in, until that has failed or is reset.
  virtual Task<sdk::AppleSignInResult> Login();

 private:
  Task<Tokens> FetchAuthenticationData() override;
  Task<Credential> Renew(Credential expired) override;
  Ref<IAuthenticationHandle> MakeHandle(const AbstractAuthenticationHandle::Origin& origin,
                                        std::string socialId, net::TextMap vars) override;

  Optional<sdk::AppleSignInResult> AppleLoginResult;
  Optional<Task<sdk::AppleSignInResult>> LoginTask;
};

}  // namespace tresk::accounts

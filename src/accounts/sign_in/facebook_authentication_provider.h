#pragma once

#include "accounts/sign_in/social_authentication_provider.h"
#include "platform/sdk/social_network.h"

namespace tresk::accounts {

/// Signs in with the social network's access token, from a classic login with read permissions.
class FacebookAuthenticationProvider : public SocialAuthenticationProvider {
 public:
  struct FacebookLoginResult {
    explicit FacebookLoginResult(sdk::SocialTokenResult sdkResult);

    bool Cancelled() const { return result.cancelled; }
    const std::string& Error() const { return result.error; }
    void RefreshToken(const sdk::SocialAccessToken& renewed);

    sdk::SocialTokenResult result;
    std::string userId;
    std::string accessToken;
  };

  std::string AccountType() const override { return "Facebook"; }
  bool IsAvailable() const override { return true; }
  SessionTask AuthenticationFunction(const std::string& token, bool create,
                                     const net::TextMap& vars) override;
  Task<> LinkAuthenticationFunction(const Ref<net::Session>& session,
                                    const std::string& token) override;
  Task<> UnlinkFunction(const Ref<net::Session>& session, const std::string& token) override;
  Task<> ResetAuthentication() override;

  /// Empty while nobody is logged in to the network.
  virtual Task<std::string> GetDisplayName();
  /// All calls share one login, until that has failed or is reset.
  virtual Task<FacebookLoginResult> Login();

  /// Whether the server also takes over the player's friends from the network.
  bool import = true;
  List<std::string> perms = {"public_profile", "email"};

 protected:
  Optional<FacebookLoginResult> facebookLoginResult;
  /// The login that is under way, or has ended.
  Optional<Task<FacebookLoginResult>> loginTask;

 private:
  Task<Tokens> FetchAuthenticationData() override;
  Task<Credential> Renew(Credential expired) override;
  Ref<IAuthenticationHandle> MakeHandle(const AbstractAuthenticationHandle::Origin& origin,
                                        std::string socialId, net::TextMap vars) override;
};

}  // namespace tresk::accounts

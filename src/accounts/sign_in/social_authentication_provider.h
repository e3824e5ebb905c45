#pragma once

#include "accounts/sign_in/authentication_provider.h"

namespace tresk::accounts {

/// A provider whose tokens come from an outside sign-in: the credential, the player's id there, the
/// display name, and whatever the network adds. A credential that has expired is renewed once.
class SocialAuthenticationProvider : public AbstractAuthenticationProvider {
 public:
  bool MustDisconnectDevice() const override { return true; }
  HandleTask Authenticate(Tokens tokens) override;

 protected:
  struct Credential {
    Tokens tokens;
    /// When it is empty, that of the tokens.
    std::string displayName;
  };

  /// Asks the player, unless an earlier sign-in is still kept.
  virtual Task<Tokens> FetchAuthenticationData() = 0;
  virtual Task<Credential> Renew(Credential expired) = 0;
  virtual Ref<IAuthenticationHandle> MakeHandle(const AbstractAuthenticationHandle::Origin& origin,
                                                std::string socialId, net::TextMap vars) = 0;

 private:
  Task<> DoAuthenticate(Credential credential, bool updateToken);
};

}  // namespace tresk::accounts

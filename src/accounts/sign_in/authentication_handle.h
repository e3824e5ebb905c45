#pragma once

#include "accounts/sign_in/i_authentication_handle.h"
#include "accounts/sign_in/serialized_authentication_data.h"
#include "platform/base/event.h"

namespace tresk::backend {
class IKorvexClient;
}

namespace tresk::accounts {

/// All that a handle does; its kinds only say what the provider's arguments mean. After a switch it
/// signs in again whenever the session expires, until the client is given another session.
class AbstractAuthenticationHandle : public RefCounted, public IAuthenticationHandle {
 public:
  /// What every handle is made from. The session is none for a credential without an account.
  struct Origin {
    Handle<IAuthenticationProvider> provider;
    Handle<backend::IKorvexClient> client;
    Ref<net::Session> session;
    SerializedAuthenticationData authenticationData;
  };

  Handle<IAuthenticationProvider> Provider() const override { return provider_; }
  bool IsRegistered() const override { return static_cast<bool>(session_); }
  Ref<AuthenticationUser> User() override;
  Ref<net::Session> Session() const override { return session_; }
  std::string SocialId() const override { return socialId_; }
  std::string Token() const override { return TokenAt(data_.accountArgs, 0); }
  std::string AuthCode() const override { return authCode_; }

  Task<> SwitchToUser(bool remember) override;
  Task<> ConnectToCurrentUser(bool remember) override;
  Task<> ConnectToUser(Ref<net::Session> session) override;
  Task<> ConnectToNewUser(bool switchUser, bool remember) override;
  Task<> DisconnectFromUser() override;

  /// Raised when a switch has moved the client to another player.
  Event<> UserLoggedIn;

 protected:
  AbstractAuthenticationHandle(const Origin& origin, std::string socialId, net::TextMap vars = {},
                               std::string authCode = {});

 private:
  // It links a credential in its own way, out of these same steps.
  friend class SetMigratedAuthHandleWrapper;

  /// The client's current session; throws if it has none.
  static Ref<net::Session> SessionToLinkTo(backend::IKorvexClient& client);
  /// False for a credential that the player has already; throws if another player has it.
  static bool NeedsLink(const Ref<net::Session>& own, const net::Session& target);
  /// Gives the device's handle if the device was that player's, and else none.
  static Task<Ref<IAuthenticationHandle>> DisconnectDeviceFrom(std::string userId);

  void RegisterEvents();
  void UnregisterEvents();
  void OnSessionChanged(const Ref<net::Session>& session);
  void OnSessionExpired(const Ref<net::Session>& session);
  Task<> Reauthenticate();

  Handle<IAuthenticationProvider> provider_;
  Handle<backend::IKorvexClient> client_;
  Ref<net::Session> session_;
  Ref<AuthenticationUser> user_;
  SerializedAuthenticationData data_;
  std::string socialId_;
  net::TextMap vars_;
  std::string authCode_;
};

class DeviceAuthenticationHandle final : public AbstractAuthenticationHandle {
 public:
  explicit DeviceAuthenticationHandle(const Origin& origin)
      : AbstractAuthenticationHandle(origin, TokenAt(origin.authenticationData.accountArgs, 0)) {}
};

class CustomAuthenticationHandle final : public AbstractAuthenticationHandle {
 public:
  explicit CustomAuthenticationHandle(const Origin& origin, net::TextMap vars = {})
      : AbstractAuthenticationHandle(origin, {}, std::move(vars)) {}
};

class FacebookAuthenticationHandle final : public AbstractAuthenticationHandle {
 public:
  FacebookAuthenticationHandle(const Origin& origin, std::string socialId, net::TextMap vars)
      : AbstractAuthenticationHandle(origin, std::move(socialId), std::move(vars)) {}
};

class AppleAuthenticationHandle final : public AbstractAuthenticationHandle {
 public:
  AppleAuthenticationHandle(const Origin& origin, std::string socialId, net::TextMap vars)
      : AbstractAuthenticationHandle(origin, std::move(socialId), std::move(vars),
                                     TokenAt(origin.authenticationData.accountArgs, 3)) {}
};

}  // namespace tresk::accounts

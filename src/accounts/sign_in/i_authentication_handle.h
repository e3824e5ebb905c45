#pragma once

#include <string>

#include "platform/base/task.h"
#include "platform/net/session.h"

namespace tresk::accounts {

class IAuthenticationProvider;

/// The player whom a session stands for.
class AuthenticationUser final : public RefCounted {
 public:
  explicit AuthenticationUser(Ref<net::Session> session) : Session(std::move(session)) {}

  const std::string& UserId() const { return Session->UserId; }
  const std::string& Username() const { return Session->Username; }
  const std::string& AuthToken() const { return Session->AuthToken; }

  const Ref<net::Session> Session;
};

/// One credential, and the account that it belongs to if there is one. Only through a handle does
/// the game change accounts, make one, or link and unlink a credential. To `remember` is to make
/// this the credential that the next start signs in with.
class IAuthenticationHandle {
 public:
  virtual ~IAuthenticationHandle() = default;

  virtual Handle<IAuthenticationProvider> Provider() const = 0;
  virtual bool IsRegistered() const = 0;
  /// Both are none while the credential has no account.
  virtual Ref<AuthenticationUser> User() = 0;
  virtual Ref<net::Session> Session() const = 0;
  /// The player's id on the provider's side; empty for a custom id.
  virtual std::string SocialId() const = 0;
  virtual std::string Token() const = 0;
  /// Apple's authorization code; empty for the others.
  virtual std::string AuthCode() const = 0;

  virtual Task<> SwitchToUser(bool remember) = 0;
  virtual Task<> ConnectToCurrentUser(bool remember) = 0;
  virtual Task<> ConnectToUser(Ref<net::Session> session) = 0;
  virtual Task<> ConnectToNewUser(bool switchUser, bool remember) = 0;
  virtual Task<> DisconnectFromUser() = 0;
};

}  // namespace tresk::accounts

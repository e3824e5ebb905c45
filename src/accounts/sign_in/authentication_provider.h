#pragma once

#include <string>

#include "accounts/sign_in/authentication_handle.h"

namespace tresk::accounts {

using SessionTask = Task<Ref<net::Session>>;
using HandleTask = Task<Ref<IAuthenticationHandle>>;

/// One kind of credential. Authenticating never makes an account: a credential that has none gives
/// an unregistered handle, and the caller decides.
class IAuthenticationProvider {
 public:
  virtual ~IAuthenticationProvider() = default;

  virtual std::string AccountType() const = 0;
  virtual bool IsAvailable() const = 0;
  /// Whether linking this credential to an account takes the device's id off it.
  virtual bool MustDisconnectDevice() const = 0;

  // The server's operations for this kind of credential, which the handles call.
  virtual SessionTask AuthenticationFunction(const std::string& token, bool create,
                                             const net::TextMap& vars) = 0;
  virtual Task<> LinkAuthenticationFunction(const Ref<net::Session>& session,
                                            const std::string& token) = 0;
  virtual Task<> UnlinkFunction(const Ref<net::Session>& session, const std::string& token) = 0;

  virtual HandleTask Authenticate(Tokens tokens) = 0;
  virtual Task<bool> IsRegistered(Tokens tokens) = 0;
  /// Makes the next `Authenticate` without tokens ask the player again.
  virtual Task<> ResetAuthentication() = 0;

  /// Holds the handle that the client has switched to, which no caller does while it listens.
  virtual void KeepAlive(Ref<IAuthenticationHandle> handle) = 0;
};

class AbstractAuthenticationProvider : public RefCounted, public IAuthenticationProvider {
 public:
  bool MustDisconnectDevice() const override { return false; }
  Task<bool> IsRegistered(Tokens tokens) override;
  Task<> ResetAuthentication() override { return Task<>::Completed(); }
  void KeepAlive(Ref<IAuthenticationHandle> handle) final { switchedTo_ = std::move(handle); }

  /// That of the last authentication which did not fail.
  Ref<IAuthenticationHandle> CurrentHandle;

 protected:
  static Ref<backend::IKorvexClient> Client();
  /// The status with which the server refused; 0 for any other error, and for none.
  static int RefusalStatus(const ErrorPtr& error);
  /// The session of a sign-in, or none if the credential has no account. Other failures are logged
  /// under the tag, and passed on.
  static SessionTask SessionIfRegistered(SessionTask signIn, std::string tag);

  AbstractAuthenticationHandle::Origin HandleOrigin(Ref<net::Session> session, Tokens tokens);

 private:
  Ref<IAuthenticationHandle> switchedTo_;
};

}  // namespace tresk::accounts

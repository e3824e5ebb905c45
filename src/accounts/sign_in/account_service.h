#pragma once

#include "accounts/sign_in/authentication_provider.h"
#include "foundation/services/service_provider.h"

namespace tresk::accounts {

/// Where every sign-in starts: it finds the provider for an account type, such as "Device". A type
/// that has no available provider fails the task with `ArgumentError`. It is found in `Services`.
class IAccountService {
 public:
  virtual ~IAccountService() = default;

  virtual bool IsAvailable(const std::string& accountType) const = 0;
  /// The first available one; none if there is none.
  virtual Ref<IAuthenticationProvider> GetProvider(const std::string& accountType) const = 0;
  virtual HandleTask Authenticate(std::string accountType, Tokens parameters = {}) = 0;
  /// Whether the credential has an account already.
  virtual Task<bool> CheckAvailability(std::string accountType, std::string token) = 0;
  virtual Task<> ResetAuthentication(std::string accountType) = 0;
};

class AccountService final : public ScriptableService<IAccountService>, public IAccountService {
 public:
  AccountService();

  Ref<IAccountService> Get() override { return Ref<IAccountService>(this); }

  bool IsAvailable(const std::string& accountType) const override;
  Ref<IAuthenticationProvider> GetProvider(const std::string& accountType) const override;
  HandleTask Authenticate(std::string accountType, Tokens parameters = {}) override;
  Task<bool> CheckAvailability(std::string accountType, std::string token) override;
  Task<> ResetAuthentication(std::string accountType) override;

  List<Ref<IAuthenticationProvider>> authenticationProviders;

 private:
  Ref<IAuthenticationProvider> RequireProvider(const std::string& accountType) const;
};

}  // namespace tresk::accounts

/*
 * Keeps the list of sign-in providers and forwards each request to the one that matches an account
 * type. `IsAvailable` and `GetProvider` answer a missing provider with false or null, while the
 * calls that need one go through `RequireProvider`, which throws. Availability is asked anew at
 * each lookup, so the answer can change between calls.
 */
#include "accounts/sign_in/account_service.h"

#include "accounts/sign_in/apple_authentication_provider.h"
#include "accounts/sign_in/default_authentication_provider.h"
#include "accounts/sign_in/facebook_authentication_provider.h"
#include "accounts/sign_in/id_providers.h"
#include "accounts/social/facebook_limited_authentication_provider.h"

namespace tresk::accounts {

AccountService::AccountService() {
  // The default provider and the list share this one device provider, so both work on the same
  // object.
  const auto device = MakeRef<DeviceAuthenticationProvider>();
  authenticationProviders = {
      MakeRef<DefaultAuthenticationProvider>(device),
      device,
      MakeRef<CustomAuthenticationProvider>(),
      MakeRef<GamesparksAuthenticationProvider>(),
      MakeRef<QuillfenIdAuthenticationProvider>(),
      MakeRef<FacebookLimitedAuthenticationProvider>(),
      MakeRef<AppleAuthenticationProvider>(),
  };
}

bool AccountService::IsAvailable(const std::string& accountType) const {
  return static_cast<bool>(GetProvider(accountType));
}

Ref<IAuthenticationProvider> AccountService::GetProvider(const std::string& accountType) const {
  for (const auto& provider : authenticationProviders) {
    // The first match in list order wins. A provider of the right type that is unavailable does
    // not end the search: on Android the Apple provider is passed over and the loop goes on.
    if (provider->AccountType() == accountType && provider->IsAvailable()) return provider;
  }
  return nullptr;
}

HandleTask AccountService::Authenticate(std::string accountType, Tokens parameters) {
  // The strings and tokens are taken by value, so they live in the coroutine while it waits. The
  // temporary `Ref` also lasts until the awaited call ends.
  co_return co_await RequireProvider(accountType)->Authenticate(parameters);
}

Task<bool> AccountService::CheckAvailability(std::string accountType, std::string token) {
  co_return co_await RequireProvider(accountType)->IsRegistered({token});
}

Task<> AccountService::ResetAuthentication(std::string accountType) {
  co_await RequireProvider(accountType)->ResetAuthentication();
}

Ref<IAuthenticationProvider> AccountService::RequireProvider(const std::string& accountType) const {
  auto provider = GetProvider(accountType);
  if (!provider) throw ArgumentError("No authentication provider available for " + accountType);
  return provider;
}

}  // namespace tresk::accounts

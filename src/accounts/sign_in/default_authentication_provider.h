#pragma once

#include "accounts/sign_in/authentication_provider.h"
#include "platform/base/optional.h"

namespace tresk::accounts {

/// Signs in as the last time, or else as `defaultProvider` does. Its handles are those of the
/// provider that it chose, so its own server operations only fail.
class DefaultAuthenticationProvider final : public AbstractAuthenticationProvider {
 public:
  static constexpr std::string_view kLastAuthenticationKey =
      "DefaultAuthenticationProvider_LastAuthenticationData";

  /// None when nothing readable is stored. It is kept enciphered, since it holds credentials.
  static Optional<SerializedAuthenticationData> LastAuthenticationData();
  static void SetLastAuthenticationData(const SerializedAuthenticationData& data);
  /// Replaces the stored record only if that is of the same account type.
  static void RefreshLastAuthenticationData(const SerializedAuthenticationData& data);

  explicit DefaultAuthenticationProvider(Ref<IAuthenticationProvider> defaultProvider)
      : defaultProvider(std::move(defaultProvider)) {}

  std::string AccountType() const override { return "Default"; }
  bool IsAvailable() const override { return true; }
  SessionTask AuthenticationFunction(const std::string& token, bool create,
                                     const net::TextMap& vars) override;
  Task<> LinkAuthenticationFunction(const Ref<net::Session>& session,
                                    const std::string& token) override;
  Task<> UnlinkFunction(const Ref<net::Session>& session, const std::string& token) override;
  HandleTask Authenticate(Tokens tokens) override;
  Task<bool> IsRegistered(Tokens tokens) override;

  Ref<IAuthenticationProvider> defaultProvider;

 private:
  struct Choice {
    Ref<IAuthenticationProvider> provider;
    Tokens tokens;
  };

  Choice DefaultAuthenticationData(Tokens args) const;
};

}  // namespace tresk::accounts

#pragma once

#include "accounts/sign_in/authentication_provider.h"

namespace tresk::accounts {

/// Signs in with the first token, or else with this device's own id.
class DeviceAuthenticationProvider final : public AbstractAuthenticationProvider {
 public:
  static std::string DeviceUniqueId();

  std::string AccountType() const override { return "Device"; }
  bool IsAvailable() const override { return true; }
  SessionTask AuthenticationFunction(const std::string& token, bool create,
                                     const net::TextMap& vars) override;
  Task<> LinkAuthenticationFunction(const Ref<net::Session>& session,
                                    const std::string& token) override;
  Task<> UnlinkFunction(const Ref<net::Session>& session, const std::string& token) override;
  HandleTask Authenticate(Tokens tokens) override;
};

/// Signs in with an id from elsewhere, the first token. Only the server sees it with its prefix.
class CustomAuthenticationProvider : public AbstractAuthenticationProvider {
 public:
  std::string AccountType() const override { return "Custom"; }
  bool IsAvailable() const override { return true; }
  SessionTask AuthenticationFunction(const std::string& token, bool create,
                                     const net::TextMap& vars) override;
  Task<> LinkAuthenticationFunction(const Ref<net::Session>& session,
                                    const std::string& token) override;
  Task<> UnlinkFunction(const Ref<net::Session>& session, const std::string& token) override;
  HandleTask Authenticate(Tokens tokens) override;

  virtual std::string Prefix() const { return {}; }
  std::string PrefixId(const std::string& id) const;
};

/// The player's id on the previous backend.
class GamesparksAuthenticationProvider final : public CustomAuthenticationProvider {
 public:
  std::string AccountType() const override { return "Gamesparks"; }
  std::string Prefix() const override { return "GSID"; }
};

/// The id of the player's account with the makers.
class QuillfenIdAuthenticationProvider final : public CustomAuthenticationProvider {
 public:
  std::string AccountType() const override { return "QuillfenId"; }
  bool MustDisconnectDevice() const override { return true; }
  std::string Prefix() const override { return "QFID"; }
};

}  // namespace tresk::accounts

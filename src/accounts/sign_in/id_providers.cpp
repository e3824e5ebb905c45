#include "accounts/sign_in/id_providers.h"

#include "backend/adapters/i_korvex_client.h"
#include "platform/base/text.h"
#include "platform/engine/services/device.h"

namespace tresk::accounts {

std::string DeviceAuthenticationProvider::DeviceUniqueId() { return Device::UniqueId(); }

SessionTask DeviceAuthenticationProvider::AuthenticationFunction(const std::string& token,
                                                                 bool create,
                                                                 const net::TextMap& vars) {
  return Client()->AuthenticateDeviceAsync(token, {}, create, vars);
}

Task<> DeviceAuthenticationProvider::LinkAuthenticationFunction(const Ref<net::Session>& session,
                                                                const std::string& token) {
  return Client()->NakamaClient()->LinkDeviceAsync(session, token);
}

Task<> DeviceAuthenticationProvider::UnlinkFunction(const Ref<net::Session>& session,
                                                    const std::string& token) {
  return Client()->NakamaClient()->UnlinkDeviceAsync(session, token);
}

HandleTask DeviceAuthenticationProvider::Authenticate(Tokens tokens) {
  const std::string id = tokens.IsEmpty() ? DeviceUniqueId() : tokens.First();
  const auto session = co_await SessionIfRegistered(AuthenticationFunction(id, false, {}),
                                                    "[DeviceAuthenticationProvider]");
  CurrentHandle = MakeRef<DeviceAuthenticationHandle>(HandleOrigin(session, {id}));
  co_return CurrentHandle;
}

std::string CustomAuthenticationProvider::PrefixId(const std::string& id) const {
  return IsBlank(Prefix()) ? id : Prefix() + ":" + id;
}

SessionTask CustomAuthenticationProvider::AuthenticationFunction(const std::string& token,
                                                                 bool create,
                                                                 const net::TextMap& vars) {
  return Client()->AuthenticateCustomAsync(PrefixId(token), {}, create, vars);
}

Task<> CustomAuthenticationProvider::LinkAuthenticationFunction(const Ref<net::Session>& session,
                                                                const std::string& token) {
  return Client()->NakamaClient()->LinkCustomAsync(session, PrefixId(token));
}

Task<> CustomAuthenticationProvider::UnlinkFunction(const Ref<net::Session>& session,
                                                    const std::string& token) {
  return Client()->NakamaClient()->UnlinkCustomAsync(session, PrefixId(token));
}

HandleTask CustomAuthenticationProvider::Authenticate(Tokens tokens) {
  if (tokens.IsEmpty()) {
    throw ArgumentOutOfRangeError("tokens", "Custom Authentication requires at least a parameter");
  }
  const std::string id = tokens.First();
  if (IsBlank(id)) throw ArgumentNullError("tokens", "Custom Id can not be empty");
  const auto session = co_await SessionIfRegistered(AuthenticationFunction(id, false, {}),
                                                    "[CustomAuthenticationProvider]");
  CurrentHandle = MakeRef<CustomAuthenticationHandle>(HandleOrigin(session, {id}));
  co_return CurrentHandle;
}

}  // namespace tresk::accounts

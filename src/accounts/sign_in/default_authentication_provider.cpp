#include "accounts/sign_in/default_authentication_provider.h"

#include "accounts/sign_in/account_service.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"

namespace tresk::accounts {
namespace {

ErrorPtr CalledDirectly() {
  return NotImplementedError("Authentication Function of Default should not be called directly");
}

}  // namespace

Optional<SerializedAuthenticationData> DefaultAuthenticationProvider::LastAuthenticationData() {
  if (!BetterPrefs::HasKey(kLastAuthenticationKey)) return {};
  try {
    const std::string json = BetterPrefs::GetString(kLastAuthenticationKey);
    if (!json.empty()) return FromJson<SerializedAuthenticationData>(json, JsonMode::Fields);
  } catch (const Error&) {
    // An unreadable record is no record; the next sign-in replaces it.
  }
  return {};
}

void DefaultAuthenticationProvider::SetLastAuthenticationData(
    const SerializedAuthenticationData& data) {
  BetterPrefs::SetString(kLastAuthenticationKey, ToJson(data, JsonMode::Fields));
}

void DefaultAuthenticationProvider::RefreshLastAuthenticationData(
    const SerializedAuthenticationData& data) {
  const auto last = LastAuthenticationData();
  if (last && !last->accountType.empty() && last->accountType == data.accountType) {
    SetLastAuthenticationData(data);
  }
}

SessionTask DefaultAuthenticationProvider::AuthenticationFunction(const std::string&, bool,
                                                                  const net::TextMap&) {
  return SessionTask::FromError(CalledDirectly());
}

Task<> DefaultAuthenticationProvider::LinkAuthenticationFunction(const Ref<net::Session>&,
                                                                 const std::string&) {
  return Task<>::FromError(CalledDirectly());
}

Task<> DefaultAuthenticationProvider::UnlinkFunction(const Ref<net::Session>&, const std::string&) {
  return Task<>::FromError(CalledDirectly());
}

HandleTask DefaultAuthenticationProvider::Authenticate(Tokens tokens) {
  const Choice choice = DefaultAuthenticationData(tokens);
  CurrentHandle = co_await choice.provider->Authenticate(choice.tokens);
  if (!CurrentHandle || !CurrentHandle->IsRegistered()) {
    BetterPrefs::DeleteKey(kLastAuthenticationKey);
  }
  co_return CurrentHandle;
}

Task<bool> DefaultAuthenticationProvider::IsRegistered(Tokens tokens) {
  const Choice choice = DefaultAuthenticationData(tokens);
  co_return co_await choice.provider->IsRegistered(choice.tokens);
}

DefaultAuthenticationProvider::Choice DefaultAuthenticationProvider::DefaultAuthenticationData(
    Tokens args) const {
  const auto service = Services::Get<IAccountService>();
  const auto last = LastAuthenticationData();
  if (last && service->IsAvailable(last->accountType)) {
    LogInfo("[DefaultAuthenticationProvider] Using last used provider {0}", last->accountType);
    return {service->GetProvider(last->accountType), last->accountArgs};
  }
  const std::string accountType = defaultProvider->AccountType();
  LogInfo("[DefaultAuthenticationProvider] Using default provider {0}", accountType);
  return {service->GetProvider(accountType), std::move(args)};
}

}  // namespace tresk::accounts

#include "accounts/sign_in/authentication_provider.h"

#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"
#include "platform/net/api_errors.h"

namespace tresk::accounts {

Task<bool> AbstractAuthenticationProvider::IsRegistered(Tokens tokens) {
  co_return (co_await Authenticate(tokens))->IsRegistered();
}

Ref<backend::IKorvexClient> AbstractAuthenticationProvider::Client() {
  return Services::Get<backend::IKorvexClient>();
}

int AbstractAuthenticationProvider::RefusalStatus(const ErrorPtr& error) {
  const auto* refusal = error.As<net::ApiResponseException>();
  return refusal ? refusal->StatusCode() : 0;
}

SessionTask AbstractAuthenticationProvider::SessionIfRegistered(SessionTask signIn,
                                                                std::string tag) {
  try {
    co_return co_await signIn;
  } catch (const net::ApiResponseException& error) {
    if (error.StatusCode() == 404) co_return nullptr;
    LogError("{0} Could not authenticate: ApiResponseException status code: {1}", tag,
             error.StatusCode());
    LogException(error);
    throw;
  } catch (const Error& error) {
    LogError("{0} Could not authenticate", tag);
    LogException(error);
    throw;
  }
}

AbstractAuthenticationHandle::Origin AbstractAuthenticationProvider::HandleOrigin(
    Ref<net::Session> session, Tokens tokens) {
  return {this, Client(), std::move(session), {AccountType(), std::move(tokens)}};
}

}  // namespace tresk::accounts

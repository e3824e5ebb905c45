#include "accounts/migration/set_migrated_auth_handle_wrapper.h"

#include "accounts/sign_in/account_service.h"
#include "accounts/sign_in/default_authentication_provider.h"
#include "backend/adapters/i_korvex_client.h"
#include "foundation/services/services.h"

namespace tresk::accounts {

Ref<AuthenticationUser> SetMigratedAuthHandleWrapper::User() {
  return session_ ? MakeRef<AuthenticationUser>(session_) : handle_->User();
}

Task<> SetMigratedAuthHandleWrapper::SwitchToUser(bool remember) {
  co_await handle_->SwitchToUser(remember);
  co_await SetMigrated(Session());
}

Task<> SetMigratedAuthHandleWrapper::ConnectToCurrentUser(bool remember) {
  co_await ConnectToUser(
      AbstractAuthenticationHandle::SessionToLinkTo(*Services::Get<backend::IKorvexClient>()));
  if (remember && Inner()) DefaultAuthenticationProvider::SetLastAuthenticationData(Inner()->data_);
  co_await SetMigrated(Session());
}

Task<> SetMigratedAuthHandleWrapper::ConnectToUser(Ref<net::Session> session) {
  if (!AbstractAuthenticationHandle::NeedsLink(Session(), *session)) co_return;
  co_await Provider()->LinkAuthenticationFunction(session, Token());
  (Inner() ? Inner()->session_ : session_) = session;

  const Task<> mark = SetMigrated(session);
  if (Provider()->MustDisconnectDevice()) co_await MoveDeviceOff(session->UserId);
  co_await mark;
}

Task<> SetMigratedAuthHandleWrapper::ConnectToNewUser(bool switchUser, bool remember) {
  co_await handle_->ConnectToNewUser(switchUser, remember);
  co_await SetMigrated(Session());
}

AbstractAuthenticationHandle* SetMigratedAuthHandleWrapper::Inner() const {
  return dynamic_cast<AbstractAuthenticationHandle*>(handle_.Get());
}

Task<> SetMigratedAuthHandleWrapper::SetMigrated(Ref<net::Session> session) {
  static_cast<void>(co_await Settled(client_->SetMigrated(session)));
}

Task<> SetMigratedAuthHandleWrapper::MoveDeviceOff(std::string userId) {
  const auto device = co_await AbstractAuthenticationHandle::DisconnectDeviceFrom(userId);
  if (!device) co_return;
  co_await device->ConnectToNewUser(false, false);
  co_await SetMigrated(device->Session());
}

}  // namespace tresk::accounts

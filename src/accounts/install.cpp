#include "accounts/install.h"

#include "accounts/deletion/account_deletion_app_loading_operation.h"
#include "accounts/login_controller.h"
#include "accounts/sign_in/account_service.h"
#include "accounts/social/social_network_manager_service.h"
#include "backend/services/service_registrar.h"

namespace tresk::accounts {

void InstallServices(AppBuilder& app) {
  app.Add(backend::Provided<AccountService>());
  app.Add(backend::Provided<TreskKorvexSocialNetworkManagerService>());
}

void Install(AppBuilder& app) {
  InstallServices(app);
  app::AddLoadingOperation<LoginController>(app,
                                            {.name = "Login", .before = {app::step::kConnection}});
  app::AddLoadingOperation<AccountDeletionAppLoadingOperation>(
      app,
      {.name = "AccountDeletion", .after = {app::step::kOpenApp}, .before = {app::step::kHome}});
  // TODO(accounts): add the panel "AccountDeletionRequestPopup", whose
  // AccountDeletionRequestPopupFiller runs AccountDeletionPopup and carries out its result.
}

}  // namespace tresk::accounts

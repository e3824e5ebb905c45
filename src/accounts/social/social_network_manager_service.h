#pragma once

#include "cloud/users/i_tresk_korvex_social_network_manager.h"
#include "foundation/services/service_provider.h"

namespace tresk::accounts {

/// Decides what a sign-in comes to: a credential with an account switches to it, and one without
/// gets a new account, or else is linked to the present one.
class TreskKorvexSocialNetworkManagerService final
    : public ScriptableService<cloud::ITreskKorvexSocialNetworkManager>,
      public cloud::ITreskKorvexSocialNetworkManager {
 public:
  Ref<cloud::ITreskKorvexSocialNetworkManager> Get() override { return this; }

  Promise<> LoginAndMigrate(data::KorvexAccountTypes account, bool shouldGenerateUser,
                            bool shouldCheckGSAuth) override;
  Promise<> GuestAuth() override;
  Promise<> Logout() override;
  bool ConnectedToSocial() const override;
  Task<Optional<cloud::FacebookUserData>> GetUpdatedUserProfilePicUrl() override;

  /// The player's social network, or else what the last sign-in was made with.
  data::KorvexAccountTypes ActiveAccount() const;
};

}  // namespace tresk::accounts

/*
 * Moves the player between guest and social accounts and finds their name and picture.
 * LoginAndMigrate gets a handle from the migration service, connects it to an account and then
 * records the login; Logout resets the present credential and takes the same path as a guest. The
 * user's linked network decides which account counts as active and whether a profile is looked up.
 * Order matters: the logout event needs the old user, and the login event needs a finished
 * connection.
 */
#include "accounts/social/social_network_manager_service.h"

#include "accounts/migration/gamesparks_migration_client.h"
#include "accounts/migration/korvex_migration_service.h"
#include "accounts/sign_in/account_service.h"
#include "accounts/sign_in/default_authentication_provider.h"
#include "accounts/social/facebook_limited_authentication_provider.h"
#include "accounts/social/social_errors.h"
#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/sdk/social_network.h"
#include "support/tracking/att_service.h"

namespace tresk::accounts {
namespace {

using data::KorvexAccountTypes;

// LoginAndMigrate calls this first, so Unknown fails before any logout or sign-in has begun.
std::string AccountTypeOf(KorvexAccountTypes account) {
  if (account == KorvexAccountTypes::Unknown) throw ArgumentOutOfRangeError("account");
  return ToText(account);
}

Ref<data::TreskUser> CurrentUser() { return ServiceLocator::UserManager()->CurrentUser(); }

// Empty both when there is no user and when the user has no linked network; callers cannot tell
// the two apart.
Optional<KorvexAccountTypes> LinkedNetwork() {
  const auto user = CurrentUser();
  if (!user) return {};
  return user->SocialNetwork();
}

HandleTask AuthenticateAndMigrate(std::string accountType, bool shouldCheckGSAuth) {
  const auto migration = Services::Get<KorvexMigrationService>();
  const auto legacy = Services::Get<IGameSparksMigrationClient>();
  // While the legacy client is connected, its user is migrated and accountType plays no part.
  if (shouldCheckGSAuth && legacy->IsConnected()) {
    co_return co_await migration->MigrateGSUser(co_await legacy->GetUser());
  }
  co_return co_await migration->AuthenticateAndMigrate(accountType);
}

// A registered handle switches to its own account whatever shouldGenerateUser says; the flag
// matters just for a handle with no account yet.
Task<> Connect(Ref<IAuthenticationHandle> handle, bool shouldGenerateUser) {
  if (!handle) throw Error("No Handle For Default Auth");
  if (handle->IsRegistered()) return handle->SwitchToUser(true);
  return shouldGenerateUser ? handle->ConnectToNewUser(true, true)
                            : handle->ConnectToCurrentUser(true);
}

Task<cloud::FacebookUserData> QueryProfile() {
  const auto answer = co_await sdk::SocialNetwork().Query("me?fields=name,picture");
  // An error reported in the answer becomes an exception, while a missing name or picture merely
  // becomes empty text.
  if (!answer.error.empty()) throw SocialOperationException("Facebook Get User Data", answer.error);
  co_return cloud::FacebookUserData{answer.values["name"].StringOr(""),
                                    answer.values["picture"]["data"]["url"].StringOr("")};
}

}  // namespace

Promise<> TreskKorvexSocialNetworkManagerService::LoginAndMigrate(KorvexAccountTypes account,
                                                                  bool shouldGenerateUser,
                                                                  bool shouldCheckGSAuth) {
  const std::string accountType = AccountTypeOf(account);
  if (account == KorvexAccountTypes::Facebook && sdk::SocialNetwork().IsInitialized()) {
    // Guarded, so that a failed logout does not stop the new sign-in.
    RunGuarded([] { sdk::SocialNetwork().LogOut(); });
  }
  const auto handle = co_await AuthenticateAndMigrate(accountType, shouldCheckGSAuth);
  // Read before Connect, which may register the handle. A null handle gives false here and then
  // makes Connect throw, so the event below can use the handle unchecked.
  const bool isFirstLogin = handle && !handle->IsRegistered();
  co_await Connect(handle, shouldGenerateUser);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ProfileLoginsocial(accountType, isFirstLogin, 0, handle->SocialId(), {});
  }
}

Promise<> TreskKorvexSocialNetworkManagerService::GuestAuth() {
  return LoginAndMigrate(KorvexAccountTypes::Device, true, false);
}

Promise<> TreskKorvexSocialNetworkManagerService::Logout() {
  const KorvexAccountTypes leaving = ActiveAccount();
  const std::string accountType = ToText(leaving);
  // Sent before the reset and the guest sign-in, while the current user still has the id of the
  // network being left. ConnectedToSocial also proves that there is a user to read.
  if (const auto analytics = ServiceLocator::Analytics(); analytics && ConnectedToSocial()) {
    analytics->SendEvent_ProfileLogoutsocial(accountType, CurrentUser()->SocialNetworkId());
  }
  // An account that another device linked to Apple has no provider here, and must be left too.
  const auto accounts = Services::Get<IAccountService>();
  // The device credential is never reset here, so GuestAuth can return to the account that belongs
  // to it.
  if (leaving != KorvexAccountTypes::Device && accounts->IsAvailable(accountType)) {
    co_await accounts->ResetAuthentication(accountType);
  }
  co_await GuestAuth();
}

bool TreskKorvexSocialNetworkManagerService::ConnectedToSocial() const {
  return LinkedNetwork().HasValue();
}

// The linked network wins over the last sign-in. Without one, just Device and Apple are
// recognised: a last sign-in of type Facebook gives Unknown.
KorvexAccountTypes TreskKorvexSocialNetworkManagerService::ActiveAccount() const {
  if (const auto network = LinkedNetwork()) return *network;
  const auto last = DefaultAuthenticationProvider::LastAuthenticationData();
  for (const auto kind : {KorvexAccountTypes::Device, KorvexAccountTypes::Apple}) {
    if (last && last->accountType == ToText(kind)) return kind;
  }
  return KorvexAccountTypes::Unknown;
}

Task<Optional<cloud::FacebookUserData>>
TreskKorvexSocialNetworkManagerService::GetUpdatedUserProfilePicUrl() {
  // An empty Optional differs from Facebook too, so a missing user also ends here with no profile.
  if (LinkedNetwork() != KorvexAccountTypes::Facebook)
    co_return Optional<cloud::FacebookUserData>();
  sdk::ISocialNetwork& network = sdk::SocialNetwork();
  if (!network.IsInitialized()) co_await network.Initialize();
  // Checked again because Initialize can finish without an error and still leave the network not
  // started.
  if (!network.IsInitialized()) throw SocialInitException("Facebook Init Failure");

  // The graph is asked only with both a login and tracking consent; otherwise the profile comes
  // from the SDK or from the last limited login.
  if (network.IsLoggedIn() && Services::Get<support::IATTService>()->IsStatusAuthorized()) {
    co_return co_await QueryProfile();
  }
  auto profile = network.CurrentProfile();
  if (!profile) profile = FacebookLimitedAuthenticationProvider::LimitedProfile();
  if (!profile) co_return Optional<cloud::FacebookUserData>();
  co_return cloud::FacebookUserData{profile->name, profile->imageUrl};
}

}  // namespace tresk::accounts

/*
 * Answers navigation's questions about settings and the player by asking the remote configuration
 * and the user manager. Two small adapters do this, and BindNavigationSuppliers registers them
 * under navigation's own interfaces, so navigation needs to know neither source. Some answers have
 * a fallback for when nothing is loaded yet, while others need a signed-in user.
 */
#include "cloud/navigation_suppliers.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/open_app_signal.h"
#include "foundation/services/service_locator.h"
#include "navigation/suppliers.h"

namespace tresk::cloud {
namespace {

// Joins navigation's plain settings to the base that remote configuration needs. Fields forwards
// to the navigation half, so a new setting is added there and not here.
struct RemoteAuthorities : data::ConfigObject, navigation::AuthoritiesConfig {
  static constexpr data::ConfigTypeAttribute kConfigType{"authorities"};
  void Fields(Archive& field) override { AuthoritiesConfig::Fields(field); }
};

struct RemoteCaching : data::ConfigObject, navigation::UpdatingCachingPanelConfig {
  static constexpr data::ConfigTypeAttribute kConfigType{"updatingCachingPanel"};
  void Fields(Archive& field) override { UpdatingCachingPanelConfig::Fields(field); }
};

class NavigationConfig final : public RefCounted, public navigation::INavigationConfig {
 public:
  // From the cache alone: a download would hold up the panels that open before the sign-in.
  Promise<float> NavigationTimeout() override {
    const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
    // Thrown inside a coroutine, so the caller meets it as a rejected promise and not as an
    // exception from the call.
    if (!timeouts) throw data::ConfigNotFoundException("of the time-outs");
    co_return timeouts->navigationTimeout;
  }

  bool IsHomeModeLegacy() override {
    const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
    // Without a cached layout the home mode counts as not legacy.
    return layout && layout->IsHomeModeLegacy();
  }

  // The name is taken by value because the coroutine can be suspended while the configuration is
  // fetched, after the caller's string is gone.
  Promise<navigation::UpdatingCachingPanelConfig> UpdatingCachingConfig(
      std::string featureName) override {
    const auto config = co_await data::RemoteConfig()->Get<RemoteCaching>(featureName);
    co_return *config;
  }

  Optional<navigation::AuthoritiesConfig> Authorities() override {
    const auto remote = data::RemoteConfig();
    // Reads the configuration only once it is initialised; before that the caller gets an empty
    // result, the same as when there is no such record.
    const auto config = remote->Initialized() ? remote->Sync<RemoteAuthorities>() : nullptr;
    if (!config) return {};
    return *config;
  }
};

class NavigationUser final : public RefCounted, public navigation::INavigationUser {
 public:
  // Can be asked before the sign-in: with no manager or no user the id is empty. The methods that
  // go through User() have no such fallback and need a current user.
  std::string UserId() override {
    const auto users = ServiceLocator::UserManager();
    const auto user = users ? users->CurrentUser() : nullptr;
    return user ? user->UserId : std::string();
  }
  bool OpenAppWasDone() override {
    const auto openApp = navigation::Supplied<IOpenAppSignal>();
    return openApp && openApp->OpenAppWasDone();
  }
  bool JoinedBefore(const std::string& version) override {
    // Strictly before: a comparison that gives 0 answers false.
    return User()->CompareJoinVersion(version) < 0;
  }
  int RewardCount(const std::string& rewardId) override { return User()->HasReward(rewardId); }
  void RedeemReward(const std::string& rewardId) override {
    // Starts the redemption and does not wait, so the caller hears nothing of its outcome.
    ServiceLocator::UserManager()->RedeemRewardKorvex(rewardId).Forget();
  }
  // Sets the value instead of adding to it, so marking twice changes nothing more.
  void MarkFollowFacebook() override { User()->Statistics().Total.FollowFacebook = 1; }

 private:
  // Looked up on every call, so a change of user is followed.
  static Ref<data::TreskUser> User() { return ServiceLocator::UserManager()->CurrentUser(); }
};

}  // namespace

void BindNavigationSuppliers(Container& container) {
  container.BindSingle<navigation::INavigationConfig, NavigationConfig>();
  container.BindSingle<navigation::INavigationUser, NavigationUser>();
}

}  // namespace tresk::cloud

/*
 * Opens the free chest and lets a rewarded video shorten the wait for it. Opening checks the
 * cooldown locally, then asks the server to consume the chest, and returns the prizes from its
 * answer. Watching loads the ad, makes sure the player is still on a suitable panel, shows it, and
 * calls the server if the reward was earned. The cooldown is a cached copy of the configured one,
 * which RefreshCooldown renews.
 */
#include "monetization/chest/free_chest_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/records/reward_records.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/chest/chest_operations.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/services/settings.h"
#include "ui/kit/labels.h"

namespace tresk::monetization {
namespace {

constexpr float kOpenTimeout = 15;
constexpr float kDefaultAdNotFoundTimeout = 10;
constexpr float kDefaultRewardTimeout = 60;

Ref<data::KorvexRewardedVideosConfig> VideosConfig() {
  const auto config = data::RemoteConfig();
  return config ? config->SyncRewardedVideosConfig() : nullptr;
}

}  // namespace

void FreeChestController::Enable() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnGSDone.Subscribe(this, &FreeChestController::OnGSDone);
  }
}

void FreeChestController::Disable() {
  if (const auto users = ServiceLocator::UserManager()) users->OnGSDone.Unsubscribe(this);
}

void FreeChestController::OnGSDone() {
  onNotificationUpdated.Raise(GetNotificationCount());
  onContextUpdated.Raise();
  RefreshCooldown();
}

void FreeChestController::RefreshCooldown() {
  const auto config = data::RemoteConfig();
  const auto chest = config ? config->Sync<data::KorvexDailyChestConfig>() : nullptr;
  // Without the configuration the last known cooldown stays in force.
  if (chest) cooldown = chest->cooldown;
}

DateTime FreeChestController::NextChest() const {
  const auto user = data::CurrentUser();
  // The latest possible time keeps CanOpen false while there is no user.
  if (!user) return DateTime::MaxValue();
  return user->LastChest().ToUniversalTime() + TimeSpan::FromHours(cooldown);
}

bool FreeChestController::CanOpen() const {
  const auto users = ServiceLocator::UserManager();
  // Until the user manager reports that it is done, the last chest time is not relied on.
  if (!users || !users->GSIsDone()) return false;
  // The exact due moment counts: with the last chest at 08:00 UTC and a cooldown of 4, it can be
  // opened from 12:00:00 on.
  return ServiceLocator::NowProvider()->UtcNow() >= NextChest();
}

// Whether the player is on the popup or in the store, with the navigator unlocked. Watch uses it
// to avoid starting a video over another screen.
bool FreeChestController::IsHere() {
  const auto navigator = ServiceLocator::Navigator();
  if (!navigator || navigator->locked) return false;
  const std::string current = navigator->CurrentPanel;
  return current == kFreeCoinsPopup || current == "Store";
}

std::string FreeChestController::AD_UNIT_ID() const {
  const auto config = VideosConfig();
  // The first configured unit is used; the setting serves when the configuration is absent or its
  // list is empty.
  if (config && !config->adUnitsAndroid.empty()) return config->adUnitsAndroid[0];
  return Settings::Get("ads.freeChestAdUnit", "tresk-free-chest");
}

Promise<List<data::Currency>> FreeChestController::OpenChest() {
  if (!CanOpen()) {
    // Rejected here, before any server call or loading cover.
    return Promise<List<data::Currency>>::Rejected(ArgumentError("cannot open chest yet"));
  }
  return Promise<List<data::Currency>>(Open());
}

Task<List<data::Currency>> FreeChestController::Open() {
  RefreshCooldown();
  // A local of the coroutine, so it lives across the awaits and goes away on a normal return as
  // well as on a throw.
  const LoadingCover cover;
  // Settled turns a failure or the 15-second timeout into a value, which leaves room for the toast
  // before the error is thrown on to the caller.
  const auto answer =
      co_await Settled(ConsumeChest(ChestType::freeCoins)
                           .Timeout(ServiceLocator::PromiseTimer()->WaitFor(kOpenTimeout)));
  if (!answer) {
    kit::ShowToast("NoConnectionFreeCoinsText",
                   "PER RITIRARE IL PREMIO DEVI AVERE UNA CONNESSIONE STABILE");
    answer.Error().Throw();
  }
  List<data::Currency> prizes;
  for (const auto& prize : answer.Value().prizes) prizes.Add(data::Currency(prize));
  if (const auto analytics = ServiceLocator::Analytics()) {
    const auto user = data::CurrentUser();
    // The league in the event's name falls back to 0 without a user, giving "free_chest_0".
    analytics->SendEvent_PrizeRedeem(
        Format("free_chest_{0}", user ? user->League().CurrentLeague() : 0), "free_chest",
        answer.Value().userTransaction, analytics::FeatureCtxType::none);
  }
  onNotificationUpdated.Raise(GetNotificationCount());
  co_return prizes;
}

Promise<bool> FreeChestController::WatchVideo() { return Promise<bool>(Watch()); }

// For callers that have no use for the outcome; the promise is dropped.
void FreeChestController::WatchVideoNoReturn() { WatchVideo().Forget(); }

Task<bool> FreeChestController::Watch() {
  const LoadingCover cover;
  const auto ads = ServiceLocator::AdsManager();
  if (!ads) throw InvalidOperationError("There are no ads");
  const auto config = VideosConfig();
  const float loadTimeout = config ? config->adNotFoundTimeout : kDefaultAdNotFoundTimeout;
  // A load that takes longer than the limit, 10 when nothing is configured, ends the coroutine
  // with an error before any video is shown.
  co_await ads->LoadRewardedVideo(AD_UNIT_ID())
      .Timeout(ServiceLocator::PromiseTimer()->WaitFor(loadTimeout));
  // The player may have left during the load. This surfaces as a cancellation, distinct from
  // false, which means that no reward was earned.
  if (!IsHere()) throw CancelledError("Exited while loading vid");
  // Read anew, because the remote configuration may have changed while the ad was loading.
  const auto again = VideosConfig();
  bool rewarded = false;
  if (IsHere()) {
    rewarded = co_await ads->ShowRewardedVideo(
        AD_UNIT_ID(), std::string(kVideoSource),
        again ? again->waitForRewardTimeout : kDefaultRewardTimeout);
  }
  // The wait is shortened for an earned reward only, and awaited before onContextUpdated so that
  // listeners are told after the server has answered.
  if (rewarded) co_await ChangeChestHours();
  onContextUpdated.Raise();
  co_return rewarded;
}

}  // namespace tresk::monetization

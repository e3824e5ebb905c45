/*
 * Turns a moment of the match flow into at most one interstitial. A ShowOn method compares elapsed
 * time with the configured limits, PerformMediation stores the moment's date if it has a tag, and
 * Mediate shows a ready ad or waits a bounded time for one to load. The load is shared:
 * isAdLoading_ marks it as running and tcsLoading_ carries its answer to whoever waits.
 * LastInterstitial is set by the SDK's show event, so EnsureInitialized has to subscribe before a
 * show for the spacing to work.
 */
#include "monetization/ads/interstitial_manager.h"

#include "app/app_initializer.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "monetization/ads/interstitial_config.h"
#include "monetization/ads/iron_source_service.h"
#include "platform/base/delay.h"
#include "platform/sdk/ad_mediation.h"

namespace tresk::monetization {
namespace {

constexpr std::string_view kPlacement = "interstitial";

// Intervals come from subtracting dates of this clock, so a date that will be compared must be
// stored from it as well.
DateTime LocalNow() { return ServiceLocator::NowProvider()->LocalNow(); }

// Yields false after the wait, as a Task<bool>, so that it fits in one WhenAny list with the
// loading task. The division is in floating point: 1500 gives 1.5 seconds, not 1.
Task<bool> TimeOut(int milliseconds) {
  co_await Delay(milliseconds / 1000.0);
  co_return false;
}

}  // namespace

// Positive when d1 is the later date. The whole span is given in the unit, with fractions: 90
// minutes are 5400 here and 1.5 in getHoursBetweenDates.
double InterstitialManager::getSecondsBetweenDates(DateTime d1, DateTime d2) {
  return (d1 - d2).TotalSeconds();
}
double InterstitialManager::getMinutesBetweenDates(DateTime d1, DateTime d2) {
  return (d1 - d2).TotalMinutes();
}
double InterstitialManager::getHoursBetweenDates(DateTime d1, DateTime d2) {
  return (d1 - d2).TotalHours();
}
double InterstitialManager::getSecondsSinceLastInterstitial() const {
  return getSecondsBetweenDates(LocalNow(), LastInterstitial);
}

void InterstitialManager::EnsureInitialized() {
  // Without this check, repeated ShowOn calls would subscribe the handlers again.
  if (initialized_) return;
  sdk::AdMediation().InterstitialShowSucceeded.Subscribe(this,
                                                         &InterstitialManager::InterstitialShown);
  sdk::AdMediation().InterstitialClosed.Subscribe(this, &InterstitialManager::InterstitialClosed);
  initialized_ = true;
}

void InterstitialManager::OnDestroy() {
  sdk::AdMediation().InterstitialShowSucceeded.Unsubscribe(this);
  sdk::AdMediation().InterstitialClosed.Unsubscribe(this);
}

// A tag met for the first time is stored as now, so its interval starts near zero and the first ad
// waits the full time. A stored value that cannot be read gives the year 2000, which counts as
// long past.
DateTime InterstitialManager::StoredDate(std::string_view tag) {
  if (!BetterPrefs::HasKey(tag)) BetterPrefs::SetDateTime(tag, LocalNow());
  try {
    return BetterPrefs::GetDateTime(tag, OldDate());
  } catch (const std::exception&) {
    return OldDate();
  }
}

Task<bool> InterstitialManager::ShowOnOpenApp() {
  const auto initializer = ServiceLocator::AppInitializer();
  // Stops before StoredDate can create the launch date, so the interval does not start while the
  // initializer is unfinished. With no initializer the check is passed over.
  if (initializer && !initializer->openAppWasDone) co_return false;
  EnsureInitialized();
  const auto config = SyncInterstitialConfig();
  const double hours = getHoursBetweenDates(LocalNow(), StoredDate(APP_LAUNCH_TAG));
  if (debug) {
    ServiceLocator::Log()->Verbose("[InterstitialManager] ShowOnOpenApp diff: {0} needed: {1}",
                                   hours, config->hourBetweenOpenApps);
  }
  // The limit must be exceeded: with the default of 4 and a date stored at 09:00, 13:00 sharp
  // still refuses and 13:01 passes. LastInterstitial plays no part in this moment.
  if (hours <= config->hourBetweenOpenApps) co_return false;
  co_return co_await PerformMediation("OpenApp", std::string(APP_LAUNCH_TAG), kTimeoutMilliseconds);
}

Task<bool> InterstitialManager::ShowOnContinue() {
  EnsureInitialized();
  const auto config = SyncInterstitialConfig();
  // LastInterstitial starts in the year 2000, so the default limit does not hold back the first
  // ad.
  const double seconds = getSecondsSinceLastInterstitial();
  if (debug) {
    ServiceLocator::Log()->Verbose("[InterstitialManager] ShowOnContinue diff: {0} needed: {1}",
                                   seconds, config->secondsBetweenInterstitial);
  }
  if (seconds <= config->secondsBetweenInterstitial) co_return false;
  co_return co_await PerformMediation("Continue", {}, kTimeoutMilliseconds);
}

Task<bool> InterstitialManager::ShowOnReMatch(bool isMulti) {
  EnsureInitialized();
  const auto config = SyncInterstitialConfig();
  const double seconds = getSecondsSinceLastInterstitial();
  if (debug) {
    ServiceLocator::Log()->Verbose("[InterstitialManager] ShowOnReMatch|{0} diff: {1} needed: {2}",
                                   isMulti, seconds, config->secondsBetweenInterstitial);
  }
  if (seconds <= config->secondsBetweenInterstitial) co_return false;
  // Presence is all that counts: an empty list passes, and its entries are not read here.
  if (!(isMulti ? config->reMatchMulti : config->reMatchSingle)) {
    ServiceLocator::Log()->Error("Error: no label found for ReMatch");
    co_return false;
  }
  co_return co_await PerformMediation(isMulti ? "ReMatchMutliplayer" : "ReMatchSingleplayer", {},
                                      kTimeoutMilliseconds);
}

Task<bool> InterstitialManager::ShowOnLeftMatch() {
  EnsureInitialized();
  const auto config = SyncInterstitialConfig();
  const double seconds = getSecondsSinceLastInterstitial();
  if (debug) {
    ServiceLocator::Log()->Verbose("[InterstitialManager] ShowOnLeftMatch {0} needed: {1}", seconds,
                                   config->secondsBetweenInterstitialLeftMatch);
  }
  if (seconds <= config->secondsBetweenInterstitialLeftMatch) co_return false;
  // The leave shows its own wait, the menu's card or the result's sheet under its spinner.
  co_return co_await PerformMediation("LeftMatch", {}, kTimeoutMilliseconds,
                                      LoadingCover::Shows::Nothing);
}

Task<bool> InterstitialManager::ShowOnMatchStarted() {
  EnsureInitialized();
  const auto config = SyncInterstitialConfig();
  const double seconds = getSecondsSinceLastInterstitial();
  // Returns before StoredDate is reached, so a match started too soon after an ad does not create
  // the date.
  if (seconds <= config->secondsBetweenInterstitial) co_return false;
  const double hours = getHoursBetweenDates(LocalNow(), StoredDate(GAME_START_TAG));
  if (debug) {
    ServiceLocator::Log()->Verbose(
        "[InterstitialManager] ShowOnMatchStarted seconds: {0} needed: {1} and hours {2} nedeed: "
        "{3}",
        seconds, config->secondsBetweenInterstitial, hours, config->hourBetweenMatches);
  }
  if (hours <= config->hourBetweenMatches) co_return false;
  co_return co_await PerformMediation("MatchStarted", std::string(GAME_START_TAG),
                                      kTimeoutMilliseconds);
}

Task<bool> InterstitialManager::PerformMediation(std::string action, std::string dateTag,
                                                 int millisecondsTimeout,
                                                 LoadingCover::Shows shows) {
  ServiceLocator::Log()->Verbose("[InterstitialManager] PerformMediation action {0}", action);
  // Stored before the outcome is known, so a load that fails or times out starts a new interval
  // too.
  if (!dateTag.empty()) BetterPrefs::SetDateTime(dateTag, LocalNow());
  try {
    // Failures end as false for the caller, including the InvalidOperationError that ShowAd throws
    // while another show runs.
    co_return co_await Mediate(millisecondsTimeout, shows);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  co_return false;
}

Task<bool> InterstitialManager::Mediate(int millisecondsTimeout, LoadingCover::Shows shows) {
  const auto service = Services::Get<IIronSourceService>();
  if (sdk::AdMediation().IsInterstitialReady()) {
    co_return co_await service->ShowAd(IronSourceAdUnit::Interstitial, std::string(kPlacement));
  }
  // Joins a load that already runs. The task is taken from tcsLoading_ after this line, because
  // PreloadAd replaces the source.
  if (!isAdLoading_) PreloadAd();
  // Held until the coroutine ends, so it spans both the wait and the show after it.
  const LoadingCover cover(0, shows);
  const Task<bool> loading = tcsLoading_.GetTask();
  const int first = co_await WhenAny(List<Task<bool>>{loading, TimeOut(millisecondsTimeout)});
  // Index 0 is the load; testing it first means Result() is read from a finished task. A timeout
  // does not cancel the load, whose ad can still serve a later moment.
  if (first != 0 || !loading.Result()) co_return false;
  co_return co_await service->ShowAd(IronSourceAdUnit::Interstitial, std::string(kPlacement));
}

void InterstitialManager::PreloadAd() {
  if (isAdLoading_ || sdk::AdMediation().IsInterstitialReady()) return;
  isAdLoading_ = true;
  // A completed source cannot take a second answer, so it is renewed before Preload runs, which
  // may answer at once.
  tcsLoading_ = {};
  Preload().Forget();
}

Task<> InterstitialManager::Preload() {
  bool loaded = false;
  try {
    loaded = co_await Services::Get<IIronSourceService>()->LoadAd(IronSourceAdUnit::Interstitial);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
  // Cleared before the answer goes out, so that a waiter resumed at once can start the next load.
  // After an exception `loaded` is still false, and the waiters are released all the same.
  isAdLoading_ = false;
  tcsLoading_.TrySetResult(loaded);
}

void InterstitialManager::InterstitialShown() {
  // Taken when the ad appears, not when it closes, so the time spent watching counts towards the
  // spacing.
  LastInterstitial = LocalNow();
  if (debug) {
    ServiceLocator::Log()->Verbose("[InterstitialManager] setting LastInterstitial to {0}",
                                   LastInterstitial.ToString("O"));
  }
  OnInterstitialShown.Raise();
}

void InterstitialManager::InterstitialClosed() { OnInterstitialClosed.Raise(); }

}  // namespace tresk::monetization

/*
 * Turns the mediation SDK's callbacks into awaitable loads and shows. A request waits for
 * sdkInit_, starts or joins the Pending of its kind, calls the SDK and awaits the task that a
 * later event completes. ShowAd guards against overlapping shows and runs Show, which first loads
 * through LoadAd. Consent is kept per user in the preferences and passed to the SDK once a session
 * has a user. The event handlers refer to the service, so Dispose has to remove them before it
 * goes.
 */
#include "monetization/ads/iron_source_service.h"

#include <cctype>
#include <cmath>

#include "analytics/client/analytics_client.h"
#include "analytics/external/analytics_wrapper.h"
#include "backend/client/i_korvex_client_v2.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "monetization/ads/economy_adv.h"
#include "platform/base/delay.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/engine/application/application.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/settings.h"
#include "platform/net/session.h"
#include "platform/sdk/ad_mediation.h"

namespace tresk::monetization {
namespace {

// Whether the mediation has been initialized in this process: a later service does not do it again.
struct SdkInitializedFlag {
  bool value = false;
};
bool& SdkInitialized() { return Singleton<SdkInitializedFlag>().value; }

sdk::IAdMediation& Sdk() { return sdk::AdMediation(); }

void LogException(const std::exception& error) {
  ServiceLocator::Log()->Error(Format("[IronSource] {0}", error.what()));
}

/// The ad unit as the mediation names it, lower case and without spaces.
std::string UnitName(std::string_view adUnit) {
  // "Rewarded Video" becomes "rewardedvideo", the form that AdvType compares with. The cast to
  // unsigned char is needed because tolower is undefined for negative values.
  std::string name;
  for (const char c : adUnit) {
    if (c != ' ') name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

/// The kind of ad for the analytics' revenue event; empty for a unit it does not know.
std::string_view AdvType(std::string_view unitName) {
  if (unitName == "rewardedvideo") return "RewardedVideo";
  if (unitName == "interstitial") return "Interstitial";
  if (unitName == "banner") return "Banner";
  return {};
}

}  // namespace

// A finished source cannot be used again, so the first request makes a new one. Requests made
// while it is pending get the same task, and one Complete answers them all.
Task<bool> IronSourceService::Pending::Start() {
  if (!pending) {
    source = {};
    pending = true;
  }
  return source.GetTask();
}

void IronSourceService::Pending::Complete(bool result) {
  // An event that no request waits for is dropped. When a video is rewarded and then closed, the
  // reward completes with true and the close finds nothing pending.
  if (!pending) return;
  // Cleared first, so that a waiter resumed by the result can start the next operation.
  pending = false;
  source.TrySetResult(result);
}

IronSourceService::IronSourceService(const IronSourceSettings& settings) {
  // Subscribed before the Init call below, so a completion raised during that call is not missed.
  // The process-wide flag is set on completion, not when Init is called.
  Sdk().InitializationCompleted.Subscribe(this, [this] {
    sdkInit_.TrySetResult(true);
    SdkInitialized() = true;
  });
  Sdk().ImpressionDataReady.Subscribe(this, &IronSourceService::OnImpressionDataReady);
  Sdk().RewardedVideoReady.Subscribe(this, [this] { loadRewardedVideo_.Complete(true); });
  Sdk().RewardedVideoLoadFailed.Subscribe(this, [this] { loadRewardedVideo_.Complete(false); });
  Sdk().RewardedVideoRewarded.Subscribe(this, [this] { showRewardedVideo_.Complete(true); });
  Sdk().RewardedVideoShowFailed.Subscribe(this, [this] { showRewardedVideo_.Complete(false); });
  // A video closed before its reward ends the show too; after the reward this does nothing.
  Sdk().RewardedVideoClosed.Subscribe(this, [this] { showRewardedVideo_.Complete(false); });
  Sdk().InterstitialReady.Subscribe(this, [this] { loadInterstitial_.Complete(true); });
  Sdk().InterstitialLoadFailed.Subscribe(this, [this] { loadInterstitial_.Complete(false); });
  Sdk().InterstitialClosed.Subscribe(this, [this] { showInterstitial_.Complete(true); });
  Sdk().InterstitialShowFailed.Subscribe(this, [this] { showInterstitial_.Complete(false); });

  if (settings.validateIntegration) Sdk().ValidateIntegration();
  if (settings.trackNetworkState) Sdk().TrackNetworkState();
  if (settings.enableTestSuite) {
    Sdk().SetMetaData("is_test_suite", "enable");
    isTestSuiteEnabled_ = true;
  }
  if (settings.onDemandAdLoading) Sdk().SetManualLoadRewardedVideo();
  for (const auto& pair : settings.metadata) {
    if (!pair.key.empty() && !pair.value.empty()) Sdk().SetMetaData(pair.key, pair.value);
  }
  // Init is skipped here, so the service completes its own sdkInit_; otherwise its loads and shows
  // would wait for an event that it never asked for.
  if (SdkInitialized()) {
    sdkInit_.TrySetResult(true);
  } else {
    List<sdk::AdKind> kinds = {sdk::AdKind::RewardedVideo, sdk::AdKind::Interstitial};
    if (settings.initBanner) kinds.Add(sdk::AdKind::Banner);
    Sdk().Init(settings.appKeyAndroid, kinds);
  }

  handleConsent_ = settings.handleConsent;
  if (!handleConsent_) return;
  const auto client = Services::GetIfRegistered<backend::IKorvexClientV2>();
  if (!client) return;
  client->SessionChanged.Subscribe(this, [this](const Ref<net::Session>&) { OnSessionChanged(); });
  // A session may already exist, with its change event gone by, so the current state is read once
  // now.
  OnSessionChanged();
}

IronSourceService::~IronSourceService() { Dispose(); }

void IronSourceService::OnSessionChanged() {
  const auto client = Services::GetIfRegistered<backend::IKorvexClientV2>();
  if (!client) return;
  const auto session = client->CurrentSession();
  if (!session.IsCompleted()) return;
  const auto current = session.Result();
  // The consent is stored under the user's id, so without a user nothing is sent to the SDK.
  if (!current || current->UserId.empty()) return;
  userId_ = current->UserId;
  Sdk().SetConsent(GetShowPersonalizedAds());
}

Task<bool> IronSourceService::LoadAd(IronSourceAdUnit adUnit) {
  try {
    co_return co_await Load(adUnit);
  } catch (const std::exception& error) {
    LogException(error);
  }
  co_return false;
}

Task<bool> IronSourceService::Load(IronSourceAdUnit adUnit) {
  // Requests made before initialization wait here. The source stays completed afterwards, so later
  // ones pass at once.
  co_await sdkInit_.GetTask();
  switch (adUnit) {
    case IronSourceAdUnit::RewardedVideo: {
      if (Sdk().IsRewardedVideoAvailable()) co_return true;
      // A load that never answered does not hold the next one back: it is asked again, and its
      // answer serves both.
      const auto loaded = loadRewardedVideo_.Start();
      // Called after Start, so that an answer raised within the call finds the request pending. In
      // the other order Complete would drop it and the wait would go on.
      Sdk().LoadRewardedVideo();
      co_return co_await loaded;
    }
    case IronSourceAdUnit::Interstitial: {
      if (Sdk().IsInterstitialReady()) co_return true;
      const auto loaded = loadInterstitial_.Start();
      Sdk().LoadInterstitial();
      co_return co_await loaded;
    }
    case IronSourceAdUnit::Banner:
      break;
  }
  co_return false;
}

Task<bool> IronSourceService::ShowAd(IronSourceAdUnit adUnit, std::string placementName) {
  // Thrown outside the try block, so it reaches the caller through the task, whereas standard
  // exceptions from Show are logged and become false.
  if (isShowAdInProgress_) {
    throw InvalidOperationError("[IronSource] An other ShowAd call is already in progress.");
  }
  isShowAdInProgress_ = true;
  // An empty name for the interstitial becomes "DefaultInterstitial".
  if (placementName.empty()) placementName = Format("Default{0}", EnumName(adUnit));
  bool result = false;
  try {
    result = co_await Show(adUnit, placementName);
  } catch (const std::exception& error) {
    LogException(error);
  }
  isShowAdInProgress_ = false;
  co_return result;
}

Task<bool> IronSourceService::Show(IronSourceAdUnit adUnit, std::string placementName) {
  co_await sdkInit_.GetTask();
  // Returns true at once when an ad is ready. LoadAd is used rather than Load, so a load that
  // throws a standard exception also ends as false.
  if (!co_await LoadAd(adUnit)) co_return false;
  switch (adUnit) {
    case IronSourceAdUnit::Interstitial: {
      // Checked before Start; a capped placement would otherwise leave a pending show that no SDK
      // event ends.
      if (Sdk().IsInterstitialPlacementCapped(placementName)) co_return false;
      // Read before Start, which sets `pending`. If an earlier show of this kind has not answered,
      // the request joins it instead of asking the SDK to show twice.
      const bool first = !showInterstitial_.pending;
      const auto shown = showInterstitial_.Start();
      if (first) Sdk().ShowInterstitial(placementName);
      // Game time stands still while the ad covers the paused game, so the bound counts only
      // the moments before it shows and after it has gone. An SDK that never says the ad closed
      // would otherwise hold its waiters, and every later show, for good.
      if (co_await WhenAny(shown, Delay(kLongestUnansweredShow)) != 0) {
        ServiceLocator::Log()->Warning("[IronSource] The interstitial never said it closed");
        // Releases the waiters with false and lets a later show start afresh. If the close came in
        // meanwhile, nothing is pending and its result stands.
        showInterstitial_.Complete(false);
      }
      co_return co_await shown;
    }
    case IronSourceAdUnit::RewardedVideo: {
      if (Sdk().IsRewardedVideoPlacementCapped(placementName)) co_return false;
      const bool first = !showRewardedVideo_.pending;
      const auto shown = showRewardedVideo_.Start();
      if (first) Sdk().ShowRewardedVideo(placementName);
      // Ends on the reward, a failed show or the close, whichever comes first; unlike the
      // interstitial it has no time bound.
      co_return co_await shown;
    }
    case IronSourceAdUnit::Banner:
      break;
  }
  co_return false;
}

void IronSourceService::OnApplicationPause(bool isPaused) {
  Sdk().OnApplicationPause(isPaused);
  // After a pause ShowAd accepts requests again even if the last show has not answered; one of the
  // same kind can then join that show through its Pending.
  if (isPaused) isShowAdInProgress_ = false;
}

void IronSourceService::SetShowPersonalizedAds(bool consent) {
  Sdk().SetConsent(consent);
  // The id is part of the key, so "u1" gives "IronSource_ShowPersonalizedAds_u1" and users of one
  // device keep separate choices.
  Preferences::SetInt(Format(ShowPersonalizedAdsKeyFormat, userId_), consent ? 1 : 0);
  Preferences::SaveInBackground();
}

bool IronSourceService::GetShowPersonalizedAds() const {
  // A missing entry reads as 0, so consent is off until it is given.
  return Preferences::GetInt(Format(ShowPersonalizedAdsKeyFormat, userId_), 0) == 1;
}

void IronSourceService::LaunchTestSuite() {
  if (isTestSuiteEnabled_) Sdk().LaunchTestSuite();
}

void IronSourceService::OnImpressionDataReady(const sdk::ImpressionData& impression) {
  ServiceLocator::Log()->Debug(
      Format("[IronSource] OnImpressionDataReady: allData - {0}", impression.allData));
  SendAnalyticsEvent(impression.adNetwork, impression.placement, impression.precision, "USD",
                     impression.revenue);
  const auto analytics = ServiceLocator::ExternalAnalytics();
  // The EconomyAdv record has gone out by now, so missing external analytics do not hold it back.
  if (!analytics) return;
  const auto unit = UnitName(impression.adUnit);
  if (unit == "rewardedvideo") analytics->WatchRewardedAd();
  // Unknown revenue is passed as -1 here, while SendAnalyticsEvent leaves the value unset.
  analytics->WatchRewardedAdValue(std::string(AdvType(unit)), impression.precision,
                                  impression.revenue.ValueOr(-1), "USD");
}

const analytics::events::EconomyAdv& IronSourceService::SendAnalyticsEvent(
    const std::string& source, const std::string& type, const std::string& precision,
    const std::string& currency, Optional<double> revenue) {
  auto& event = events::EconomyAdv::Get(source);
  if (!type.empty()) event.WithAdvType(type);
  if (!precision.empty()) event.WithAdmobPrecision(precision);
  if (!currency.empty()) event.WithAdmobCurrency(currency);
  // In millionths of a dollar, truncated; none, or a negative figure, counts as nothing.
  if (revenue && *revenue >= 0) event.WithAdmobValue(std::trunc(*revenue * 1'000'000));
  // Without a registered client nothing is sent, but the record is still built and returned.
  if (const auto client = Services::GetIfRegistered<analytics::QuillfenAnalytics>()) {
    client->SendEvent(event.Record());
  }
  return event.Record();
}

void IronSourceService::Dispose() {
  // Both TearDown and the destructor lead here, so the second call must do nothing.
  if (disposed_) return;
  disposed_ = true;
  Sdk().InitializationCompleted.Unsubscribe(this);
  Sdk().ImpressionDataReady.Unsubscribe(this);
  Sdk().RewardedVideoReady.Unsubscribe(this);
  Sdk().RewardedVideoLoadFailed.Unsubscribe(this);
  Sdk().RewardedVideoRewarded.Unsubscribe(this);
  Sdk().RewardedVideoShowFailed.Unsubscribe(this);
  Sdk().RewardedVideoClosed.Unsubscribe(this);
  Sdk().InterstitialReady.Unsubscribe(this);
  Sdk().InterstitialLoadFailed.Unsubscribe(this);
  Sdk().InterstitialClosed.Unsubscribe(this);
  Sdk().InterstitialShowFailed.Unsubscribe(this);
  // Mirrors the constructor, which subscribes to the session only when consent is handled. The
  // client is looked up again because it may no longer be registered.
  if (const auto client = Services::GetIfRegistered<backend::IKorvexClientV2>();
      client && handleConsent_) {
    client->SessionChanged.Unsubscribe(this);
  }
  userId_.clear();
}

IronSourceServiceProvider::IronSourceServiceProvider() {
  settings.appKeyAndroid = Settings::Get("ads.appKeyAndroid", "");
  settings.appKeyIOS = Settings::Get("ads.appKeyIOS", "");
  Application::PauseChanged().Subscribe(this, [this](bool paused) {
    // The instance is made at the first request, so pauses before that are not passed on.
    if (instance) instance->OnApplicationPause(paused);
  });
}

void IronSourceServiceProvider::TearDown() {
  // Disposed explicitly because another holder of the Ref could delay the destructor. The cast
  // holds because CreateInstance makes this type and no other.
  if (instance) static_cast<IronSourceService&>(*instance).Dispose();
  LazyScriptableService::TearDown();
}

Ref<IIronSourceService> IronSourceServiceProvider::CreateInstance() {
  // The settings are read at this moment, so changes made to them before the first request take
  // effect.
  return MakeRef<IronSourceService>(settings);
}

}  // namespace tresk::monetization

/*
 * Switches ads on or off for the player and passes each request to the banner, interstitial or
 * rewarded video manager. The first arrival at home settles `adsEnabled_`, and the end of app
 * opening settles it again if it no longer matches the player's no-ads flag. Banners follow
 * `adsEnabled_`, while interstitials read the player directly and also ask for enough games
 * played. Rewarded videos pass through neither check here.
 */
#include "monetization/ads/ads_manager.h"

#include "analytics/external/analytics_wrapper.h"
#include "app/app_initializer.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "monetization/ads/interstitial_config.h"
#include "monetization/ads/interstitial_manager.h"
#include "monetization/ads/iron_source_service.h"
#include "monetization/ads/rewarded_video_manager.h"
#include "monetization/banner/banner_data.h"
#include "monetization/banner/banner_manager.h"
#include "monetization/disablers/ads_disablers.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "ui/screen/container_manager.h"

namespace tresk::monetization {

void AdsManager::Awake() {
  // A handle that is already set is kept; the others are looked up on this same node.
  if (!bannerManager) bannerManager = GetNode().Get<BannerManager>();
  if (!interstitialManager) interstitialManager = GetNode().Get<InterstitialManager>();
  if (!rewardedVideoManager) rewardedVideoManager = GetNode().Get<RewardedVideoManager>();
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->AddPanelTransitionEvent(navigation::kHomePanel,
                                       navigation::TransitionType::END_TRANSITION_TO,
                                       {this, &AdsManager::OnEnterHome});
  }
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &AdsManager::OnOpenAppDone);
  }
  Shared<AdsDisablerManager>().Init(this);
  if (interstitialManager) {
    interstitialManager->OnInterstitialShown.Subscribe(this,
                                                       [this] { isInterstitialStarted = true; });
    // ShowInterstitial sets `isInterstitialShowing` from the manager's result, and closing clears
    // it here together with the started flag.
    interstitialManager->OnInterstitialClosed.Subscribe(this, [this] {
      isInterstitialShowing = false;
      isInterstitialStarted = false;
    });
  }
}

// Matters for a manager destroyed before home was reached; after that, OnEnterHome has already
// removed the listener.
void AdsManager::OnDestroy() {
  if (const auto navigator = ServiceLocator::Navigator()) {
    navigator->RemovePanelTransitionEvent(navigation::kHomePanel,
                                          navigation::TransitionType::END_TRANSITION_TO, this);
  }
}

// With no user this is false, so ads count as allowed; HasPlayedEnough then holds interstitials
// back.
bool AdsManager::PlayerHasAdsDisabled() {
  const auto user = data::CurrentUser();
  return user && user->AdsDisabled();
}

bool AdsManager::HasPlayedEnough() {
  const auto user = data::CurrentUser();
  if (!user) return false;
  // Strictly more: with `gamesWithoutInterstitial` at 3, a player with 3 games gets no
  // interstitial and one with 4 may.
  return user->Statistics().Total.GamePlayed() > SyncInterstitialConfig()->gamesWithoutInterstitial;
}

void AdsManager::OnEnterHome() {
  if (reachedHome_) return;
  ServiceLocator::Navigator()->RemovePanelTransitionEvent(
      navigation::kHomePanel, navigation::TransitionType::END_TRANSITION_TO, this);
  if (PlayerHasAdsDisabled()) {
    DisableAds();
  } else {
    EnableAds();
  }
  // From here on OnOpenAppDone may change the state too; before it, the choice is left to this
  // method.
  reachedHome_ = true;
}

void AdsManager::OnOpenAppDone() {
  // The mediation starts once the player is known.
  if (Services::CanGet<IIronSourceService>()) {
    TellConsentOnce(Services::Get<IIronSourceService>()->GetShowPersonalizedAds());
  }
  ApplyBannerOffsetFix();
  if (!reachedHome_) return;
  const bool disabled = PlayerHasAdsDisabled();
  // The flags have opposite senses, so differing values mean nothing has to change. Both false is
  // a player allowed ads who still has them off; both true is one who has them on but must lose
  // them.
  if (adsEnabled_ != disabled) return;
  if (disabled) {
    DisableAds();
  } else {
    EnableAds();
  }
}

void AdsManager::TellConsentOnce(bool consent) {
  const auto user = data::CurrentUser();
  const auto analytics = ServiceLocator::ExternalAnalytics();
  // Returns before the flag is written, so a later call can still report for this account.
  if (!user || user->UserId.empty() || !analytics) return;
  const auto key = Format(kConsentToldKey, user->UserId);
  if (BetterPrefs::GetBool(key, false)) return;
  // Refusal is reported and remembered as well: after `consent` false is sent, a later true for
  // the same account stops at the check above.
  BetterPrefs::SetBool(key, true);
  analytics->ConsentGranted(consent);
}

void AdsManager::SetAdsEnabled(bool enabled) {
  // Repeated calls end here, so the banner manager hears only of real changes.
  if (enabled == adsEnabled_) return;
  adsEnabled_ = enabled;
  if (bannerManager) bannerManager->SetAdsDisabled(!enabled);
  const auto initializer = ServiceLocator::AppInitializer();
  // While the app is still opening, only the state is stored and no banner is requested.
  if (enabled && initializer && initializer->openAppWasDone) ShowBanner();
}

void AdsManager::DisableAds() {
  // This returns early when ads are already off, so the height is set outside it and applies in
  // that case too.
  SetAdsEnabled(false);
  // A height of 1, not 0, which the containers would not take.
  ui::NewContainerManager::SetBannerHeight(1);
}

void AdsManager::ShowBanner() {
  const auto configs = BannerConfigs();
  ServiceLocator::Log()->Verbose("[AdsManager] ShowBanner {0} {1}", adsEnabled_, configs.Count());
  if (!adsEnabled_ || configs.IsEmpty() || !bannerManager) return;
  // The result is only logged: a failed banner leaves `adsEnabled_` as it was and is not retried
  // here.
  bannerManager->ShowBanner()
      .Then(this, [] { ServiceLocator::Log()->Verbose("[AdsManager] Got Ad"); })
      .Catch(this, [](const ErrorPtr& error) { ServiceLocator::Log()->LogException(error); });
}

List<Ref<BannerData>> AdsManager::BannerConfigs() { return SyncAllBannerConfigs(); }

List<Ref<BannerData>> AdsManager::GetWaterfall() { return BannerWaterfall(BannerConfigs()); }

void AdsManager::EnableAds() {
  if (!PlayerHasAdsDisabled()) SetAdsEnabled(true);
}

void AdsManager::PreloadInterstitial() {
  // Same conditions as ShowInterstitial, so nothing is loaded for a player who would be refused
  // the ad.
  if (PlayerHasAdsDisabled() || !HasPlayedEnough() || !interstitialManager) return;
  interstitialManager->PreloadAd();
}

Task<bool> AdsManager::ShowInterstitial(InterstitialWhen when) {
  if (PlayerHasAdsDisabled() || !HasPlayedEnough() || !interstitialManager) co_return false;
  const auto policy = interstitialManager;
  bool shown = false;
  switch (when) {
    case InterstitialWhen::OpenApp:
      shown = co_await policy->ShowOnOpenApp();
      break;
    case InterstitialWhen::Continue:
      shown = co_await policy->ShowOnContinue();
      break;
    case InterstitialWhen::StartMatch:
      shown = co_await policy->ShowOnMatchStarted();
      break;
    case InterstitialWhen::ReMatchMutli:
      shown = co_await policy->ShowOnReMatch(true);
      break;
    case InterstitialWhen::ReMatchSingle:
      shown = co_await policy->ShowOnReMatch(false);
      break;
    case InterstitialWhen::LeftMatch:
      shown = co_await policy->ShowOnLeftMatch();
      break;
    default:
      // A new InterstitialWhen value needs its own case above, or the call throws for players who
      // pass the checks.
      throw ArgumentOutOfRangeError("when");
  }
  isInterstitialShowing = shown;
  co_return shown;
}

Promise<> AdsManager::LoadRewardedVideo(std::string adUnit) {
  ServiceLocator::Log()->Debug("[AdsManager]Returning promise LoadRewardedVideo with adUnit {0}",
                               adUnit);
  return Promise<>(LoadWhenReady(std::move(adUnit)));
}

Task<> AdsManager::LoadWhenReady(std::string adUnit) {
  co_await rewardedVideoManager->LoadRewardedVideo(adUnit);
}

Promise<bool> AdsManager::ShowRewardedVideo(std::string adUnit, std::string source) {
  ServiceLocator::Log()->Debug("[AdsManager]Show rewarded video with adUnit {0} and source {1}",
                               adUnit, source);
  return rewardedVideoManager->ShowRewardedVideo(std::move(adUnit), std::move(source));
}

Promise<bool> AdsManager::ShowRewardedVideo(std::string adUnit, std::string source, float timeout) {
  return Promise<bool>(ShowTimed(std::move(adUnit), std::move(source), timeout));
}

Task<bool> AdsManager::ShowTimed(std::string adUnit, std::string source, float timeout) {
  const double start = Clock::RealTime();
  // Both strings are copied, not moved, because `source` is still logged after the wait.
  const bool earned = co_await ShowRewardedVideo(adUnit, source);
  ServiceLocator::Log()->Debug(
      "[AdsManager]Return rewarded video for source {0} and rewarded "
      "status {1}",
      source, earned);
  // `timeout` does not cut the wait short; it is compared once the video has ended. With a timeout
  // of 10, an unearned video gives true after 12 seconds and false after 4 or exactly 10.
  co_return earned || Clock::RealTime() - start > timeout;
}

}  // namespace tresk::monetization

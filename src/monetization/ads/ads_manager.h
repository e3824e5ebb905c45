#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "match/match_ads.h"
#include "platform/base/list.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::monetization {

class BannerManager;
class InterstitialManager;
class RewardedVideoManager;
struct BannerData;

using match::InterstitialWhen;

/// What the game calls for advertising: the player's no-ads flag, the full-screen ads at their
/// moments, and rewarded videos for the features that pay for them.
class AdsManager : public Component {
 public:
  Handle<BannerManager> bannerManager;
  Handle<InterstitialManager> interstitialManager;
  Handle<RewardedVideoManager> rewardedVideoManager;
  /// The last moment's result, until its ad closes.
  bool isInterstitialShowing = false;
  /// From an ad's start until it closes.
  bool isInterstitialStarted = false;

  void Awake() override;
  void OnDestroy() override;

  bool AdsEnabled() const { return adsEnabled_; }
  void SetAdsEnabled(bool enabled);
  void DisableAds();
  /// Leaves them off for a player who has ads disabled.
  void EnableAds();

  /// When ads are on and some banner is configured.
  void ShowBanner();
  static List<Ref<BannerData>> BannerConfigs();
  /// The banners by priority, highest first.
  static List<Ref<BannerData>> GetWaterfall();

  void PreloadInterstitial();
  Task<bool> ShowInterstitial(InterstitialWhen when);

  Promise<> LoadRewardedVideo(std::string adUnit);
  Promise<bool> ShowRewardedVideo(std::string adUnit, std::string source);
  /// A failure that comes later than `timeout` seconds counts as earned.
  Promise<bool> ShowRewardedVideo(std::string adUnit, std::string source, float timeout);

  /// The analytics hear the player's consent to personalized ads once for each account.
  static void TellConsentOnce(bool consent);
  static constexpr char kConsentToldKey[] = "AdsConsentTold_{0}";

 private:
  static bool PlayerHasAdsDisabled();
  static bool HasPlayedEnough();
  void OnEnterHome();
  void OnOpenAppDone();
  Task<> LoadWhenReady(std::string adUnit);
  Task<bool> ShowTimed(std::string adUnit, std::string source, float timeout);

  bool adsEnabled_ = false;
  bool reachedHome_ = false;
};

}  // namespace tresk::monetization

TRESK_LOCATED(AdsManager, monetization::AdsManager)

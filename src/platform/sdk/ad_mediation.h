#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/task.h"

namespace tresk::sdk {

enum class AdKind { RewardedVideo, Interstitial, Banner };

/// One ad seen, with what it earned.
struct ImpressionData {
  std::string adUnit;
  std::string placement;
  std::string adNetwork;
  /// In US dollars; absent when the network does not say.
  Optional<double> revenue;
  std::string precision;
  std::string allData;
};

/// What the device answers when asked for its advertising identifier.
struct AdvertisingIdentifier {
  std::string id;
  bool trackingEnabled = false;
  /// Empty unless the device could not answer.
  std::string error;
};

/// The ad mediation. Its stand-in is "ads": "usual" loads at once and shows a full-screen
/// "AdScreen" that rewards only when watched to the end (setting "ads.seconds", 5 unless set) and
/// can be left early with "AdClose"; "succeed" rewards without a screen; "fail" has no fill; and
/// "silent" is a load or a show that never answers. The setting "ads.interstitialShows" = "silent"
/// makes every interstitial's show of the run one that never answers, its load as usual, which a
/// game in a window can play. A full-screen ad sends the game to the
/// background while it shows, and keeps drawing over it. The banner sits at the bottom of the
/// screen, of the adaptive height of `NativeUtils`. Every event comes on the main thread.
class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual void Init(const std::string& appKey, List<AdKind> kinds) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ValidateIntegration() = 0;
  virtual void TrackNetworkState() = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void SetManualLoadRewardedVideo() = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void LaunchTestSuite() = 0;
  /// "not_set" unless the setting "ads.advertisingId" gives one.
  virtual std::string AdvertisingId() const = 0;
  /// Answers on a later frame; tracking is on when the setting "ads.tracking" is "true".
  virtual Task<AdvertisingIdentifier> RequestAdvertisingIdentifier() = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) const = 0;
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialPlacementCapped(const std::string& placement) const = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;

  /// A banner of the adaptive size at the bottom of the screen; shown only once displayed.
  virtual void LoadBanner(const std::string& placement) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  /// In screen pixels.
  virtual float BannerHeight() const = 0;
  virtual bool IsBannerShown() const = 0;

  /// Caps a placement: it shows nothing until it is uncapped.
  virtual void SetPlacementCapped(const std::string& placement, bool capped) = 0;

  Event<> InitializationCompleted;
  Event<const ImpressionData&> ImpressionDataReady;

  Event<> RewardedVideoReady;
  Event<> RewardedVideoLoadFailed;
  Event<> RewardedVideoShown;
  Event<> RewardedVideoRewarded;
  Event<> RewardedVideoShowFailed;
  Event<> RewardedVideoClosed;

  Event<> InterstitialReady;
  Event<> InterstitialLoadFailed;
  Event<> InterstitialShowSucceeded;
  Event<> InterstitialShowFailed;
  Event<> InterstitialClosed;

  Event<> BannerLoaded;
  /// With the network's description of the failure, which may be empty.
  Event<const std::string&> BannerLoadFailed;
};

IAdMediation& AdMediation();

}  // namespace tresk::sdk

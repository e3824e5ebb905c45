#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/service_provider.h"
#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ref.h"
#include "platform/base/task.h"

namespace tresk::sdk {
struct ImpressionData;
}
namespace tresk::analytics::events {
struct EconomyAdv;
}

namespace tresk::monetization {

enum class IronSourceAdUnit { RewardedVideo, Interstitial, Banner };
TRESK_ENUM_NAMES(IronSourceAdUnit, RewardedVideo, Interstitial, Banner);

struct IronSourceMetadata {
  std::string key;
  std::string value;
  const std::string& Key() const { return key; }
  const std::string& Value() const { return value; }
};

/// The game's one way to the ad mediation: loads and shows as awaitable results, one show at a
/// time, and the player's consent to personalized ads.
class IIronSourceService {
 public:
  virtual ~IIronSourceService() = default;
  /// True once an ad of the unit is ready.
  virtual Task<bool> LoadAd(IronSourceAdUnit adUnit) = 0;
  /// True when the reward was earned, or the interstitial shown and closed. Throws
  /// `InvalidOperationError` while another show runs.
  virtual Task<bool> ShowAd(IronSourceAdUnit adUnit, std::string placementName) = 0;
  virtual void SetShowPersonalizedAds(bool consent) = 0;
  virtual bool GetShowPersonalizedAds() const = 0;
  virtual void LaunchTestSuite() = 0;
  virtual void OnApplicationPause(bool isPaused) = 0;
};

struct IronSourceSettings {
  std::string appKeyAndroid;
  std::string appKeyIOS;
  bool validateIntegration = false;
  bool trackNetworkState = false;
  bool enableTestSuite = false;
  bool initBanner = false;
  bool onDemandAdLoading = false;
  bool handleConsent = true;
  List<IronSourceMetadata> metadata;
};

class IronSourceService final : public RefCounted, public IIronSourceService {
 public:
  static constexpr std::string_view ShowPersonalizedAdsKeyFormat =
      "IronSource_ShowPersonalizedAds_{0}";
  /// Seconds of game time that an interstitial's show waits for the SDK to say that the ad closed
  /// or failed; past them it counts as not shown.
  static constexpr double kLongestUnansweredShow = 6;

  explicit IronSourceService(const IronSourceSettings& settings);
  ~IronSourceService() override;

  Task<bool> LoadAd(IronSourceAdUnit adUnit) override;
  Task<bool> ShowAd(IronSourceAdUnit adUnit, std::string placementName) override;
  void SetShowPersonalizedAds(bool consent) override;
  bool GetShowPersonalizedAds() const override;
  void LaunchTestSuite() override;
  void OnApplicationPause(bool isPaused) override;
  void Dispose();

  bool IsShowAdInProgress() const { return isShowAdInProgress_; }

  /// Sends one impression's `EconomyAdv` with no extra context, and returns the record sent. Empty
  /// texts stay unset, and the revenue (US dollars) counts only when known and not negative.
  static const analytics::events::EconomyAdv& SendAnalyticsEvent(const std::string& source,
                                                                 const std::string& type,
                                                                 const std::string& precision,
                                                                 const std::string& currency,
                                                                 Optional<double> revenue);

 private:
  // One operation of one kind: its pending completion, which a second request waits on too.
  struct Pending {
    TaskCompletionSource<bool> source;
    bool pending = false;
    Task<bool> Start();
    void Complete(bool result);
  };

  Task<bool> Show(IronSourceAdUnit adUnit, std::string placementName);
  Task<bool> Load(IronSourceAdUnit adUnit);
  void OnSessionChanged();
  void OnImpressionDataReady(const sdk::ImpressionData& impression);

  bool isTestSuiteEnabled_ = false;
  TaskCompletionSource<bool> sdkInit_;
  Pending loadRewardedVideo_;
  Pending showRewardedVideo_;
  Pending loadInterstitial_;
  Pending showInterstitial_;
  bool isShowAdInProgress_ = false;
  bool handleConsent_ = true;
  std::string userId_;
  bool disposed_ = false;
};

/// Makes the service at its first request, with the app's settings of "ads.*".
class IronSourceServiceProvider final : public LazyScriptableService<IIronSourceService> {
 public:
  IronSourceSettings settings;

  IronSourceServiceProvider();
  void TearDown() override;

 protected:
  Ref<IIronSourceService> CreateInstance() override;
};

}  // namespace tresk::monetization

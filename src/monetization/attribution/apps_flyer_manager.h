#pragma once

#include <string>

#include "analytics/external/i_apps_flyer_service.h"
#include "foundation/async/promise.h"
#include "foundation/services/service_provider.h"
#include "platform/base/json.h"
#include "platform/engine/scene/component.h"

namespace tresk::monetization {

using analytics::DeepLinkType;
using analytics::IAppsFlyerService;

/// Starts the install-attribution service, keeps the last known channel and campaign in the
/// engine's preferences, forwards the game's events, and passes on what the service learns. It is
/// also the provider of `IAppsFlyerService` in `Services`.
class AppsFlyerManager : public Component,
                         public IAppsFlyerService,
                         public IServiceProvider<IAppsFlyerService> {
 public:
  static constexpr char NOT_FOUND_VALUE[] = "notSet";

  /// How the service learns that the game was uninstalled, on the platforms that tell.
  class IPlatform {
   public:
    virtual ~IPlatform() = default;
    virtual Promise<bool> SetupUninstallMeasurement(Handle<AppsFlyerManager> manager) = 0;
  };
  /// No measurement.
  class Platform : public RefCounted, public IPlatform {
   public:
    Promise<bool> SetupUninstallMeasurement(Handle<AppsFlyerManager>) override {
      return Promise<bool>::Fulfilled(false);
    }
  };
  /// Hands the push token to the service, once the mobile services are there.
  class AndroidPlatform : public RefCounted, public IPlatform {
   public:
    Promise<bool> SetupUninstallMeasurement(Handle<AppsFlyerManager> manager) override;
  };

  void Awake() override;
  void Start() override { StartSdk().Forget(); }
  void OnDestroy() override;

  std::string LatestAcquisitionChannel() const override { return latestAcquisitionChannel_; }
  std::string LatestAcquisitionCampaign() const override { return latestAcquisitionCampaign_; }
  void SendEvent(const std::string& key, const OrderedMap<std::string, std::string>& data) override;

  Ref<IAppsFlyerService> Get() override { return Ref<IAppsFlyerService>(this); }
  bool CanGet() const override { return true; }
  bool Exists() const override { return true; }
  void TearDown() override {}

  void onConversionDataSuccess(const std::string& conversionData);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& attributionData);
  void onAppOpenAttributionFailure(const std::string& error);
  /// Channel and campaign from attribution data; missing keys fall back to "notSet".
  void SaveConversionData(const OrderedMap<std::string, Json>& data);

  std::string devKey;
  std::string iOSAppId;
  int attWaitTimeOut = 60;
  List<std::string> oneLink;
  std::string channelKey = "AChannel";
  std::string campaignKey = "ACampaign";
  bool debugMode = false;

 private:
  Promise<> StartSdk();
  static OrderedMap<std::string, Json> Parse(const std::string& text);

  Ref<IPlatform> _platform;
  std::string latestAcquisitionChannel_;
  std::string latestAcquisitionCampaign_;
  bool started_ = false;
};

}  // namespace tresk::monetization

/*
 * Bridges the attribution SDK and the game. Awake loads the last stored channel and campaign, so
 * they can be read before the SDK has answered, and registers the manager as a service; StartSdk
 * then configures and starts the SDK. Its answers come back as JSON text through four handlers:
 * the two success handlers parse it, save channel and campaign, and raise a deep-link event, while
 * the two failure handlers log and pass the error on.
 */
#include "monetization/attribution/apps_flyer_manager.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/preferences.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/messaging.h"

namespace tresk::monetization {
namespace {

// A JSON string is taken by its value, without quotes; other kinds, such as a numeric campaign id,
// become their JSON text.
std::string TextOf(const Json& value) {
  return value.IsString() ? value.AsString() : value.ToString();
}

/// The first of the keys that the data holds, as text.
std::string FirstOf(const OrderedMap<std::string, Json>& data, std::string_view first,
                    std::string_view second) {
  // Being present is enough: a key that holds null or an empty string still wins over the second
  // key.
  if (const Json* value = data.Find(first)) return TextOf(*value);
  if (const Json* value = data.Find(second)) return TextOf(*value);
  return AppsFlyerManager::NOT_FOUND_VALUE;
}

}  // namespace

void AppsFlyerManager::Awake() {
  // StartSdk dereferences this, so it has to be set before Start runs.
  _platform = MakeRef<AndroidPlatform>();
  latestAcquisitionChannel_ = Preferences::GetString(channelKey, NOT_FOUND_VALUE);
  latestAcquisitionCampaign_ = Preferences::GetString(campaignKey, NOT_FOUND_VALUE);
  sdk::Attribution().SetIsDebug(debugMode);
  Services::Register(Ref<IServiceProvider<>>(this));
}

void AppsFlyerManager::OnDestroy() { Services::Remove(Ref<IServiceProvider<>>(this), false); }

Promise<> AppsFlyerManager::StartSdk() {
  if (started_) co_return;
  // Set before the coroutine can suspend, so a second call returns at once even while the first
  // still waits for a push token.
  started_ = true;
  auto& sdk = sdk::Attribution();
  sdk.SetCustomerUserId(Device::UniqueId());
  sdk.SetOneLinkCustomDomains(oneLink);
  // The handlers are attached before the SDK starts, so an answer that arrives during the start
  // finds them.
  sdk.ConversionDataSuccess.Subscribe(this, &AppsFlyerManager::onConversionDataSuccess);
  sdk.ConversionDataFail.Subscribe(this, &AppsFlyerManager::onConversionDataFail);
  sdk.AppOpenAttribution.Subscribe(this, &AppsFlyerManager::onAppOpenAttribution);
  sdk.AppOpenAttributionFailure.Subscribe(this, &AppsFlyerManager::onAppOpenAttributionFailure);
  sdk.InitSdk(devKey, iOSAppId);
  // Has to precede StartSdk: on iOS the SDK then holds back its first report until the player
  // answers the tracking prompt or the timeout, 60 by default, runs out.
  sdk.WaitForAttUserAuthorization(attWaitTimeOut);
  sdk.StartSdk();
  co_await _platform->SetupUninstallMeasurement(Handle<AppsFlyerManager>(*this));
}

void AppsFlyerManager::SendEvent(const std::string& key,
                                 const OrderedMap<std::string, std::string>& data) {
  sdk::Attribution().SendEvent(key, data);
}

OrderedMap<std::string, Json> AppsFlyerManager::Parse(const std::string& text) {
  OrderedMap<std::string, Json> data;
  const auto parsed = Json::TryParse(text);
  // Text that is not a JSON object gives an empty map instead of an error; SaveConversionData then
  // stores "notSet" for both values.
  if (!parsed || !parsed->IsObject()) return data;
  for (const auto& [key, value] : parsed->Members()) data.Set(key, value);
  return data;
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
  sdk::Attribution().Log("didReceiveConversionData", conversionData);
  const auto data = Parse(conversionData);
  // Saved before the event is raised, so a subscriber that asks for the latest channel or campaign
  // gets the new one.
  SaveConversionData(data);
  if (OnDeepLinkSuccess.HasSubscribers())
    OnDeepLinkSuccess.RaiseGuarded(DeepLinkType::Deferred, data);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
  sdk::Attribution().Log("didReceiveConversionDataWithError", error);
  if (OnDeepLinkFailure.HasSubscribers())
    OnDeepLinkFailure.RaiseGuarded(DeepLinkType::Deferred, error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
  sdk::Attribution().Log("onAppOpenAttribution", attributionData);
  const auto data = Parse(attributionData);
  SaveConversionData(data);
  if (OnDeepLinkSuccess.HasSubscribers())
    OnDeepLinkSuccess.RaiseGuarded(DeepLinkType::Direct, data);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
  sdk::Attribution().Log("onAppOpenAttributionFailure", error);
  if (OnDeepLinkFailure.HasSubscribers())
    OnDeepLinkFailure.RaiseGuarded(DeepLinkType::Direct, error);
}

void AppsFlyerManager::SaveConversionData(const OrderedMap<std::string, Json>& data) {
  // With only {"af_status": "Organic"} the channel becomes "Organic" and the campaign "notSet".
  // Both stored values are overwritten on each call.
  latestAcquisitionChannel_ = FirstOf(data, "media_source", "af_status");
  latestAcquisitionCampaign_ = FirstOf(data, "campaign_id", "campaign");
  Preferences::SetString(campaignKey, latestAcquisitionCampaign_);
  Preferences::SetString(channelKey, latestAcquisitionChannel_);
}

Promise<bool> AppsFlyerManager::AndroidPlatform::SetupUninstallMeasurement(
    Handle<AppsFlyerManager> manager) {
  auto& messaging = sdk::Messaging();
  if (co_await messaging.CheckAndFixDependencies() != sdk::DependencyStatus::Available) {
    co_return false;
  }
  const PromiseResolutionSource<bool> firstToken;
  // Every later token only updates the service.
  messaging.TokenReceived.Subscribe(manager, [firstToken](const std::string& token) {
    sdk::Attribution().UpdateServerUninstallToken(token);
    firstToken.Fulfill(true);
  });
  // Completes with the first token. Until one comes this stays pending, and so does StartSdk,
  // which awaits it.
  co_return co_await firstToken.Promise();
}

}  // namespace tresk::monetization

/*
 * Runs the open-app sequence: the registered preparations, the backend call, the remote
 * configuration, the wait for the modules, the translations and then the done event. The backend
 * call, the configuration and the modules each get the same time limit afresh. An error or a
 * demanded update ends the sequence before OpenAppDone. Separately, GetNotification waits for the
 * push service and asks it for its payload.
 */
#include "app/app_initializer.h"

#include "analytics/external/i_apps_flyer_service.h"
#include "analytics/performance/time_manager.h"
#include "analytics/suppliers.h"
#include "cloud/context/i_korvex_cloud_context.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/startup_module.h"
#include "foundation/device/country_helper.h"
#include "foundation/services/service_locator.h"
#include "platform/base/format.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"

namespace tresk::app {
namespace {

/// A start's step that had no answer in its time says which: the network kept it, as a socket that
/// cannot connect, and the loading error asks to try again.
template <class T>
Task<T> InTime(Task<T> step, TimeSpan limit, std::string what) {
  // Settled keeps a failure as a value, so the next check can tell an expired limit from the
  // step's own error. A step that failed by itself is completed, and Value() passes its error on.
  auto outcome = co_await Settled(WithTimeout(step, limit));
  if (!outcome && !step.IsCompleted()) {
    throw TimeoutError(
        Format("{0} had no answer within {1} s", what, static_cast<int>(limit.TotalSeconds())));
  }
  co_return outcome.Value();
}

/// "01:00:00", or "-03:30:00".
std::string TimeZoneOffset() { return LocalUtcOffset(DateTime::UtcNow()).ToString(); }

Task<> WaitForCoreModules(TimeSpan timeout) {
  const auto& modules = Registry<data::StartupModule>::All();
  // The reports keep the order of the modules, so index i below means the same module in both
  // lists.
  const auto reports = List<data::StartupModule>(modules).Select(
      [](const data::StartupModule& module) { return module.initialized(); });
  const auto outcome = co_await Settled(WithTimeout(WhenAll(reports), timeout));
  // Success and other errors leave here; only a timeout goes on to name the modules. With A done
  // and B and C pending, the message ends in "Missing: B, C, ".
  if (!outcome.Error().Is<TimeoutError>()) co_return outcome.Value();

  std::string missing;
  for (int i = 0; i < reports.Count(); ++i) {
    if (!reports[i].IsCompleted()) missing += modules[i].name + ", ";
  }
  throw TimeoutError("Module Initialization Timeout. Missing: " + missing);
}

void UpdateTranslations() {
  List<std::pair<std::string, std::string>> italian;
  List<std::pair<std::string, std::string>> english;
  for (const auto& text : data::RemoteConfig()->SyncTranslationConfigs()) {
    if (!text->Italian.empty()) italian.Add({text->ConfigName, text->Italian});
    if (!text->English.empty()) english.Add({text->ConfigName, text->English});
  }
  // A language without a single text is skipped, so its texts are not set to an empty list.
  if (!italian.IsEmpty()) Localization::SetTexts("Italian", italian);
  if (!english.IsEmpty()) Localization::SetTexts("English", english);
}

}  // namespace

Routine AppInitializer::GetNotification() {
  // The service is bound by a feature at a moment unknown here, so the container is asked once per
  // frame until it answers.
  Handle<analytics::IOpenedPush> notifications;
  while (!(notifications = analytics::Supplied<analytics::IOpenedPush>())) co_await NextFrame();
  notifications->RequestLink();
  ServiceLocator::Log()->Debug("[AppInitializer] Asked for the notification that opened the game");
}

Promise<cloud::VersionCheck> AppInitializer::OpenApp() {
  // The preparations run one after another, and one that throws stops the start before
  // openAppStarted is raised.
  for (const auto& step : Registry<BeforeOpenApp>::All()) co_await step.prepare();
  openAppStarted.RaiseGuarded();
  analytics::AnalyticsV3_TimeManager::StartTimer("OpenApp");

  // The limit is read before this start's configuration has arrived. SaveSplashTimeout below
  // stores the new value, which no longer changes the limit of this run.
  const auto timeout =
      TimeSpan::FromSeconds(data::SerializationGameTimeoutsConfig::SplashTimeout());
  const std::string language = Device::SystemLanguage() == "Italian" ? "it" : "en";
  std::string channel, campaign;
  // Attribution is optional: without the service, channel and campaign are sent as empty strings.
  if (const auto attribution = Services::GetIfRegistered<analytics::IAppsFlyerService>()) {
    channel = attribution->LatestAcquisitionChannel();
    campaign = attribution->LatestAcquisitionCampaign();
  }
  const auto context = co_await InTime(
      Task<Ref<cloud::ITreskNovriseUserContext>>(
          Services::Get<cloud::IKorvexCloudContext>()->OpenApp(
              language, channel, campaign, TimeZoneOffset(), CountryHelper::GetCountry())),
      timeout, "The open-app");
  const cloud::VersionCheck check = context->VersionCheck();
  if (check.status == cloud::VersionCheck::Status::UPDATE_REQUIRED) co_return check;

  co_await InTime(Task<>(data::RemoteConfig()->Initialize()), timeout, "The remote configuration");
  data::RemoteConfig()->SyncGameTimeoutsConfig()->SaveSplashTimeout();
  co_await WaitForCoreModules(timeout);

  UpdateTranslations();
  // The flag is set before the event, so a subscriber that asks OpenAppWasDone() while it is
  // raised gets true.
  openAppWasDone = true;
  OpenAppDone.RaiseGuarded();
  analytics::AnalyticsV3_TimeManager::EndTimer("OpenApp", true, true, "time_to_load", "Home");
  co_return check;
}

}  // namespace tresk::app

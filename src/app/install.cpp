/*
 * Registers the services, splash screen, start-up steps and driver commands with the app builder,
 * through `Install`, which calls one function for each area. The loading steps are added as
 * records that name their neighbours, and `BuildLoadingGraph` links them by those names later, so
 * their place in this code does not set when they run. What needs living services is put off to
 * start handlers, which look them up when the app starts. Played clips flow from the speakers into
 * `heard`, which the "sounds" command hands over and empties. The "reach" and "home" commands
 * share a loop that waits, taps an answer and looks again.
 */
#include "app/install.h"

#include "app/app_initializer.h"
#include "app/audio/app_sounds.h"
#include "app/audio/audio_controller.h"
#include "app/bundles/asset_bundle_manager.h"
#include "app/bundles/decks_manager.h"
#include "app/lifecycle/app_lifecycle_manager.h"
#include "app/lifecycle/double_device_controller.h"
#include "app/lifecycle/suspension_manager.h"
#include "app/loading/operations.h"
#include "app/maintenance/maintenance_popup_manager.h"
#include "app/news/change_log_authority.h"
#include "app/open_app_controller.h"
#include "app/popups/notice_popup.h"
#include "app/services/app_manager.h"
#include "app/services/global_object_registry.h"
#include "app/services/loading_screen_with_text.h"
#include "app/services/novrise_tresk_config.h"
#include "app/splash/splash_controller.h"
#include "backend/adapters/i_korvex_client.h"
#include "foundation/device/country_helper.h"
#include "foundation/logging/framework/nlog_controller.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/audio/speakers.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/settings.h"
#include "platform/net/network.h"
#include "ui/background/background_manager.h"
#include "ui/kit/labels.h"

namespace tresk::app {
namespace {

/// What the driver's "sounds" tells: the clips heard since it last asked. A game that is not driven
/// is never asked, so only the latest are kept, or an evening of play would pile up every clip.
constexpr int kHeardKept = 100;
// Shared by the speakers' subscription, which appends, and `ListSounds`, which empties it.
// `listening` turns true once and is not set back here, so start handlers that run again do not
// subscribe a second time.
struct HeardSounds {
  bool listening = false;
  List<std::string> clips;
};
const Static<HeardSounds> heard;

// The steps added here form a chain: Profile, Connection, OpenApp, Bundles, Home. A step waits for
// its dependencies to succeed, so a failure early in the chain keeps the later ones from running.
void InstallStartup(AppBuilder& app) {
  app.AddServiceObject("Background", ui::BuildBackground);
  navigation::AddScreen(app, kSplashPanel, BuildSplash);
  navigation::AddAlwaysUnloadedScene(app, kSplashPanel);
  navigation::SetDefaultPanel(app, kSplashPanel);
  AddNoticePopups(app);

  // `before` ties the other steps to this one from its own side: Profile becomes a dependency of
  // both Maintenance and Connection, so neither starts while the profile or the stored data is in
  // doubt. A name given here must belong to a registered step by the time the graph is built.
  AddLoadingOperation<ProfileCheckOperation>(
      app, {.name = step::kProfile, .before = {step::kMaintenance, step::kConnection}});
  // A filled `errorText` replaces the operation's default text in the error popup. The steps below
  // leave it empty and keep the generic one.
  AddLoadingOperation<NakamaConnector>(
      app, {.name = step::kConnection, .errorText = "Loading_ConnectionError"});
  AddLoadingOperation<OpenAppOperation>(app,
                                        {.name = step::kOpenApp, .after = {step::kConnection}});
  AddLoadingOperation<PreloadBundlesOperation>(app,
                                               {.name = step::kBundles, .after = {step::kOpenApp}});
  AddLoadingOperation<LoadHomeOperation>(app, {.name = step::kHome, .after = {step::kBundles}});

  ServiceLocator::AddService<AppInitializer, IOpenAppSignal>(app);
  ServiceLocator::AddService<OpenAppController>(app);
  app.OnStart([] {
    ServiceLocator::AppInitializer()->OpenAppDone.Subscribe(*ServiceLocator::LogController(),
                                                            &NLogController::InitNLog);
    // Play goes on: the changes stay in memory, and reach the disk with the next write that can.
    Preferences::WritesFailing().Subscribe(*ServiceLocator::AppInitializer(), [](bool failing) {
      if (failing) kit::ShowToast("Profile_Unsaved");
    });
  });
  // Written only when the setting is absent, so a value that is already there wins over the one
  // derived from the server's origin.
  if (!Settings::Find(CountryHelper::kServiceSetting)) {
    Settings::Set(CountryHelper::kServiceSetting,
                  net::Network::Get().ServerUrl().Origin() + "/country");
  }
}

// Emptying the list is what makes the answer cover only the time since the last call: after three
// clips the first call lists three, and a second call straight after it lists none.
Json ListSounds(Driver&, const std::string&) {
  Json clips = Json::Array();
  for (const std::string& clip : heard->clips) clips.Add(clip);
  heard->clips.Clear();
  return Json::Object({{"sounds", clips}});
}

void InstallAssets(AppBuilder& app) {
  ServiceLocator::AddAsset<AppSounds>(app);
  ServiceLocator::AddService<FXController>(app);
  ServiceLocator::AddService<MusicController>(app);
  app.AddService<SoundsPlayer>();

  ServiceLocator::AddAsset<AssetsInstaller>(app);
  app.AddService<AssetBundleManager, data::IAssetBundleManager>(
      ServiceLocator::Provide<data::IAssetBundleManager>);
  ServiceLocator::AddService<DecksManager>(app);
  // `PreloadBundlesOperation` runs this together with the wait for the manifest, under one time
  // limit, and a failure there is only logged. The decks manager is looked up when the step runs,
  // not now.
  app.Add(
      PreloadBundlesHandler{[]() -> Task<> { return ServiceLocator::DecksManager()->SetDeck(); }});
  app.OnStart([] {
    // `std::exchange` gives back the old value: the first start sees false and goes on to
    // subscribe, later ones see true and leave. With two subscriptions each clip would be listed
    // twice.
    if (std::exchange(heard->listening, true)) return;
    Speakers::Played().Subscribe(kNoOwner, [](const AudioClip& clip) {
      // Room is made before the clip is added, so the count never passes the limit: with 100 held,
      // the next clip pushes out the oldest and 100 remain.
      if (heard->clips.Count() == kHeardKept) heard->clips.RemoveFirst();
      heard->clips.Add(clip.name);
    });
  });
  app.Add(DriverCommand{"sounds", "the clips heard since it was last asked (the latest 100)",
                        ListSounds});
}

void InstallLifecycle(AppBuilder& app) {
  ServiceLocator::AddService<SuspensionManager>(app);
  app.AddService<AppLifecycleManager, IAppLifecycleManager>();
  app.AddService<DoubleDeviceController>();
  ServiceLocator::AddService<AppManager>(app);
}

void InstallHelpers(AppBuilder& app) {
  ServiceLocator::AddService<Novrise_TreskConfig>(app);
  ServiceLocator::AddService<GlobalObjectRegistry>(app);
  // The screen has to be built before it is provided, because the component that is looked up on
  // the node is there only after the build.
  app.AddServiceObject("LoadingScreenWithText", [](Node node) {
    BuildLoadingScreenWithText(node);
    ServiceLocator::Provide<LoadingScreenWithText>(node.Get<LoadingScreenWithText>());
  });
}

/// Answers the first-start questions until the panel is open.
Json Reach(Driver& driver, const std::string& panel) {
  // A panel that is open while the navigator still moves does not count as reached.
  const auto isThere = [&] {
    const auto navigator = ServiceLocator::Navigator();
    return navigator->IsOpen(panel) && !navigator->IsNavigating();
  };
  // Takes the first registered answer whose button can be tapped now, so registration order
  // decides when several could be.
  const auto nextAnswer = [&] {
    return List(Registry<FirstStartAnswer>::All()).Find([&](const FirstStartAnswer& answer) {
      return driver.CanTap(answer.button);
    });
  };
  while (true) {
    // Ends on whichever comes first, the panel or a question, as either may follow the last tap.
    driver.WaitUntil([&] { return isThere() || nextAnswer(); }, panel);
    if (!nextAnswer()) {
      // Home's authorities are asked one a frame, and the popup of one, or the system's prompt
      // that waits for them all, has to come to rest; a question among them waits for its answer.
      driver.WaitUntil(
          [&] { return !navigation::AuthorityRunner::AnyPassUnderWay() || nextAnswer(); },
          "the screen's authorities");
      driver.Step(0.5);
      driver.WaitUntil([] { return !ServiceLocator::Navigator()->IsNavigating(); }, "the popup");
    }
    // Looked up afresh, since a question may have appeared during the waits above. Only when there
    // is still none has the panel been reached, and the command answers with an empty value.
    const auto answer = nextAnswer();
    if (!answer) return {};
    driver.Tap(answer->button);
    // The button must be gone before the next round, or the same question would be found and
    // tapped again. `then` also starts only after the question has closed.
    driver.WaitUntil([&] { return !driver.CanTap(answer->button); }, "the question to close");
    if (answer->then) answer->then(driver);
  }
}

// The first word is the call's id, and the rest is joined again with spaces, so a payload may
// contain them: `ID {"a": 1}` sends `{"a": 1}` as one payload.
Json CallServer(Driver& driver, const std::string& arguments) {
  const auto words = Split(arguments, ' ');
  const auto call =
      Services::Get<backend::IKorvexClient>()->RpcAsync(words.First(), Join(" ", words.Skip(1)));
  // The driver keeps the game going while it waits, and the result is read only after the call has
  // completed.
  driver.WaitUntil([&] { return call.IsCompleted(); }, "the server's answer");
  return Json::Object({{"answer", call.Result().Payload}});
}

/// The same call, left to go on: a failure is only logged.
Json SendToServer(Driver&, const std::string& arguments) {
  const auto words = Split(arguments, ' ');
  Services::Get<backend::IKorvexClient>()
      ->RpcAsync(words.First(), Join(" ", words.Skip(1)))
      .Forget();
  return Json();
}

}  // namespace

void Install(AppBuilder& app) {
  InstallStartup(app);
  InstallMaintenance(app);
  InstallAssets(app);
  InstallLifecycle(app);
  InstallHelpers(app);
  AddChangeLog(app);
  app.Add(
      DriverCommand{"reach", "PANEL: answers the first-start questions until it is open", Reach});
  // The panel is fixed here, so anything typed after the command's name is ignored.
  app.Add(DriverCommand{
      "home", "the same for the home screen",
      [](Driver& driver, const std::string&) { return Reach(driver, navigation::kHomePanel); }});
  app.Add(DriverCommand{"call", "ID PAYLOAD: makes a server call as the player", CallServer});
  app.Add(
      DriverCommand{"send", "ID PAYLOAD: the same, without waiting for the answer", SendToServer});
}

}  // namespace tresk::app

/*
 * Holds the work of the start-up steps: checking the stored data, connecting, opening the app,
 * preloading bundles and opening home. A problem that a retry cannot mend is shown in a notice and
 * thrown as `StartupStoppedError`, which ends the start-up without the error popup. Other errors
 * go up to `StartLoadingOperation`, which may offer a retry. The preload alone turns its failures
 * into a log line.
 */
#include "app/loading/operations.h"

#include "app/app_initializer.h"
#include "app/bundles/asset_bundle_manager.h"
#include "app/lifecycle/suspension_manager.h"
#include "app/popups/notice_popup.h"
#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "cloud/i_user_manager.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/engine/scene/registry.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/services/profile.h"
#include "platform/engine/services/settings.h"

namespace tresk::app {
namespace {

constexpr TimeSpan kBundlePatience = TimeSpan::FromSeconds(10);

// The step counts as connected only when the socket is there too, so both waits fall under the
// same time-out.
Promise<> SignIn() {
  co_await ServiceLocator::UserManager()->Login(data::KorvexAccountTypes::Default, true, true,
                                                false);
  co_await Services::Get<backend::IKorvexClient>()->Socket()->GetSocket();
}

}  // namespace

const Static<std::string> NakamaConnector::CurrentUserId;
const Static<Event<>> NakamaConnector::ConnectionEstablished;

Promise<> NakamaConnector::Run() {
  for (const auto& hook : Registry<ConnectionStarting>::All()) hook.starting(*this);
  const Promise<> signIn = SignIn();
  double waited = 0;
  // The loop also goes on while a popup is open after the sign-in has finished, so the step does
  // not end underneath it.
  while (signIn.State() == PromiseState::Pending || migrationPopupOpen_) {
    co_await NextFrame();
    // An open popup sets the count back to zero rather than just holding it: if it opens after 8
    // seconds, the sign-in has the full 10 again once it closes.
    waited = migrationPopupOpen_ ? 0 : waited + Clock::DeltaTime();
    if (waited > operationTimout) throw TimeoutError("Failed connection to server");
  }
  // The loop ends on a failed sign-in as well, and its error is thrown here, before the session is
  // read.
  co_await signIn;
  const auto client = Services::Get<backend::IKorvexClient>();
  *CurrentUserId = client->CurrentSession()->UserId;
  ServiceLocator::SuspensionManager()->RestartWhenTheSessionRunsOut(*client);
  // Raised last, so that listeners find `CurrentUserId` already set.
  ConnectionEstablished->RaiseGuarded();
}

namespace {

// `ReadOnly` leaves the switch for the return below it, which also covers a value that no case
// names.
const char* MessageOf(Profile::Unwritable::Cause cause) {
  using Cause = Profile::Unwritable::Cause;
  switch (cause) {
    case Cause::Full:
      return "Profile_Full";
    case Cause::InUse:
      return "Profile_InUse";
    case Cause::NotAFile:
      return "Profile_NotAFile";
    case Cause::NotAFolder:
      return "Profile_NotAFolder";
    case Cause::ReadOnly:
      break;
  }
  return "Profile_ReadOnly";
}

/// Ends, once the player has chosen to start afresh, with the damaged data set aside.
Promise<> SettleStoredData() {
  // A reference to the shared report, so the reset at the end clears it for everyone who reads it.
  auto& trouble = *ProfileCheckOperation::storedData;
  if (!trouble) co_return;
  using Kind = StoredDataTrouble::Kind;
  ServiceLocator::Log()->Warning("The game's data in {0} cannot be used", trouble->file);
  // Only damaged data can be settled by the player's choice. The other kinds end the start-up.
  if (trouble->kind != Kind::Damaged) {
    const char* message = trouble->kind == Kind::Newer    ? "Data_Newer"
                          : trouble->kind == Kind::Broken ? "Data_Broken"
                                                          : "Data_Unwritable";
    // Not waited for: the notice stays up while the throw below ends the start-up.
    ShowNotice(kProfileProblemPopup, {.title = Localization::Text("Data_Title"),
                                      .message = Localization::Text(message, trouble->file)});
    throw StartupStoppedError("The game's data cannot be used");
  }
  // The damaged file is left alone until this popup has been answered, and only then is it set
  // aside.
  co_await ShowNotice(kDamagedDataPopup,
                      {.message = Localization::Text("Data_Damaged", trouble->keptAs)});
  trouble->startAfresh();
  ServiceLocator::Log()->Warning("A new player starts, and the damaged data is kept as {0}",
                                 trouble->keptAs);
  // Cleared so that a later run of this step does not ask about data that is already settled. It
  // comes last because the log line still needs `keptAs`.
  trouble.Reset();
}

/// Once a run.
const Static<bool> toldOfLostSettings;

}  // namespace

const Static<Optional<StoredDataTrouble>> ProfileCheckOperation::storedData;
const Static<std::function<void()>> ProfileCheckOperation::readStoredData;

Promise<> ProfileCheckOperation::Run() {
  // The folder is checked first, then the settings, then the stored data, and the first problem
  // found ends the step.
  if (const auto& problem = Profile::Problem()) {
    ServiceLocator::Log()->Warning("The profile {0} cannot be used: {1}", problem->folder,
                                   problem->reason);
    const auto message = Localization::Text(MessageOf(problem->cause), problem->folder);
    // Only a profile in use has a title of its own; the other causes pass an empty one.
    const bool inUse = problem->cause == Profile::Unwritable::Cause::InUse;
    ShowNotice(
        kProfileProblemPopup,
        {.title = inUse ? Localization::Text("Profile_InUseTitle") : "", .message = message});
    throw StartupStoppedError("The profile cannot be used");
  }
  if (const auto settings = Settings::Unreadable(); !settings.empty()) {
    ServiceLocator::Log()->Warning("The settings in {0} cannot be read", settings);
    ShowNotice(kProfileProblemPopup,
               {.title = Localization::Text("Data_Title"),
                .message = Localization::Text("Profile_SettingsFile", settings)});
    throw StartupStoppedError("The settings cannot be read");
  }
  // The first frame of the splash shows before the stored data is read, which takes a while.
  co_await NextFrame();
  // Reading may put a report into `storedData`, so it has to come before the line that settles it.
  if (*readStoredData) (*readStoredData)();
  co_await SettleStoredData();
  // Either store may have put a file aside. Empty paths are dropped, and two paths are shown on
  // two lines.
  const auto setAside =
      Join("\n", List<std::string>{Preferences::SetAside(), BetterPrefs::SetAside()}.Where(
                     [](const auto& path) { return !path.empty(); }));
  // The order of the two tests matters: the flag is set only when there is something to tell, so a
  // start without losses does not use up the one notice.
  if (setAside.empty() || std::exchange(*toldOfLostSettings, true)) co_return;
  co_await ShowNotice(kSettingsLostPopup,
                      {.message = Localization::Text("Profile_SettingsLost", setAside)});
}

Promise<> OpenAppOperation::Run() {
  const cloud::VersionCheck check = co_await ServiceLocator::AppInitializer()->OpenApp();
  if (check.status != cloud::VersionCheck::Status::UPDATE_REQUIRED) co_return;
  ShowNotice(kUpdateRequiredPopup,
             {.message = Localization::Text("Update_Message", check.version)});
  throw StartupStoppedError("An update is required");
}

Promise<> PreloadBundlesOperation::Run() {
  // The preloads are started together, and the limit below is for all of them, not for each.
  List<Task<>> preloads = {ServiceLocator::AssetBundleManager()->WaitManifest()};
  for (const auto& handler : Registry<PreloadBundlesHandler>::All()) {
    preloads.Add(handler.PreloadBundles());
  }
  // `Settled` turns a failure or the time-out into a value, so the step succeeds and home can
  // follow.
  const auto outcome = co_await Settled(WithTimeout(WhenAll(preloads), kBundlePatience));
  if (!outcome) ServiceLocator::Log()->Warning("[ASSETS] Preload: {0}", outcome.Error().Message());
}

Promise<> LoadHomeOperation::Run() {
  const auto insteads = Registry<InsteadOfHome>::All();  // a copy, as the loop waits
  // One is asked after another, and the first that answers true ends the step, so the rest are not
  // asked.
  for (const auto& instead : insteads) {
    if (co_await instead.opened()) co_return;
  }
  co_await ServiceLocator::Navigator()->Open(
      navigation::kHomePanel,
      navigation::NavigationArgs{
          .dontTrackHistory = true, .clearHistory = true, .chainNavigation = true});
}

}  // namespace tresk::app

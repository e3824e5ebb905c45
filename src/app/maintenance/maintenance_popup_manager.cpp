/*
 * Asks the popup service for maintenance that is active or announced, and acts on the answers at
 * start-up and on entering the home panel. The fetches fill two lists, and the getters filter them
 * by the current UTC time at each call, so a popup's window can open or close between two fetches.
 * The start-up operation fetches for itself and loops while a maintenance is active. The home
 * authority sends no request and judges by what the latest fetches left, which the polling routine
 * renews.
 */
#include "app/maintenance/maintenance_popup_manager.h"

#include "app/lifecycle/suspension_manager.h"
#include "app/loading/app_loading_operation.h"
#include "app/maintenance/maintenance_warning_popup.h"
#include "app/popups/notice_popup.h"
#include "backend/adapters/i_korvex_client.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/authorities/authority.h"
#include "navigation/authorities/entry_points.h"
#include "navigation/navigator.h"
#include "navigation/remote_popups/popup_toolbox_manager.h"
#include "navigation/screens.h"

namespace tresk::app {
namespace {

using navigation::AuthorityDirective;

Promise<> ShowMaintenance(const navigation::PopupData& popup) {
  return ShowNotice(kMaintenanceActivePopup, {popup.title, popup.text});
}

/// Holds the start-up for as long as a maintenance lasts.
class MaintenanceCheckOperation : public AppLoadingOperation {
  // The first fetch has to come before the loop, as the condition only reads the stored list. Each
  // press of the popup's button leads to one more fetch. A fetch that fails empties the list, so
  // the start-up then goes on.
  Promise<> Run() override {
    const auto manager = ServiceLocator::MaintenancePopupManager();
    co_await manager->FetchActive();
    while (const auto popup = manager->ActiveMaintenance()) {
      co_await ShowMaintenance(*popup);
      co_await manager->FetchActive();
    }
    // Nobody waits for this one, so a slow answer about a mere warning does not hold up the
    // start-up.
    manager->FetchWarning().Forget();
  }
};

class MaintenanceWarningAuthority
    : public navigation::Authority,
      public navigation::IEntryPointHandler<navigation::EnterHomePanelEntryPoint> {
 public:
  float Priority() const override { return 1400; }

  // An active maintenance goes before a warning. `Break` is returned at once, while the reset
  // waits until the player has pressed the button and the popup has closed.
  AuthorityDirective Execute(const navigation::EnterHomePanelEntryPoint&,
                             navigation::AuthorityRunner&) override {
    const auto manager = ServiceLocator::MaintenancePopupManager();
    if (const auto popup = manager->ActiveMaintenance()) {
      ShowMaintenance(*popup).Then(
          [] { ServiceLocator::SuspensionManager()->HardResetApplication(); });
      return AuthorityDirective::Break;
    }
    // The order of the tests below matters: `warnedUntil_` is overwritten only when there is a
    // warning and no navigation is running. If the exchange came first, a visit that shows nothing
    // would use up the warning.
    const auto warning = manager->Warning();
    // While a popup of the launch is opening, the warning keeps for the next visit.
    if (!warning || ServiceLocator::Navigator()->IsNavigating() ||
        std::exchange(warnedUntil_, warning->active.to) == warning->active.to) {
      return AuthorityDirective::Continue;
    }
    const auto context = MakeRef<navigation::PopupDataPanelContext>();
    context->popups = {*warning};
    ServiceLocator::Navigator()->Open(kMaintenanceWarningPopup, context);
    return AuthorityDirective::Break;
  }

 private:
  List<std::string> RelatedPanelNames() const override {
    return {kMaintenanceWarningPopup, kMaintenanceActivePopup};
  }

  // The end of the window of the last warning that was opened. A warning that ends at A opens on
  // one visit and is passed over on the next; if it is moved to end at B, it opens once more.
  std::string warnedUntil_;
};

}  // namespace

void MaintenancePopupManager::Start() { StartRoutine(Poll()); }

Optional<navigation::PopupData> MaintenancePopupManager::ActiveMaintenance() const {
  return navigation::Active(active_, DateTime::UtcNow()).At(0);
}

Optional<navigation::PopupData> MaintenancePopupManager::Warning() const {
  return navigation::Active(warnings_, DateTime::UtcNow()).At(0);
}

// `into` names the list to fill, so that both kinds share this code. The old list stays readable
// during the request. A failure is caught by `Settled` and replaces the list with an empty one, so
// old popups do not outlive it.
Task<> MaintenancePopupManager::Fetch(std::string popupClass,
                                      Popups MaintenancePopupManager::* into) {
  const auto outcome =
      co_await Settled(ServiceLocator::PopupToolboxManager()->GetPopupData(popupClass));
  this->*into = outcome ? outcome.Value() : Popups();
}

// Counts passes of at least one minute, since the time that the fetches take comes on top. With
// intervals of 2 and 5, the active list is fetched on passes 2, 4, 6 and so on, the warnings on 5
// and 10, and on pass 10 both, one after the other. A pass without a configuration still counts.
Routine MaintenancePopupManager::Poll() {
  for (int minutes = 1;; ++minutes) {
    co_await DelayRealTime(TimeSpan::FromMinutes(1));
    const auto config = data::RemoteConfig()->SyncGameTimeoutsConfig();
    if (!config) continue;
    // The lower bound of 1 keeps an interval of 0 from dividing by zero; it then means every pass.
    if (minutes % std::max(config->maintenanceActiveFetchMinutes, 1) == 0) co_await FetchActive();
    if (minutes % std::max(config->maintenanceWarningFetchMinutes, 1) == 0) co_await FetchWarning();
  }
}

void InstallMaintenance(AppBuilder& app) {
  app.AddService<navigation::PopupToolboxManager>([](navigation::PopupToolboxManager& popups) {
    ServiceLocator::Provide<navigation::PopupToolboxManager>(popups);
    // The client is looked up when the question is asked, so it need not be registered yet when
    // this runs.
    popups.isLiveServer = [] { return Services::Get<backend::IKorvexClient>()->IsLive(); };
  });
  ServiceLocator::AddService<MaintenancePopupManager>(app);
  AddLoadingOperation<MaintenanceCheckOperation>(
      app, {.name = step::kMaintenance, .before = {step::kConnection}});
  navigation::AddAuthority<MaintenanceWarningAuthority>(app);
  navigation::AddPopup(app, kMaintenanceWarningPopup, BuildMaintenanceWarningPopup);
}

}  // namespace tresk::app

#pragma once

#include "foundation/services/located.h"
#include "navigation/remote_popups/popup_data.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// Knows of the maintenance that is under way or announced, from the popup service, which it asks
/// again every few minutes. A service that does not answer announces none.
class MaintenancePopupManager : public Component {
 public:
  void Start() override;

  Task<> FetchActive() { return Fetch("MaintenanceActive", &MaintenancePopupManager::active_); }
  Task<> FetchWarning() { return Fetch("MaintenanceWarning", &MaintenancePopupManager::warnings_); }
  Optional<navigation::PopupData> ActiveMaintenance() const;
  /// Its window ends when the maintenance begins.
  Optional<navigation::PopupData> Warning() const;

 private:
  using Popups = List<navigation::PopupData>;

  Task<> Fetch(std::string popupClass, Popups MaintenancePopupManager::* into);
  Routine Poll();

  Popups active_;
  Popups warnings_;
};

/// The manager, the start-up's check, and the home screen's two popups.
void InstallMaintenance(AppBuilder& app);

}  // namespace tresk::app

TRESK_LOCATED(MaintenancePopupManager, app::MaintenancePopupManager)

/*
 * Switches scene objects to suit the home layout in the remote configuration. Refresh offers the
 * configured mode to the groups in turn, and those that target it act.
 */
#include "cloud/conditions/home_mode_enabler.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"

namespace tresk::cloud {

void HomeModeGroup::Elaborate(data::TreskLayoutHomeMode mode) const {
  if (mode != targetLayout) return;
  // Enabling comes first, so an object in both lists ends up inactive.
  for (const Node& object : objectsToEnable) object.SetActive(true);
  for (const Node& object : objectsToDisable) object.SetActive(false);
}

void EnableWithTreskLayoutHomeMode::OnEnable() {
  const auto users = ServiceLocator::UserManager();
  users->OnGSDone.Subscribe(this, &EnableWithTreskLayoutHomeMode::Refresh);
  users->OnUserChanged.Subscribe(this, &EnableWithTreskLayoutHomeMode::Refresh);
  // Applied at once too, since either event may have fired before this was enabled.
  Refresh();
}

void EnableWithTreskLayoutHomeMode::OnDisable() {
  const auto users = ServiceLocator::UserManager();
  if (!users) return;
  users->OnGSDone.Unsubscribe(this);
  users->OnUserChanged.Unsubscribe(this);
}

void EnableWithTreskLayoutHomeMode::Refresh() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  // Without a known layout the objects keep the state they have.
  if (!layout || layout->HomeModeProperty() == data::TreskLayoutHomeMode::unknown) return;
  for (const HomeModeGroup& group : groups) group.Elaborate(layout->HomeModeProperty());
}

}  // namespace tresk::cloud

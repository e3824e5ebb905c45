/*
 * Moves groups of objects to the anchors set for the home layout that the remote configuration
 * names, either as the component is enabled or when the user manager reports done.
 */
#include "home/layout/home_mode.h"

#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"

namespace tresk::home {

void HomeModeAnchor::Elaborate(data::TreskLayoutHomeMode currentLayout) const {
  if (currentLayout != targetLayout) return;
  for (const GoToModify& element : elements) {
    element.go.SetAnchors(element.anchorMin, element.anchorMax);
  }
}

void ChangeAnchorWithTreskLayoutHomeMode::OnEnable() {
  const auto users = ServiceLocator::UserManager();
  opened_ = users->OnGSDone.Subscribe(this, &ChangeAnchorWithTreskLayoutHomeMode::SetLayout);
  // The event may have fired before this was enabled, so the state is checked as well.
  if (users->GSIsDone()) SetLayout();
}

void ChangeAnchorWithTreskLayoutHomeMode::SetLayout() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig()->HomeModeProperty();
  if (layout == data::TreskLayoutHomeMode::unknown) return;
  for (const HomeModeAnchor& group : groups) group.Elaborate(layout);
}

}  // namespace tresk::home

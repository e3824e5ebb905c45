/*
 * Translates the navigator's calls into those of a `NavPanel`, and wraps the listed screens for
 * their dispatcher or proxy.
 */
#include "navigation/legacy/legacy_panel_bridge.h"

namespace tresk::navigation {

Stackability LegacyPanelWrapper::Stackability() const {
  return wrapped_->isPopup ? Stackability::POPUP : Stackability::NONE;
}

PanelGroupSet LegacyPanelWrapper::PanelGroups() const {
  return ID() == "Store" ? PanelGroupSet{"no_ads"} : PanelGroupSet();
}

Promise<> LegacyPanelWrapper::Enter(Ref<IPanelContext> context, NavigationArgs) {
  JoinOwner();
  // A context of another type, or none, leaves the parameters as they were.
  if (const auto wrapper = context.As<NavigationParametersWrapper>()) {
    wrapped_->navigationParameters = wrapper->Parameters;
  }
  co_await wrapped_->OnEnter();
}

Promise<> LegacyPanelWrapper::Exit(NavigationArgs) {
  co_await wrapped_->OnExit();
  LeaveOwner();
  // Cleared last, so that `OnExit` can still read them.
  wrapped_->navigationParameters = nullptr;
}

void LegacyPanelDispatcher::Awake() {
  PanelDispatcher::Awake();
  for (const auto& panel : navPanels) {
    // Set after the base class has filled in its own panels.
    panelsDict_.Set(panel->ID(), MakeRef<LegacyPanelWrapper>(panel));
  }
}

void LegacyPanelDispatcherProxy::Start() {
  PanelDispatcherProxy::Start();
  for (const auto& panel : navPanels) Join(MakeRef<LegacyPanelWrapper>(panel));
}

}  // namespace tresk::navigation

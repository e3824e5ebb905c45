/*
 * Creates the real panel on entering if there is none yet, then hands it the proxy's owner and the
 * call.
 */
#include "navigation/panels/panel_proxy.h"

#include "navigation/legacy/legacy_panel_bridge.h"

namespace tresk::navigation {

Promise<> PanelProxy::Enter(Ref<IPanelContext> context, NavigationArgs args) {
  if (!GetPanel()) panel_ = co_await panelCreator->CreatePanel(proxyPanelID);
  panel_->Owner = Owner;
  co_await panel_->Enter(context, args);
}

void PanelProxy::DestroyPanel() {
  const Ref<IPanel> panel = std::exchange(panel_, nullptr);
  const auto wrapper = panel.As<LegacyPanelWrapper>();
  Handle<Component> component = panel.As<Component>();
  // For a wrapped older screen, the object to destroy is that screen's own.
  if (wrapper) component = wrapper->Wrapped();
  if (component) component->GetNode().Destroy();
}

}  // namespace tresk::navigation

/*
 * Builds a panel for a proxy's id, or returns the one it already made. The bundle is downloaded
 * before the template is instantiated, so the art is there when the panel first shows.
 */
#include "app/services/dynamic_panel_creator.h"

#include "app/bundles/asset_bundle_manager.h"
#include "foundation/services/service_locator.h"
#include "navigation/screens.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/scene/registry.h"

namespace tresk::app {

Promise<Ref<navigation::IPanel>> DynamicPanelCreator::CreatePanel(std::string proxyPanelID) {
  // A handle whose panel is gone tests as false, so the panel is then built anew even if
  // `OnPanelDestroyed` was not called.
  if (const auto* made = panels_.Find(proxyPanelID); made && *made) co_return made->Lock();

  // A copy, so changes to the map during the download do not affect this call.
  const LoadParameters parameters = loadParameters.At(proxyPanelID);
  if (!parameters.bundle.empty()) {
    co_await ServiceLocator::AssetBundleManager()->DownloadBundle(parameters.bundle);
  }
  const auto found =
      List(Registry<DynamicPanelTemplate>::All()).Find([&](const DynamicPanelTemplate& candidate) {
        return candidate.name == parameters.objectName;
      });
  if (!found) throw ArgumentError("No panel template " + parameters.objectName);

  const Node parent = container ? container : GetNode();
  const Node node = ContainerOf(parent).Instantiate(found->build, parent, proxyPanelID);
  Handle<navigation::IPanel> panel = node.Get<navigation::AbstractPanel>();
  if (!panel) panel = navigation::PanelOf(node);
  // Reached only on success: after a failed download or a missing template nothing is kept, and
  // the next call tries again.
  panels_.Set(proxyPanelID, panel);
  co_return panel.Lock();
}

}  // namespace tresk::app

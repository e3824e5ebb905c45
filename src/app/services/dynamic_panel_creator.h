#pragma once

#include <string>

#include "navigation/panels/panel_proxy.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// A screen that a `DynamicPanelCreator` can build once its bundle of art is on the device:
/// `app.Add(app::DynamicPanelTemplate{"OffersPopup", BuildOffersPopup})`.
struct DynamicPanelTemplate {
  std::string name;
  Template build;
};

/// Makes the panels of `PanelProxy`s on their first entry, from a template and the bundle whose art
/// it shows, and keeps each under its proxy's id until it is told that it was destroyed.
class DynamicPanelCreator : public Component, public navigation::PanelProxy::IPanelCreator {
 public:
  struct LoadParameters {
    /// Empty for art that ships with the game.
    std::string bundle;
    /// The name of a `DynamicPanelTemplate`.
    std::string objectName;
  };

  Promise<Ref<navigation::IPanel>> CreatePanel(std::string proxyPanelID) override;
  void OnPanelDestroyed(const std::string& id) { panels_.Remove(id); }

  /// What to build for each proxy's id.
  OrderedMap<std::string, LoadParameters> loadParameters;
  /// Where the panels are built; this object when empty.
  Node container;

 private:
  OrderedMap<std::string, Handle<navigation::IPanel>> panels_;
};

}  // namespace tresk::app

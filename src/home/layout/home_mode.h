#pragma once

#include "data/config/records/app_configs.h"
#include "platform/engine/scene/component.h"

namespace tresk::home {

/// Where some objects are anchored in one layout of the home screen.
struct HomeModeAnchor {
  struct GoToModify {
    Node go;
    Vector2 anchorMin;
    Vector2 anchorMax;
  };

  void Elaborate(data::TreskLayoutHomeMode currentLayout) const;

  data::TreskLayoutHomeMode targetLayout{};
  List<GoToModify> elements;
};

/// Anchors its groups for the layout that the remote configuration names, once the app has opened.
class ChangeAnchorWithTreskLayoutHomeMode : public Component {
 public:
  void SetLayout();

  void OnEnable() override;
  void OnDisable() override { opened_.Cancel(); }

  List<HomeModeAnchor> groups;

 private:
  Subscription opened_;
};

}  // namespace tresk::home

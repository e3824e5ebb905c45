#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::data {
enum class TreskLayoutHomeMode;
}

namespace tresk::cloud {

/// The objects that one layout of the home screen shows and hides.
struct HomeModeGroup {
  data::TreskLayoutHomeMode targetLayout{};
  List<Node> objectsToEnable;
  List<Node> objectsToDisable;

  /// Does nothing for another layout.
  void Elaborate(data::TreskLayoutHomeMode mode) const;
};

/// Applies its groups for the configured home layout: when enabled, and again whenever the game has
/// opened or the player has changed.
class EnableWithTreskLayoutHomeMode : public Component {
 public:
  List<HomeModeGroup> groups;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();
};

}  // namespace tresk::cloud

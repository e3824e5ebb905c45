#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {

/// Gets the preferences onto the disk when the game pauses or quits.
class BetterPrefsMono : public Component {
 public:
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace tresk

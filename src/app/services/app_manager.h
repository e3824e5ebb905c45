#pragma once

#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/services/device.h"

namespace tresk::app {

/// What the game knows of the system that it runs on.
class AppManager : public Component {
 public:
  /// The level of the system's programming interface.
  int sdkVersion = Device::kSdkLevel;
};

}  // namespace tresk::app

TRESK_LOCATED(AppManager, app::AppManager)

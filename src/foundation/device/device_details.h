#pragma once

#include <string>

#include "foundation/device/platform.h"
#include "platform/engine/services/device.h"

namespace tresk {

/// This device, as the servers are told of it.
struct DeviceDetails {
  /// It signs the player in: never log it.
  std::string DeviceId = Device::UniqueId();
  std::string Platform = EnumName(ThisPlatform::Value());
  std::string Model{Device::kModel};
};

}  // namespace tresk

#pragma once

#include <string>

#include "platform/base/archive.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// What the server says when the account has been signed in on another device.
struct DoubleDeviceNotification {
  void Fields(Archive& field) { field("deviceId", deviceId); }

  std::string deviceId;
};

/// Keeps an account on one device at a time: it claims the account for this one, and stops the game
/// when another does.
class DoubleDeviceController : public Component {
 public:
  /// The server's notification that another device took the account; the inbox's table of codes
  /// holds the same number.
  static constexpr int kSignedInElsewhereCode = 99999;

  void Start() override;

 private:
  void OnSignedInElsewhere(const DoubleDeviceNotification& notification);
};

}  // namespace tresk::app

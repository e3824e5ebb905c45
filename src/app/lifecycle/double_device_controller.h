#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::net {
struct ApiNotification;
}

namespace tresk::app {

/// Keeps an account on one device at a time: it claims the account for this one, and stops the game
/// when another does.
class DoubleDeviceController : public Component {
 public:
  void Start() override;

 private:
  void OnNotificationReceived(const net::ApiNotification& notification);
};

}  // namespace tresk::app

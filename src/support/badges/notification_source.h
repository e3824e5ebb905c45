#pragma once

#include <string>

#include "navigation/event_types.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/scene/component.h"

namespace tresk::support {

/// One count that a badge shows: unread messages, a balance, a feature's pending things. Its event
/// carries the new count whenever it changes.
class INotificationSource {
 public:
  virtual ~INotificationSource() = default;

  virtual navigation::MotraEventInt& OnNotificationUpdated() = 0;
  virtual int GetNotificationCount() = 0;
};

/// Counts by channel name, for a button that shows one badge per channel.
class IMultipleNotificationSource {
 public:
  virtual ~IMultipleNotificationSource() = default;

  /// With the channel and its new count.
  virtual navigation::MotraEventStringInt& OnNotificationUpdated() = 0;
  virtual int GetNotificationCount(const std::string& type) = 0;
};

/// The base of a source that lives on a scene object.
class NotificationSourceMono : public Component, public INotificationSource {
 public:
  navigation::MotraEventInt& OnNotificationUpdated() override { return onNotificationUpdated; }

  navigation::MotraEventInt onNotificationUpdated;
};

/// The base of a source that is a shared asset. It listens to what it counts between `Enable` and
/// `Disable`; an asset named in `AppBuilder::AddAsset` is enabled whenever it is injected.
class NotificationSourceSO : public SharedAsset, public INotificationSource {
 public:
  navigation::MotraEventInt& OnNotificationUpdated() override { return onNotificationUpdated; }
  void Inject(Container&) override {
    Disable();
    Enable();
  }
  virtual void Enable() {}
  virtual void Disable() {}

  navigation::MotraEventInt onNotificationUpdated;
};

class MultipleNotificationSourceMono : public Component, public IMultipleNotificationSource {
 public:
  navigation::MotraEventStringInt& OnNotificationUpdated() override {
    return onNotificationUpdated;
  }

  navigation::MotraEventStringInt onNotificationUpdated;
};

class MultipleNotificationSourceSO : public SharedAsset, public IMultipleNotificationSource {
 public:
  navigation::MotraEventStringInt& OnNotificationUpdated() override {
    return onNotificationUpdated;
  }

  navigation::MotraEventStringInt onNotificationUpdated;
};

}  // namespace tresk::support

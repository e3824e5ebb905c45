#pragma once

#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// The open-app step of the start-up. It is a service of the whole run, so that others can
/// subscribe when they are injected.
class AppInitializer : public Component {
 public:
  // TODO(app): run the open-app call and the wait for the core modules, and raise these events.

  Event<> openAppStarted;
  /// Raised after every successful open-app, and at once for a late subscriber.
  ReplayEvent<> OpenAppDone;
  bool openAppWasDone = false;
};

}  // namespace tresk::app

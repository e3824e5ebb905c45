#pragma once

#include "cloud/context/version_check.h"
#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "foundation/services/open_app_signal.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// The open-app step of the start-up. It is a service of the whole run, so that others can
/// subscribe when they are injected. A feature joins its wait with a `data::StartupModule`.
class AppInitializer : public Component, public IOpenAppSignal {
 public:
  ReplayEvent<>& OpenAppDoneEvent() override { return OpenAppDone; }
  bool OpenAppWasDone() const override { return openAppWasDone; }
  /// Goes no further than the call when that demands an update.
  Promise<cloud::VersionCheck> OpenApp();
  void Start() override { StartRoutine(GetNotification()); }

  Event<> openAppStarted;
  /// Raised after every successful open-app, and at once for a late subscriber.
  ReplayEvent<> OpenAppDone;
  bool openAppWasDone = false;

 private:
  /// The push that opened the game, once its controller is there.
  Routine GetNotification();
};

/// Something that must be done before the open-app call: `app.Add(BeforeOpenApp{...})`.
struct BeforeOpenApp {
  std::function<Task<>()> prepare;
};

}  // namespace tresk::app

TRESK_LOCATED(AppInitializer, app::AppInitializer)

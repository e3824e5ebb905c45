#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// What happens when the game goes to the background and comes back, and the restart in place.
class SuspensionManager : public Component {
 public:
  void OnApplicationPause(bool paused) override;
  /// At the end of the frame everything is destroyed, and the game starts again from the splash.
  void HardResetApplication();
  /// Restarts as the account that has just signed in.
  Promise<> OnSocialLoginSuccess(bool withDelay);

  /// After a longer pause, what is on screen is too old to go on with.
  TimeSpan resetDelay = TimeSpan::FromMinutes(30);
  Event<> OnApplicationResume;

 private:
  Optional<DateTime> pausedAt_;
};

}  // namespace tresk::app

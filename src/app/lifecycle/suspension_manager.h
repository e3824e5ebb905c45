#pragma once

#include <functional>

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/engine/scene/component.h"

namespace tresk::backend {
class IKorvexClient;
}

namespace tresk::app {

/// What a folder adds to the suspension and the restarts, from its `Install`:
/// `app.Add(SuspensionHook{...})`. Each fills only what it needs.
struct SuspensionHook {
  /// True while a pause is no leaving the game, as while a rewarded video plays.
  std::function<bool()> keepsThePlayer;
  /// A pause so long that the game starts again, before it does.
  std::function<void()> longPauseEnded;
  /// The player asked to connect again, before the game starts again.
  std::function<void()> reconnecting;
  /// Before every restart in place.
  std::function<void()> hardResetting;
};

/// Runs the `SuspensionHook`s that fill `part`.
void RunSuspensionHooks(std::function<void()> SuspensionHook::* part);

/// What happens when the game goes to the background and comes back, and the restart in place.
class SuspensionManager : public Component {
 public:
  void OnApplicationPause(bool paused) override;
  /// At the end of the frame everything is destroyed, and the game starts again from the splash.
  void HardResetApplication();
  /// Restarts as the account that has just signed in.
  Promise<> OnSocialLoginSuccess(bool withDelay);
  /// Restarts once the signed-in session can no longer be refreshed, as after a month without a
  /// call: the start signs in again, as the same player.
  void RestartWhenTheSessionRunsOut(backend::IKorvexClient& client);

  /// After a longer pause, what is on screen is too old to go on with.
  TimeSpan resetDelay = TimeSpan::FromMinutes(30);
  Event<> OnApplicationResume;

 private:
  Optional<DateTime> pausedAt_;
};

}  // namespace tresk::app

TRESK_LOCATED(SuspensionManager, app::SuspensionManager)

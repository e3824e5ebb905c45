/*
 * Tells a short pause from a long one by the time between the two pause calls, and restarts the
 * game in place after a long one. An expired session and a social login lead to the same restart.
 * Other folders take part through registered hooks.
 */
#include "app/lifecycle/suspension_manager.h"

#include "backend/adapters/i_korvex_client.h"
#include "cloud/presence/online_status_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "platform/engine/application/application.h"
#include "platform/engine/scene/registry.h"
#include "ui/objects/game_object_extension.h"

namespace tresk::app {
namespace {

constexpr float kDefaultResetDelay = 3;

// One hook that says so is enough, and hooks that leave this part empty are passed over.
bool PauseKeepsThePlayer() {
  for (const auto& hook : Registry<SuspensionHook>::All()) {
    if (hook.keepsThePlayer && hook.keepsThePlayer()) return true;
  }
  return false;
}

}  // namespace

void RunSuspensionHooks(std::function<void()> SuspensionHook::* part) {
  for (const auto& hook : Registry<SuspensionHook>::All()) {
    if (hook.*part) (hook.*part)();
  }
}

void SuspensionManager::OnApplicationPause(bool paused) {
  // A rewarded video pauses the game, but the player has not left it.
  if (PauseKeepsThePlayer()) {
    // No pause time was stored on this path, so such a break cannot lead to a restart, however
    // long it lasts.
    if (!paused) OnApplicationResume.RaiseGuarded();
    return;
  }
  if (paused) {
    pausedAt_ = DateTime::UtcNow();
    if (const auto status = Services::GetIfExists<cloud::OnlineStatusManager>()) {
      status->SetOnlineStatus(cloud::OnlineStatusManager::STATUS_OFFLINE).Forget();
    }
    return;
  }
  // Taking the time out clears it, so a resume without a stored pause counts as a short one. With
  // the default of 30 minutes, 31 restart the game and exactly 30 do not.
  const auto pausedAt = std::exchange(pausedAt_, {});
  if (pausedAt && DateTime::UtcNow() - *pausedAt > resetDelay) {
    RunSuspensionHooks(&SuspensionHook::longPauseEnded);
    return HardResetApplication();
  }
  OnApplicationResume.RaiseGuarded();
}

void SuspensionManager::HardResetApplication() {
  ServiceLocator::Log()->Info("[SuspensionManager] Performing hard reset of App");
  for (const Node& kept : ui::GameObjectExtension::GetDDOLObjects()) {
    if (kept) ServiceLocator::Log()->Info("[SuspensionManager] DDOL obj {0}", kept.Name());
  }
  // The hooks run while the kept objects still exist, as the next line destroys them.
  RunSuspensionHooks(&SuspensionHook::hardResetting);
  ui::GameObjectExtension::DestroyAllDDOL();
  Application::HardReset();
  OnApplicationResume.RaiseGuarded();
}

void SuspensionManager::RestartWhenTheSessionRunsOut(backend::IKorvexClient& client) {
  // Unsubscribing first leaves a single subscription when the connection step runs again with the
  // same client, so an expiry restarts the game once.
  client.SessionRefreshExpired.Unsubscribe(this, &SuspensionManager::HardResetApplication);
  client.SessionRefreshExpired.Subscribe(this, &SuspensionManager::HardResetApplication);
}

Promise<> SuspensionManager::OnSocialLoginSuccess(bool withDelay) {
  ServiceLocator::LoadingScreenDark().SetActive(true);
  if (withDelay) {
    const auto config = data::RemoteConfig()->SyncLoginSocialConfig();
    // A missing configuration, or a delay of zero or less, falls back to the default.
    co_await Delay(config && config->delayForHardreset > 0 ? config->delayForHardreset
                                                           : kDefaultResetDelay);
  }
  HardResetApplication();
}

}  // namespace tresk::app

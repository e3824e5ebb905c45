#include "app/lifecycle/suspension_manager.h"

#include "accounts/login_controller.h"
#include "backend/adapters/i_korvex_client.h"
#include "cloud/presence/online_status_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/rewarded_video_manager.h"
#include "monetization/banner/banner_manager.h"
#include "platform/engine/application/application.h"
#include "ui/objects/game_object_extension.h"

namespace tresk::app {
namespace {

constexpr float kDefaultResetDelay = 3;

}  // namespace

void SuspensionManager::OnApplicationPause(bool paused) {
  // A rewarded video pauses the game, but the player has not left it.
  const auto ads = ServiceLocator::AdsManager();
  if (ads && ads->rewardedVideoManager && ads->rewardedVideoManager->ShowingVideo) {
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
  const auto pausedAt = std::exchange(pausedAt_, {});
  if (pausedAt && DateTime::UtcNow() - *pausedAt > resetDelay) {
    accounts::LoginController::ResetDeviceValidLogin();
    return HardResetApplication();
  }
  OnApplicationResume.RaiseGuarded();
}

void SuspensionManager::HardResetApplication() {
  ServiceLocator::Log()->Info("[SuspensionManager] Performing hard reset of App");
  for (const Node& kept : ui::GameObjectExtension::GetDDOLObjects()) {
    if (kept) ServiceLocator::Log()->Info("[SuspensionManager] DDOL obj {0}", kept.Name());
  }
  if (const auto ads = ServiceLocator::AdsManager(); ads && ads->bannerManager) {
    ads->bannerManager->Hide();
  }
  ui::GameObjectExtension::DestroyAllDDOL();
  Application::HardReset();
  OnApplicationResume.RaiseGuarded();
}

void SuspensionManager::RestartWhenTheSessionRunsOut(backend::IKorvexClient& client) {
  client.SessionRefreshExpired.Unsubscribe(this, &SuspensionManager::HardResetApplication);
  client.SessionRefreshExpired.Subscribe(this, &SuspensionManager::HardResetApplication);
}

Promise<> SuspensionManager::OnSocialLoginSuccess(bool withDelay) {
  ServiceLocator::LoadingScreenDark().SetActive(true);
  if (withDelay) {
    const auto config = data::RemoteConfig()->SyncLoginSocialConfig();
    co_await Delay(config && config->delayForHardreset > 0 ? config->delayForHardreset
                                                           : kDefaultResetDelay);
  }
  HardResetApplication();
}

}  // namespace tresk::app

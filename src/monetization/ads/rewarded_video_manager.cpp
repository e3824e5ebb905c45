/*
 * Offers the ad service's rewarded video calls as promises. Failures are logged and then rethrown,
 * so they also reach the holder of the promise.
 */
#include "monetization/ads/rewarded_video_manager.h"

#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "monetization/ads/iron_source_service.h"
#include "platform/base/scope_guard.h"

namespace tresk::monetization {

Promise<> RewardedVideoManager::LoadRewardedVideo(std::string /*adUnit*/) {
  return Promise<>(Load());
}

Task<> RewardedVideoManager::Load() {
  try {
    // The returned bool is dropped, so a load that merely finds no video still fulfils the
    // promise.
    co_await Services::Get<IIronSourceService>()->LoadAd(IronSourceAdUnit::RewardedVideo);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    throw;
  }
}

Promise<bool> RewardedVideoManager::ShowRewardedVideo(std::string adUnit, std::string source) {
  ServiceLocator::Log()->Verbose("[RewardedVideoManager] Show rewarded video for adUnit {0}.",
                                 adUnit);
  return Promise<bool>(Show(std::move(source)));
}

Task<bool> RewardedVideoManager::Show(std::string source) {
  ShowingVideo = true;
  // Clears the flag on a normal return and on an exception alike. The flag is set before ShowAd,
  // so it also covers the load that may come first.
  const ScopeGuard cleared([this] { ShowingVideo = false; });
  try {
    co_return co_await Services::Get<IIronSourceService>()->ShowAd(IronSourceAdUnit::RewardedVideo,
                                                                   source);
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    throw;
  }
}

}  // namespace tresk::monetization

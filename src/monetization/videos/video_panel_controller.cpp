/*
 * Gathers the player's ladder state, the prizes and the configuration into one context, and turns
 * them into a count for the home screen's badge. The count is taken from the cached context when
 * there is one; the notification source lets it through once the app has opened and the next video
 * is due. The home button listens to that source and sets its balloon from the count, so a change
 * in the user's data ends up on the screen.
 */
#include "monetization/videos/video_panel_controller.h"

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "platform/base/clock.h"
#include "ui/effects/fade_over_time.h"

namespace tresk::monetization {
namespace {}  // namespace

// The cached context is dropped first, so that the request after it builds a new one for the
// listeners.
void VideoPanelController::RefreshContext() {
  InvalidateCachedContext();
  GetContext().Then(this, [this](const Ref<navigation::IPanelContext>& context) {
    OnContextDataChange.Raise(context);
  });
}

std::string VideoPanelController::AD_UNIT_ID() const {
  try {
    const auto config = data::RemoteConfig();
    const auto user = data::CurrentUser();
    // A missing config or user goes in as an empty value; an exception while reading either ends
    // in the same call with both empty.
    return LadderAdUnit(config ? config->SyncRewardedVideosConfig() : nullptr,
                        user ? Optional(ReadRewardedVideos(*user)) : std::nullopt);
  } catch (const std::exception&) {
    return LadderAdUnit(nullptr, std::nullopt);
  }
}

int VideoPanelController::NumberOfPrizesAvailable() const {
  if (cachedContext) {
    // With 5 prizes and toOpen at 2 this gives 3; a toOpen beyond the last prize gives 0, not a
    // negative count.
    return std::max(0, cachedContext->prizes.Count() - cachedContext->userData.toOpen);
  }
  const auto user = data::CurrentUser();
  return user ? user->GetNotificationCount(kVideoRewardAvailable, TrustedUtcNow()) : 0;
}

Promise<Ref<VideoPanelContext>> VideoPanelController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<VideoPanelContext>>(Build());
}

Task<Ref<VideoPanelContext>> VideoPanelController::Build() {
  try {
    auto context = MakeRef<VideoPanelContext>();
    // Without a user the context keeps its default state. The state is read before the two waits
    // below, not after them.
    if (const auto user = data::CurrentUser()) context->userData = ReadRewardedVideos(*user);
    context->prizes = co_await RewardedVideos_Load();
    context->config = co_await data::RemoteConfig()->RewardedVideosConfig();
    co_return context;
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    throw;
  }
}

void VideoNotificationSource::Enable() {
  const auto initializer = ServiceLocator::AppInitializer();
  if (!initializer) return;
  initializer->openAppStarted.Subscribe(this, [this] { loadedUserData_ = false; });
  initializer->OpenAppDone.Subscribe(this, [this] {
    loadedUserData_ = true;
    UpdateNotification();
  });
  if (const auto users = ServiceLocator::UserManager()) {
    users->OnUserDataChanged.Subscribe(this, [this] { UpdateNotification(); });
  }
}

void VideoNotificationSource::Disable() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->openAppStarted.Unsubscribe(this);
    initializer->OpenAppDone.Unsubscribe(this);
  }
  if (const auto users = ServiceLocator::UserManager()) users->OnUserDataChanged.Unsubscribe(this);
}

DateTime VideoNotificationSource::NextVideo() {
  const auto user = data::CurrentUser();
  return user ? ReadRewardedVideos(*user).NextWatch() : DateTime::MinValue();
}

bool VideoNotificationSource::IsVideoReady() const {
  const auto controller = ServiceLocator::VideoPanelController();
  // The controller is tested before it is used. Without a user NextVideo gives the minimum date,
  // which passes the time test, so it is the other tests that hold the badge back.
  return loadedUserData_ && controller && controller->HasVideoPrizes() &&
         TrustedUtcNow() >= NextVideo();
}

int VideoNotificationSource::GetNotificationCount() {
  const auto controller = ServiceLocator::VideoPanelController();
  return IsVideoReady() ? controller->NumberOfPrizesAvailable() : 0;
}

void VideoPanelHomeButton::OnEnable() {
  Shared<VideoNotificationSource>().onNotificationUpdated.Subscribe(this, [this](int) { Fill(); });
  Fill();
}

void VideoPanelHomeButton::OnDisable() {
  Shared<VideoNotificationSource>().onNotificationUpdated.Unsubscribe(this);
}

void VideoPanelHomeButton::Fill() {
  // BuildVideoPanelHomeButton adds this component before it assigns the balloon, so a call in
  // between finds none.
  if (!balloon) return;
  const int count = Shared<VideoNotificationSource>().GetNotificationCount();
  const int previous = std::exchange(lastNotificationCount, count);
  const auto controller = ServiceLocator::VideoPanelController();
  // Going from 0 to 3 shows the balloon; a later call going from 3 to 2, with the flag already
  // set, hides it.
  if (count >= 1 && controller && (previous == 0 || !controller->VideoBalloonSeen)) {
    controller->VideoBalloonSeen = true;
    balloon->GetNode().SetActive(true);
    balloon->SetAlpha(0);
    balloon->FadeIn();
    return;
  }
  balloon->GetNode().SetActive(false);
}

}  // namespace tresk::monetization

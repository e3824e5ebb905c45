#include "support/permission/android_notification_permission_request.h"

#include "analytics/analytics_manager.h"
#include "app/app_initializer.h"
#include "foundation/services/service_locator.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/navigator.h"
#include "platform/base/clock.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/sdk/notification_permission.h"

namespace tresk::support {
namespace {

/// Open-app has been done in this run.
const Static<TaskCompletionSource<bool>> openappDone;
const Static<BetterPersistentBool> dontAsk([] {
  return BetterPersistentBool("AndroidNotificationPermissionRequest_DontAsk", false);
});

}  // namespace

BetterPersistentBool& AndroidNotificationPermissionRequest::DontAsk() { return *dontAsk; }

void AndroidNotificationPermissionRequest::Start() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &AndroidNotificationPermissionRequest::OnOpenAppDone);
  }
  if (DontAsk().Value()) return;
  StartRoutine(AskOnceTheScreenIsClear());
}

// The system's prompt covers everything, so it waits for the popups that the screen opens as it
// comes in, such as the start's own questions, and for the screen's authorities to have been
// asked, as home asks them one a frame and a popup of the last may come after a clear moment.
// Only a navigation takes a popup away, so while one stands it waits for that, not frame by frame.
Routine AndroidNotificationPermissionRequest::AskOnceTheScreenIsClear() {
  double clearFor = 0;
  while (clearFor < kClearSeconds) {
    const auto navigator = ServiceLocator::Navigator();
    if (navigator && !navigator->IsNavigating() &&
        navigator->GetCurrentVisiblePanels().Count() > 1) {
      clearFor = 0;
      co_await navigator->WaitUntilItMoves();
      continue;
    }
    co_await NextFrame();
    const bool clear = !navigator || (!navigator->IsNavigating() &&
                                      navigator->GetCurrentVisiblePanels().Count() <= 1 &&
                                      !navigation::AuthorityRunner::AnyPassUnderWay());
    clearFor = clear ? clearFor + Clock::DeltaTime() : 0;
  }
  Ask();
}

void AndroidNotificationPermissionRequest::Ask() {
  if (DontAsk().Value()) return;
  auto& permissions = sdk::Permissions();
  if (!permissions.HasUserAuthorizedPermission(kPermission)) {
    try {
      permissions.RequestUserPermission(
          kPermission,
          {.PermissionGranted = {this, [this](std::string) { SendAnalytic(true).Forget(); }},
           .PermissionDenied = {this, [this](std::string) { SendAnalytic(false).Forget(); }},
           .PermissionDeniedAndDontAskAgain = {
               this, [this](std::string) { SendAnalytic(false).Forget(); }}});
    } catch (...) {
      LogException(ErrorPtr::Current());
    }
  }
  DontAsk().SetValue(true);
}

void AndroidNotificationPermissionRequest::OnOpenAppDone() { openappDone->TrySetResult(true); }

Task<> AndroidNotificationPermissionRequest::SendAnalytic(bool isAllowed) {
  co_await openappDone->GetTask();
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_NotificationConsent(isAllowed);
  }
}

}  // namespace tresk::support

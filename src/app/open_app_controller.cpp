/*
 * Sends the opening events once the app's opening is done and the facts they carry are known. The
 * first opening waits for the notification's link and for a user id; later ones are reported by
 * calling `ReportOpening` directly, which neither waits nor checks for repeats.
 */
#include "app/open_app_controller.h"

#include "analytics/analytics_manager.h"
#include "analytics/suppliers.h"
#include "app/app_initializer.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "platform/base/delay.h"

namespace tresk::app {

using analytics::IOpenedPush;
using analytics::Supplied;

void OpenAppController::Awake() {
  ServiceLocator::AppInitializer()->OpenAppDone.Subscribe(this, &OpenAppController::OnOpenAppDone);
}

void OpenAppController::ReportOpening() {
  const auto analytics = ServiceLocator::Analytics();
  analytics->SendEvent_GlobalOpenApp(deepLink);
  analytics->SendEvent_GlobalOpenlink(deepLink);
  analytics->SendEvent_GlobalNotification(Supplied<IOpenedPush>());
}

Task<> OpenAppController::OnOpenAppDone() {
  // The flag is set before the first wait, so a signal that arrives during the polling does not
  // report the opening twice.
  if (std::exchange(hasOpened_, true)) co_return;
  const auto notifications = Supplied<IOpenedPush>();
  if (notifications) notifications->RequestLink();
  // Both conditions must hold in the same poll. Without a notification source only the user id
  // counts, and no time limit applies here.
  co_await PollUntil(this, [notifications] {
    return (!notifications || notifications->RequestFinished()) && !data::CurrentUserId().empty();
  });
  ReportOpening();
  ServiceLocator::Log()->Debug(
      "[OpenAppController] Sent GlobalOpenAppEvent from OpenAppController (first OpenApp)");
}

}  // namespace tresk::app

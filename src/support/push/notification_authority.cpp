/*
 * Turns push payloads into panel openings along two paths. On the first entry into home the
 * authority reads the link of the payload the manager holds; on a later arrival the runner wraps
 * the payload in an entry point and runs it past the authorities. Both paths answer `Break` once a
 * panel id has been dealt with, and `Continue` when there is none. A flag set by a pause and
 * cleared a second after the resume decides how freely an arrival may navigate.
 */
#include "support/push/notification_authority.h"

#include "app/open_app_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/foundation_config.h"
#include "foundation/services/services.h"
#include "navigation/authorities/home_dispatch.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "support/push/notification_controller.h"

namespace tresk::support {

using navigation::AuthorityDirective;

void NotificationAuthority::Inject(Container& container) {
  container.Fill(notificationController_);
}

void NotificationAuthority::Awake() { notificationController_->RequestLink(); }

AuthorityDirective NotificationAuthority::Execute(const navigation::FirstTimeHomeEntryPoint&,
                                                  navigation::AuthorityRunner&) {
  // Read afresh, because `Link` alone would return the value kept since `Awake` even if another
  // payload has come in between.
  notificationController_->RequestLink();
  const std::string panelId = notificationController_->Link();
  if (panelId.empty()) return AuthorityDirective::Continue;
  ServiceLocator::Navigator()->Open(panelId);
  return AuthorityDirective::Break;
}

AuthorityDirective NotificationAuthority::Execute(
    const navigation::NotificationReceivedEntryPoint& received, navigation::AuthorityRunner&) {
  clearing_.Stop();
  // Reading the flag also spends it, so a second notification right after the first doesn't count
  // as tapped. It is spent even when the answer below is `Continue`.
  const bool wasTapped = std::exchange(wasBackground_, false);
  const std::string panelId = notificationController_->GetLinkData(received.notification);
  if (panelId.empty() || *navigation::HomeDispatcherAuthority::firstTime) {
    return AuthorityDirective::Continue;
  }
  if (const auto opening = ServiceLocator::OpenAppController(); opening && wasTapped) {
    opening->ReportOpening();
    ServiceLocator::Log()->Verbose(
        "[TRESK PUSH] Sent GlobalOpenAppEvent from NotificationController (Resumed)");
  }
  const auto navigator = ServiceLocator::Navigator();
  // An arrival that was not tapped opens its panel only over home. On another panel nothing opens,
  // yet the entry point still ends with `Break`.
  if (wasTapped || navigator->CurrentPanel == navigation::kHomePanel) navigator->Open(panelId);
  return AuthorityDirective::Break;
}

void NotificationAuthority::OnApplicationPause(bool paused) {
  const auto config = Services::GetIfRegistered<IFoundationConfig>();
  const bool traced = config && config->LogsForAnrCheckEnabled();
  const auto log = ServiceLocator::Log();
  if (traced) log->Error("NotificationAuthority OnApplicationPause({0}) started", paused);
  // Must come before both branches: after a resume at 0 s and a new pause at 0.5 s, the old
  // routine would otherwise clear the new pause's flag at 1 s.
  clearing_.Stop();
  if (paused) {
    wasBackground_ = true;
  } else {
    clearing_ = StartRoutine(ClearBackgroundFlag());
  }
  if (traced) log->Error("NotificationAuthority OnApplicationPause({0}) ended", paused);
}

Routine NotificationAuthority::ClearBackgroundFlag() {
  co_await Delay(1.0);
  wasBackground_ = false;
}

void NotificationAuthorityRunner::Inject(Container& container) {
  container.Resolve<NotificationController>()->notificationReceived.Subscribe(
      this, [this](const NotificationEventArgs& args) {
        Run(navigation::NotificationReceivedEntryPoint{args.Notification});
      });
}

}  // namespace tresk::support

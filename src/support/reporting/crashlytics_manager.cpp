#include "support/reporting/crashlytics_manager.h"

#include "analytics/suppliers.h"
#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/sdk/crash_reports.h"

namespace tresk::support {
namespace {

std::string_view TypeName(const LogEntry& entry) {
  switch (entry.severity) {
    case LogSeverity::Error:
      return entry.error ? "Exception" : "Error";
    case LogSeverity::Warning:
      return "Warning";
    default:
      return "Log";
  }
}

}  // namespace

struct CrashlyticsManager::Handler {
  void operator()(const LogEntry& entry) const {
    // Entries come from any thread; the reporter belongs to the main one.
    if (link->forwards) Clock::Post(kNoOwner, [line = LogLine(entry)] { sdk::CrashLog(line); });
    if (link->next) link->next(entry);
  }

  std::shared_ptr<Link> link;
};

std::string CrashlyticsManager::LogLine(const LogEntry& entry) {
  return Format("{0}: {1}", TypeName(entry), entry.message);
}

void CrashlyticsManager::Awake() {
  // The device id signs the player in, so the reports carry the digest that analytics uses.
  sdk::SetCrashCustomKey("Device Id", analytics::ReportedDeviceId());
  ServiceLocator::AppInitializer()->OpenAppDone.Subscribe(this, &CrashlyticsManager::SetUserInfo);
  link_->next = SetLogHandler(Handler{link_});
}

void CrashlyticsManager::Destroy() {
  if (!std::exchange(link_->forwards, false)) return;
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(this, &CrashlyticsManager::SetUserInfo);
  }
  // Put the handler before back only if no other has come in since.
  const LogHandler current = SetLogHandler(link_->next);
  const auto* handler = current.target<Handler>();
  if (!handler || handler->link != link_) SetLogHandler(current);
}

void CrashlyticsManager::SetUserInfo() {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  sdk::SetCrashUserId(user->UserId);
  sdk::SetCrashCustomKey("UserName", user->DisplayName());
}

}  // namespace tresk::support

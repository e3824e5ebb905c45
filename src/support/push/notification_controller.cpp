/*
 * Answers questions about the manager's current payload and sends the device token to the cloud
 * when it has changed. The constructor starts the token's work in the background and relays the
 * manager's arrivals through `notificationReceived`. Link values go through one "a=1&b=2" parser,
 * while the other fields are read straight from the payload. `GetLinkData` must have seen a
 * payload before `GetInfo` gives anything.
 */
#include "support/push/notification_controller.h"

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/push/cloud_messages.h"
#include "support/push/messaging_adapter.h"

namespace tresk::support {
namespace {

constexpr std::string_view kSentTokenKey = "KorvexTokenCloudMessages";
constexpr int kMillisecondsPerMinute = 60'000;

// Polled by `KeepTokenInStep`; a missing initializer counts as not ready, so the wait simply goes
// on.
bool CanSendToken() {
  const auto initializer = ServiceLocator::AppInitializer();
  return initializer && initializer->openAppWasDone && FirebaseMessagingAdapter::FirebaseReady();
}

}  // namespace

NotificationController::NotificationController(Handle<INotificationManager> notification)
    : notificationManager_(std::move(notification)) {
  // Not awaited: the constructor returns while registration is still under way, so the token may
  // be empty for some time after it.
  KeepTokenInStep().Forget();
  notificationManager_->OnNotificationReceived.Subscribe(
      this, [this](const NotificationEventArgs& args) { notificationReceived.Raise(args); });
}

Promise<> NotificationController::KeepTokenInStep() {
  co_await notificationManager_->RegisterPromise();
  ServiceLocator::Log()->Verbose("[NotificationController] Initialized TOKEN");
  const std::string token = notificationManager_->Token();
  // A token equal to the last one delivered needs no sending, and the routine ends before it waits
  // for open-app.
  if (SelectablePrefs::GetString(kSentTokenKey) == token) co_return;

  co_await ServiceLocator::PromiseTimer()->WaitUntil(this, [] { return CanSendToken(); });
  // Read after the wait, so that the id is that of the user who is current when the token is sent.
  const std::string userId = ServiceLocator::UserManager()->CurrentUser()->PlatformId();
  const auto sent =
      co_await Settled(Services::Get<IKorvexCloudMessages>()->SendToken(userId, token));
  // Stored only after a successful send. A failure leaves the old value, so the comparison above
  // differs again at the next start and the send is repeated.
  if (sent) co_return SelectablePrefs::SetString(kSentTokenKey, token);
  ServiceLocator::Log()->Warning("[NotificationController] The token waits for the next start: {0}",
                                 sent.Error().Message());
}

NotificationController::Value NotificationController::GetLinkParameter(std::string_view linkValue,
                                                                       std::string_view key) {
  for (const auto& parameter : Split(linkValue, '&')) {
    const auto parts = Split(parameter, '=', EmptyParts::Drop);
    // For "panelID=Shop&tab=2" and the key "tab" the second pair gives "2". A pair that doesn't
    // split into exactly two non-empty parts is passed over, such as "tab=" or "tab=a=b", and the
    // first match wins.
    if (parts.Count() == 2 && parts[0] == key) return parts[1];
  }
  return {};
}

const std::string& NotificationController::Link() {
  // Only the first call reads the payload; later ones return the kept value, even an empty one.
  if (!requestFinished_) RequestLink();
  return linkValue_;
}

void NotificationController::RequestLink() {
  linkValue_ = GetLinkData(notificationManager_->Notification);
  requestFinished_ = true;
}

std::string NotificationController::GetLinkData(const Optional<Payload>& notification) {
  if (!notification) return {};
  // Opens `GetInfo` for good, even when this payload has no panel id. `GetInfo` then reads the
  // manager's current payload, which need not be the one passed here.
  retrievedRemote_ = true;
  return GetLinkParameter(notification->GetOr(LinkKey), PanelKey).ValueOrDefault();
}

int NotificationController::GetTabData() const {
  // Goes to `GetRemoteInfo` directly, so it works before `GetLinkData` has run. A tab that is not
  // a number gives -1, like a missing one.
  const Value tab = GetLinkParameter(GetRemoteInfo(LinkKey).ValueOrDefault(), TabKey);
  return TryParseInt(tab.ValueOrDefault()).ValueOr(-1);
}

NotificationController::Value NotificationController::GetInfo(std::string_view key) const {
  return retrievedRemote_ ? GetRemoteInfo(key) : Value();
}

int NotificationController::Delay() const {
  const Value delay = GetInfo(NotificationKeys::ND_Delay);
  // The payload holds milliseconds and the division drops the remainder: "90000" gives 1 and
  // "59999" gives 0. An absent or unreadable value gives 0 too.
  return TryParseInt(delay.ValueOrDefault()).ValueOr(0) / kMillisecondsPerMinute;
}

NotificationController::Value NotificationController::GetRemoteInfo(std::string_view key) const {
  ServiceLocator::Log()->Verbose("GetRemoteInfo k: {0}", key);
  const auto& payload = notificationManager_->Notification;
  if (!payload || !payload->Contains(key)) return {};
  return payload->At(key);
}

}  // namespace tresk::support

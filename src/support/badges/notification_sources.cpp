/*
 * Sources that derive their count from something else: other sources, one channel of a multiple
 * source, or a user's currency balance. None of them stores a count; `GetNotificationCount` works
 * it out from the underlying objects at each call. Their handlers turn an upstream event into
 * `onNotificationUpdated`, which is what a badge listens to.
 */
#include "support/badges/notification_sources.h"

#include <algorithm>
#include <limits>
#include "cloud/i_user_manager.h"
#include "data/user/tresk_user.h"
#include "platform/base/log.h"

namespace tresk::support {

// Null entries count as nothing. An aggregate can itself be listed in another one, but a cycle
// among them would recurse without end.
int AggregateNotificationSourceMono::GetNotificationCount() {
  int sum = 0;
  for (const auto& source : sources) {
    if (source) sum += source->GetNotificationCount();
  }
  return sum;
}

void AggregateNotificationSourceMono::OnEnable() {
  for (const auto& source : sources) {
    if (source) {
      source->OnNotificationUpdated().Subscribe(
          this, &AggregateNotificationSourceMono::NotificationUpdated);
    }
  }
}

void AggregateNotificationSourceMono::OnDisable() {
  for (const auto& source : sources) {
    if (source) source->OnNotificationUpdated().Unsubscribe(*this);
  }
}

// The count that the event carries is one source's; the badge wants the total.
void AggregateNotificationSourceMono::NotificationUpdated(int) {
  // With sources at 2 and 3, a change of the second to 5 arrives as 5 and leaves as 7.
  onNotificationUpdated.Raise(GetNotificationCount());
}

int AggregateNotificationSourceSO::GetNotificationCount() {
  int sum = 0;
  for (const auto& source : sources) {
    if (source) sum += source->GetNotificationCount();
  }
  return sum;
}

void AggregateNotificationSourceSO::Enable() {
  for (const auto& source : sources) {
    if (source) {
      source->OnNotificationUpdated().Subscribe(
          this, &AggregateNotificationSourceSO::NotificationUpdated);
    }
  }
}

// `Inject` calls this before `Enable`, so a repeated injection does not leave two subscriptions.
// It therefore also runs when nothing has been subscribed yet.
void AggregateNotificationSourceSO::Disable() {
  for (const auto& source : sources) {
    if (source) source->OnNotificationUpdated().Unsubscribe(*this);
  }
}

void AggregateNotificationSourceSO::NotificationUpdated(int) {
  onNotificationUpdated.Raise(GetNotificationCount());
}

int MultipleNotificationSourceWrapper::GetNotificationCount() {
  if (!multipleNotificationSource || type.empty()) return 0;
  return multipleNotificationSource->GetNotificationCount(type);
}

void MultipleNotificationSourceWrapper::Enable() {
  if (!multipleNotificationSource) return;
  multipleNotificationSource->OnNotificationUpdated().Subscribe(
      this, &MultipleNotificationSourceWrapper::OnNotificationChannelUpdated);
}

void MultipleNotificationSourceWrapper::Disable() {
  if (multipleNotificationSource)
    multipleNotificationSource->OnNotificationUpdated().Unsubscribe(*this);
}

void MultipleNotificationSourceWrapper::OnNotificationChannelUpdated(std::string channel,
                                                                     int value) {
  // The source reports all its channels through one event, so the others are filtered out here.
  // The value is passed on as it came, without asking the source again.
  if (channel != type) return;
  LogDebug("Update notification count with value {0}", value);
  onNotificationUpdated.Raise(value);
}

void VirtualGoodQuantityNotificationSource::Init(Handle<cloud::IUserManager> manager) {
  // Must run while `userManager` is still the old one, or that manager would keep this
  // subscription.
  Disable();
  userManager = std::move(manager);
  if (userManager) {
    userManager->OnUserChanged.Subscribe(this,
                                         &VirtualGoodQuantityNotificationSource::OnUserChanged);
  }
}

int VirtualGoodQuantityNotificationSource::GetNotificationCount() {
  if (!userManager) return 0;
  const auto user = userManager->CurrentUser();
  if (!user) return 0;
  // The balance is clamped before the cast, so one too large for an int stays at the maximum: with
  // a 32-bit int, 3000000000 gives 2147483647.
  return static_cast<int>(std::clamp<int64_t>(user->GetUserCurrency(shortCode).value,
                                              std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

void VirtualGoodQuantityNotificationSource::Disable() {
  // The manager is kept, so the balance can still be read after this.
  if (userManager) userManager->OnUserChanged.Unsubscribe(*this);
}

void VirtualGoodQuantityNotificationSource::OnUserChanged(const data::UserChangedEventArgs&) {
  // The event's arguments are not used: the balance is read anew, and listeners are told even if
  // this currency did not change.
  onNotificationUpdated.Raise(GetNotificationCount());
}

}  // namespace tresk::support

/*
 * Rebuilds the device's reminders from three lists whenever the app pauses or quits or the
 * device's clock is set. Each rebuild saves the persistent list, clears what the device holds, and
 * then schedules one general reminder per campaign and all the extra ones that pass the checks in
 * `Schedule`. The general and persistent lists are filled at open-app; until then the persistent
 * entries come from storage. The extra lists and the clock event are static, so they are shared by
 * all schedulers and outlast each of them.
 */
#include "support/reminders/local_notifications_scheduler.h"

#include <cmath>
#include <utility>

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/foundation_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/base/static.h"
#include "platform/base/text.h"
#include "platform/engine/scene/container.h"
#include "platform/engine/services/localization.h"
#include "support/push/notification_manager.h"

namespace tresk::support {
namespace {

// Held in memory only, unlike the persistent list below, which is also written to the preferences.
const Static<List<Ref<LocalNotificationConfig>>> extraList;
const Static<List<Ref<LocalNotificationConfig>>> extraPersistentList;
const Static<Event<>> clockSet;

bool TracedForAnr() {
  const auto config = Services::GetIfRegistered<IFoundationConfig>();
  return config && config->LogsForAnrCheckEnabled();
}

/// "ANNA maria" gives "Anna, "; a placeholder name gives nothing.
std::string Greeting(const std::string& name) {
  // A name without a space is taken whole, and one that begins with a space gives an empty word
  // and so no greeting.
  const std::string first = name.substr(0, name.find(' '));
  // Tested before the change of case, so the prefixes match only as spelled here. The whole word
  // need not match: "Player123" is dropped as well.
  if (first.empty() || first.starts_with("Player") || first.starts_with("$GUEST$")) return {};
  const std::string lower = ToLower(first + ", ");
  // In UTF-8 a continuation byte has 10 as its top bits. For "élodie" the second byte is one, so
  // `head` ends at 2 and the whole "é" is put in upper case rather than half of it.
  std::size_t head = 1;  // the bytes of the first character
  while (head < lower.size() && (static_cast<unsigned char>(lower[head]) & 0xC0) == 0x80) ++head;
  return ToUpper(lower.substr(0, head)) + lower.substr(head);
}

}  // namespace

List<Ref<LocalNotificationConfig>>& LocalNotificationsScheduler::extra() { return *extraList; }

Event<>& LocalNotificationsScheduler::ClockSet() { return *clockSet; }

List<Ref<LocalNotificationConfig>>& LocalNotificationsScheduler::extraPersistent() {
  return *extraPersistentList;
}

void LocalNotificationsScheduler::Inject(Container& container) {
  // The manager may be absent; `ScheduleLocalNotifications` then does nothing.
  notificationManager = container.TryResolve<INotificationManager>();
}

void LocalNotificationsScheduler::Awake() {
  userLoader = ServiceLocator::UserManager();
  gsInitializer = ServiceLocator::AppInitializer();
  if (gsInitializer) {
    gsInitializer->OpenAppDone.Subscribe(this, &LocalNotificationsScheduler::OnOpenAppDone);
  }
}

void LocalNotificationsScheduler::OnDestroy() {
  if (gsInitializer) gsInitializer->OpenAppDone.Unsubscribe(*this);
}

void LocalNotificationsScheduler::OnOpenAppDone() {
  const auto remote = data::RemoteConfig()->SyncLocalNotificationsConfigs();
  // An empty remote list leaves the present one in place instead of removing every general
  // reminder.
  if (!remote.IsEmpty()) notifications = remote;
  // Replaces whatever the list held, so features should add persistent entries only after
  // open-app. The flag below follows the read, since it lets `StoreExtraPersistent` overwrite the
  // stored text.
  extraPersistent() = ReadStored();
  extraPersistentLoaded_ = true;
  LogDebug(
      "[LocalNotificationsScheduler] Notifications from MainConfig: {0} extra: {1} "
      "extraPersistent: {2}",
      notifications.Count(), extra().Count(), extraPersistent().Count());
}

void LocalNotificationsScheduler::OnApplicationPause(bool paused) {
  // Only going to the background matters; a resume leaves the device's reminders as they are.
  if (!paused) return;
  const bool traced = TracedForAnr();
  if (traced) LogError("LocalNotificationsScheduler OnApplicationPause(true) started");
  ScheduleLocalNotifications();
  if (traced) LogError("LocalNotificationsScheduler OnApplicationPause(true) ended");
}

void LocalNotificationsScheduler::OnApplicationQuit() {
  const bool traced = TracedForAnr();
  if (traced) LogError("LocalNotificationsScheduler OnApplicationQuit started");
  ScheduleLocalNotifications();
  if (traced) LogError("LocalNotificationsScheduler OnApplicationQuit ended");
}

// A clock set on past a reminder's moment would have the device show it now, hours late and with
// its words out of date (a day left, with hours left), and one set back would leave it far off:
// the device gets the reminders of the new time at once rather than at the next pause. A device
// that sleeps moves its date and the real time together, and its reminders fall due as they come.
void LocalNotificationsScheduler::Update() {
  const DateTime date = DateTime::UtcNow();
  const double real = Clock::RealTime();
  // Both readings are replaced before any return, so one jump is noticed once and not at each
  // later frame.
  const auto last = std::exchange(lastDate_, date);
  const double passed = real - std::exchange(lastRealTime_, real);
  // The first frame has nothing to compare with. Later, a date that moves 3600 s while the real
  // time moves 0.02 s differs by about 3600 s, and a clock set back counts alike through `abs`.
  if (!last || std::abs((date - *last).TotalSeconds() - passed) <= kClockSetSeconds) return;
  LogInfo("[LocalNotificationsScheduler] The device's clock was set from {0} to {1}",
          last->ToString("O"), date.ToString("O"));
  // Raised before the rebuild, so that a handler that runs at once can renew its entries in time
  // to be scheduled.
  ClockSet().Raise();
  ScheduleLocalNotifications();
}

void LocalNotificationsScheduler::ScheduleLocalNotifications() {
  if (!notificationManager) return;
  const int payloadKeys =
      notificationManager->Notification ? notificationManager->Notification->Count() : 0;
  LogDebug(
      "[LocalNotificationsScheduler] Manager count: {0} notifications count: {1} extra count "
      "{2} extra persistent {3}",
      payloadKeys, notifications.Count(), extra().Count(), extraPersistent().Count());
  // Comes before the setting is checked, so that persistent entries are saved even while reminders
  // are turned off.
  StoreExtraPersistent();
  notificationManager->ClearLocalNotifications();
  // With the setting off the device has already been cleared, and nothing is put back.
  if (!notificationsSetting_.Value()) return;

  List<std::string> campaigns;
  for (const auto& entry : notifications) {
    // Gathers each campaign once, in order of first appearance. Entries with an empty campaign
    // form one group too, so only one of them is drawn.
    if (!campaigns.Contains(entry->campaign)) campaigns.Add(entry->campaign);
  }
  for (const auto& campaign : campaigns) {
    try {
      const auto group = notifications.Where(
          [&](const Ref<LocalNotificationConfig>& each) { return each->campaign == campaign; });
      // The group holds at least the entry its campaign came from, so the draw has something to
      // pick: three entries give an index from 0 to 2. If the drawn one fails the checks in
      // `Schedule`, no other takes its place this time.
      Schedule(*group[Random::Shared().Next(group.Count())]);
    } catch (...) {
      LogException(ErrorPtr::Current());
    }
  }
  // The extra entries take no turns: each is offered to `Schedule`, whatever its campaign.
  for (const auto& entry : extra()) Schedule(*entry);
  // Until open-app has read the stored list, the stored one is what the device must keep.
  for (const auto& entry : extraPersistentLoaded_ ? extraPersistent() : ReadStored()) {
    LogDebug("[LocalNotificationsScheduler] Schedule persistent notification with id: {0}",
             entry->notificationID);
    Schedule(*entry);
  }
}

void LocalNotificationsScheduler::StoreExtraPersistent() {
  // Before open-app the list in memory is not the stored one, and would wipe it.
  if (!extraPersistentLoaded_) return;
  SelectablePrefs::DeleteKey(std::string(extraPersistentKey));
  ExtraPersistentNotifications kept;
  const DateTime now = TrustedLocalNow();
  for (const auto& entry : extraPersistent()) {
    LogDebug(
        "[LocalNotificationsScheduler] Persistent notification {1} Serialized: {0} for time {2}",
        entry->ToJson(), entry->notificationID, entry->scheduledTime);
    // Leaves expired entries out of the stored text, but not out of the list in memory, where
    // `Schedule` passes over them. An entry with only `delayHours` has no time to compare and
    // isn't stored either.
    if (!entry->IsActive(now)) continue;
    LogDebug("[LocalNotificationsScheduler] Stored because active with key {0}",
             entry->notificationID);
    kept.notifications.Add(entry);
  }
  const std::string serialized = ToJson(kept);
  LogDebug("[LocalNotificationsScheduler] Serialized to {0}", serialized);
  SelectablePrefs::SetString(std::string(extraPersistentKey), serialized);
}

List<Ref<LocalNotificationConfig>> LocalNotificationsScheduler::ReadStored() {
  try {
    // A missing key reads as "{}", an object without entries. Text that can't be read is logged
    // and gives an empty list, so open-app and scheduling carry on.
    return FromJson<ExtraPersistentNotifications>(
               SelectablePrefs::GetString(std::string(extraPersistentKey), "{}"))
        .notifications;
  } catch (...) {
    LogException(ErrorPtr::Current());
    return {};
  }
}

// Checks one entry and passes it to the manager. Whatever is thrown, from the formatting to the
// platform call, is logged here, so one bad entry doesn't cost the others their place.
void LocalNotificationsScheduler::Schedule(const LocalNotificationConfig& entry) {
  try {
    NotificationData data{.Title = FormatNotificationString(entry.title),
                          .Message = FormatNotificationString(entry.message),
                          .Data = entry.data,
                          .NotificationID = entry.notificationID,
                          .Campaign = entry.campaign,
                          .Type = NotificationData::ParseType(entry.type)};
    // Also the case when no user is loaded, since `FormatNotificationString` then returns an empty
    // text.
    if (data.Title.empty() || data.Message.empty()) return;
    if (entry.delayHours <= 0 && entry.scheduledTime.empty()) return;
    const DateTime now = TrustedLocalNow();
    DateTime when = now.AddHours(entry.delayHours);
    // A set `scheduledTime` wins over `delayHours`. With a delay of 24 and no time the reminder
    // falls a day from now; with both, the delay is ignored.
    if (!entry.scheduledTime.empty()) {
      const auto scheduled = entry.ScheduledTime();
      // Thrown for the handler below, which logs it: an unreadable time skips the entry instead of
      // falling back to the delay.
      if (!scheduled) throw FormatError("Not a date and time: " + entry.scheduledTime);
      when = *scheduled;
    }
    // A moment that is past or exactly now is dropped, since a reminder must lie ahead.
    if (when <= now) return;
    notificationManager->ScheduleLocalNotifications(data, when);
    LogDebug("[LocalNotificationsScheduler] notification {0} scheduled {1} at {2}",
             entry.notificationID, data.ToString(), when.ToString("O"));
  } catch (...) {
    LogException(ErrorPtr::Current());
  }
}

std::string LocalNotificationsScheduler::FormatNotificationString(const std::string& key) const {
  if (key.empty() || !userLoader) return {};
  const auto user = userLoader->CurrentUser();
  if (!user) return {};
  // The key doubles as the fallback, so a configuration may hold either a localization key or the
  // text itself. "{0}come back!" for "ANNA maria" becomes "Anna, come back!", and for a
  // placeholder name "come back!".
  const std::string text = Localization::TextOr(key, key);
  return Format(text, Greeting(user->DisplayName()));
}

}  // namespace tresk::support

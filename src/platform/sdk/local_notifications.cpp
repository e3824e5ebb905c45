#include "platform/sdk/local_notifications.h"

#include "platform/base/archive.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/static.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/preferences.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/messaging.h"
#include "platform/sdk/stand_in.h"

namespace tresk::sdk {
namespace {

constexpr std::string_view kScheduledKey = "sdk.reminders.scheduled";
// The banner wears the game's paper and ink; this floor cannot reach the kit.
constexpr std::string_view kPaper = "ui/kit/popup";
constexpr Color kInk = Color::Hex(0x4a2a16);
constexpr double kBannerSeconds = 8;
/// A banner takes no tap in its first moment: a tap already on its way when it came belongs to
/// what lay under it, as the gift or the events of home's top row, and reaches that.
constexpr double kSettleSeconds = 0.7;

struct Stored {
  void Fields(Archive& field) { field("reminders", reminders); }

  List<LocalReminder> reminders;
};

void AddLabel(Node node, const std::string& text, float size) {
  auto& label = node.Add<Text>(text, size, kInk);
  label.SetRichText(false);
  label.SetBestFit(18);
  label.SetOverflow(TextOverflow::Ellipsis);
  label.SetAlignment(anchor::kLeft);
  label.raycastTarget = false;
}

/// A reminder that has fallen due, at the top of the screen. A tap, once it has settled, opens the
/// game where it leads.
class SystemNotification : public Component {
 public:
  LocalReminder reminder;

  void Start() override {
    StartRoutine(TakeTapsOnceSettled());
    StartRoutine(HideLater());
  }
  void OnDestroy() override;
  void Open() {
    Messaging().MessageReceived.Raise({.data = Payload()});
    Close();
  }
  void Close();

 private:
  OrderedMap<std::string, std::string> Payload() const {
    OrderedMap<std::string, std::string> data;
    data.Set("type", reminder.type);
    data.Set("link", reminder.data);
    data.Set("title", reminder.title);
    data.Set("alert", reminder.message);
    data.Set("notificationID", reminder.notificationId);
    data.Set("campaign", reminder.campaign);
    return data;
  }
  bool delivered_ = false;

  Routine TakeTapsOnceSettled() {
    GetNode().Get<Image>()->raycastTarget = false;
    co_await Delay(kSettleSeconds);
    GetNode().Get<Image>()->raycastTarget = true;
  }
  Routine HideLater() {
    co_await Delay(kBannerSeconds);
    Close();
  }
};

class LocalReminders;
LocalReminders& Reminders();

Node ShowBanner(const LocalReminder& reminder) {
  const BuildScope scope;
  const Node root = Scenes::Persistent()->Root().AddChild("SystemNotification");
  root.Add<Canvas>(Sorting{"Overlay", std::numeric_limits<int>::max() - 1});
  // Room for a title and two lines of the message below it, clear of the paper's rim.
  const Node sheet = root.AddChild("Banner").Place(anchor::kTop, {0, -24}, {680, 190});
  auto& banner = sheet.Add<SystemNotification>();
  banner.reminder = reminder;
  auto& button = sheet.Add<Button>();
  button.targetGraphic = sheet.Add<Image>(kPaper);
  button.onClick.Subscribe(banner, &SystemNotification::Open);
  AddLabel(sheet.AddChild("Title").DockTop(48, {.left = 40, .right = 40, .top = 24}),
           reminder.title, 32);
  AddLabel(sheet.AddChild("Message").Stretch({.left = 40, .right = 40, .top = 78, .bottom = 30}),
           reminder.message, 26);
  return root;
}

class LocalReminders final : public RefCounted, public ILocalNotifications {
 public:
  void EnableLogs(bool enabled) override { standIn_.Record(Format("EnableLogs {0}", enabled)); }

  void ScheduleNotification(std::string type, std::string data, std::string title,
                            std::string message, std::string notificationId, std::string campaign,
                            std::int64_t delayMilliseconds, int scheduleIndex, int displayIndex,
                            std::string channel) override {
    LocalReminder reminder{.type = std::move(type),
                           .data = std::move(data),
                           .title = std::move(title),
                           .message = std::move(message),
                           .notificationId = std::move(notificationId),
                           .campaign = std::move(campaign),
                           .channel = std::move(channel),
                           .scheduleIndex = scheduleIndex,
                           .displayIndex = displayIndex,
                           .due = DateTime::UtcNow() + TimeSpan::FromMilliseconds(
                                                           static_cast<double>(delayMilliseconds))};
    standIn_.Record("Schedule " + ToJson(reminder));
    auto stored = Load();
    stored.reminders.Add(std::move(reminder));
    Save(stored);
    Changed.Raise();
  }

  void ClearAll(List<int> scheduleIndexes) override {
    standIn_.Record("ClearAll");
    auto stored = Load();
    stored.reminders.RemoveAll(
        [&](const LocalReminder& each) { return scheduleIndexes.Contains(each.scheduleIndex); });
    Save(stored);
  }

  List<LocalReminder> Scheduled() override {
    return Load().reminders.OrderBy([](const LocalReminder& each) { return each.due.Ticks(); });
  }

  /// Shows what has fallen due, one banner at a time, the soonest first: several that fell due
  /// while the game was away follow one another rather than lie on top of each other. A reminder is
  /// kept until its banner has gone, so that one which a restart of the game's screens took away
  /// shows again.
  void ShowDue() {
    if (!shown_.IsEmpty()) return;
    const DateTime now = DateTime::UtcNow();
    for (const auto& reminder : Scheduled()) {
      if (reminder.due > now) continue;
      shown_.Add(Key(reminder));
      banner_ = ShowBanner(reminder);
      return;
    }
  }

  /// Whether a banner is up.
  bool Showing() const { return static_cast<bool>(banner_) && !shown_.IsEmpty(); }

  /// Takes the banner away undelivered, so that its reminder shows again later.
  void Withdraw() {
    if (!banner_) return;
    banner_.SetActive(false);
    banner_.DestroyNow();
    banner_ = {};
  }

  /// Whether a reminder has fallen due and has no banner yet.
  bool AnyWaiting() {
    const DateTime now = DateTime::UtcNow();
    return Load().reminders.Any([&](const LocalReminder& reminder) {
      return reminder.due <= now && !shown_.Contains(Key(reminder));
    });
  }

  bool Covered() const { return covered_ && covered_(); }
  bool Holds() const { return static_cast<bool>(covered_); }
  void HoldWhile(std::function<bool()> covered) { covered_ = std::move(covered); }

  /// Its banner has been tapped or has gone by.
  void Delivered(const LocalReminder& reminder) {
    shown_.Remove(Key(reminder));
    auto stored = Load();
    stored.reminders.RemoveAll(
        [&](const LocalReminder& each) { return Key(each) == Key(reminder); });
    Save(stored);
  }

  /// Banners that went with the screens they were on.
  void Forget(const LocalReminder& reminder) { shown_.Remove(Key(reminder)); }

  Event<> Changed;

 private:
  static Stored Load() {
    try {
      return FromJson<Stored>(Preferences::GetString(kScheduledKey, "{}"));
    } catch (const Error& error) {
      LogWarning("The device's reminders could not be read: {0}", error.what());
      return {};
    }
  }
  static void Save(const Stored& stored) { Preferences::SetString(kScheduledKey, ToJson(stored)); }

  static std::string Key(const LocalReminder& reminder) {
    return Format("{0}/{1}/{2}", reminder.scheduleIndex, reminder.notificationId,
                  reminder.due.Ticks());
  }

  StandIn standIn_{"reminders"};
  List<std::string> shown_;
  Node banner_;
  std::function<bool()> covered_;
};

LocalReminders& Reminders() { return Singleton<LocalReminders>(); }

void SystemNotification::Close() {
  if (std::exchange(delivered_, true)) return;
  Reminders().Delivered(reminder);
  const Node banner = GetNode().Parent();
  banner.SetActive(false);
  banner.Destroy();
}

void SystemNotification::OnDestroy() {
  if (!delivered_) Reminders().Forget(reminder);
}

}  // namespace

void LocalReminder::Fields(Archive& field) {
  field("type", type);
  field("data", data);
  field("title", title);
  field("message", message);
  field("notificationId", notificationId);
  field("campaign", campaign);
  field("channel", channel);
  field("scheduleIndex", scheduleIndex);
  field("displayIndex", displayIndex);
  field("due", due);
}

ILocalNotifications& LocalNotifications() { return Reminders(); }

void HoldRemindersWhile(std::function<bool()> covered) {
  Reminders().HoldWhile(std::move(covered));
}

void ReminderTray::OnEnable() {
  Reminders().Changed.Subscribe(this, &ReminderTray::Watch);
  Watch();
}

void ReminderTray::OnDisable() { Reminders().Changed.Unsubscribe(*this); }

void ReminderTray::OnApplicationPause(bool paused) {
  if (!paused) Watch();
}

void ReminderTray::Watch() {
  watching_.Stop();
  watching_ = StartRoutine(WatchWhilePending());
}

// Coarsely, and only while something is to come: the device's date may also jump. A reminder
// that has fallen due while the screen is covered, as by the popups that home opens on the way
// in, is looked at more often, and shows once the screen has stayed clear for a moment. A banner
// that is up when the screen is covered, as by a popup that opens under it, goes, and its reminder
// waits again.
Routine ReminderTray::WatchWhilePending() {
  double clearFor = 0;
  while (!Reminders().Scheduled().IsEmpty()) {
    if (!Reminders().Holds()) {
      Reminders().ShowDue();
      co_await Delay(kWatchSeconds);
      continue;
    }
    if (Reminders().Showing()) {
      if (Reminders().Covered()) Reminders().Withdraw();
      clearFor = 0;
    } else if (Reminders().AnyWaiting()) {
      clearFor = Reminders().Covered() ? 0 : clearFor + kHeldSeconds;
      if (clearFor >= kClearSeconds) Reminders().ShowDue();
    } else {
      clearFor = 0;
      co_await Delay(kWatchSeconds);
      continue;
    }
    co_await Delay(kHeldSeconds);
  }
}

}  // namespace tresk::sdk

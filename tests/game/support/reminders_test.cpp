/*
 * Tells the reminders scheduler that the app is paused, then reads what the device has scheduled
 * and what was stored in the preferences. A pass draws on three lists: the configured
 * notifications, the extra ones, and the persistent ones, which carry a moment of their own and
 * are the ones stored. The last two are reached through the class, not through a scheduler object.
 * Further cases cover the greeting in a title, a pass before sign-in, and moments that must hold
 * across time zones, clock jumps and languages.
 */
#include <cstdlib>
#include <ctime>

#include "foundation/preferences/selectable_prefs.h"
#include "navigation/install.h"
#include "platform/base/clock.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/services/localization.h"
#include "platform/sdk/local_notifications.h"
#include "support/game/signed_in_test.h"
#include "support/install.h"
#include "support/reminders/local_notifications_scheduler.h"
#include "ui/install.h"

namespace tresk::support {
namespace {

Ref<LocalNotificationConfig> Reminder(std::string id, std::string campaign, double hours,
                                      std::string title = "Come back") {
  auto entry = MakeRef<LocalNotificationConfig>();
  entry->notificationID = std::move(id);
  entry->campaign = std::move(campaign);
  entry->title = std::move(title);
  entry->message = "The table is waiting";
  entry->data = "panelID=ChooseTablePanel";
  entry->type = "OPEN_APP";
  entry->delayHours = hours;
  return entry;
}

// The delay stays at zero, so the entry's moment comes from SetScheduledTime alone.
Ref<LocalNotificationConfig> At(std::string id, DateTime when) {
  auto entry = Reminder(std::move(id), "food_truck", 0);
  entry->SetScheduledTime(when);
  return entry;
}

class Reminders : public SignedInTest {
 protected:
  // Gives a reference to an object that the container keeps. Some cases fill the lists through one
  // call and pause through another, so they need the same scheduler each time.
  static LocalNotificationsScheduler& Scheduler() {
    return *Scenes::Persistent()->GetContainer().Resolve<LocalNotificationsScheduler>();
  }
  // Each id is followed by a space, the last one too, so expected texts end in a space and an
  // empty string means that nothing is scheduled.
  static std::string Scheduled() {
    std::string ids;
    for (const auto& each : sdk::LocalNotifications().Scheduled()) ids += each.notificationId + " ";
    return ids;
  }
  static std::string Stored() {
    return SelectablePrefs::GetString(LocalNotificationsScheduler::extraPersistentKey);
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Reminders);

TEST_P(Reminders, APassDrawsOneOfEachCampaignAndKeepsOnlyWhatIsToCome) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  auto& scheduler = Scheduler();
  EXPECT_EQ(scheduler.notifications.Count(), 6) << "the shipped configuration's";
  // Three entries share campaign A and two share B, so a pass takes one of each. `never` has a
  // delay of zero hours and is left out, though it is alone in its campaign.
  scheduler.notifications = {Reminder("a1", "A", 1), Reminder("a2", "A", 1),
                             Reminder("a3", "A", 1), Reminder("b1", "B", 2),
                             Reminder("b2", "B", 2), Reminder("never", "C", 0)};
  LocalNotificationsScheduler::extra() = {Reminder("event", "special_event", 3)};
  const DateTime now = DateTime::Now();
  // One moment is four hours ahead and one an hour past: the past one must be missing from the
  // device and from the stored list alike.
  LocalNotificationsScheduler::extraPersistent() = {At("truck", now.AddHours(4)),
                                                    At("gone", now.AddHours(-1))};

  scheduler.OnApplicationPause(true);
  const std::string first = Scheduled();
  EXPECT_THAT(first, testing::MatchesRegex("a[123] b[12] event truck "));
  EXPECT_THAT(Stored(), testing::HasSubstr("truck"));
  EXPECT_THAT(Stored(), testing::Not(testing::HasSubstr("gone")));

  // Matched against the pattern again, not against `first`, because a new pass may draw another of
  // a campaign's entries. Had the old ones stayed, the ids would appear twice.
  scheduler.OnApplicationPause(true);
  EXPECT_THAT(Scheduled(), testing::MatchesRegex("a[123] b[12] event truck "))
      << "a second pass replaces the first";

  // Switching the setting off must also clear what the pass before had scheduled, not just add
  // nothing new.
  BetterPersistentBool("SettingNotifications", true).SetValue(false);
  scheduler.OnApplicationPause(true);
  EXPECT_EQ(Scheduled(), "");
  EXPECT_THAT(Stored(), testing::HasSubstr("truck")) << "the list is stored all the same";
}

TEST_P(Reminders, AGreetingIsTheFirstNameAndNoneForAPlaceholder) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  auto& scheduler = Scheduler();
  // The greeting brings its own comma and space, so the title has none after `{0}`. "ANNA maria"
  // becomes "Anna, " while "Player 42" leaves nothing, not even a stray separator.
  scheduler.notifications = {Reminder("hi", "A", 1, "{0}the table is set")};
  for (const auto& [name, title] :
       {std::pair{"ANNA maria", "Anna, the table is set"}, {"Player 42", "the table is set"}}) {
    Me()->SetDisplayName(name);
    scheduler.OnApplicationPause(true);
    const auto scheduled = sdk::LocalNotifications().Scheduled();
    ASSERT_EQ(scheduled.Count(), 1) << name;
    EXPECT_EQ(scheduled[0].title, title);
  }
}

TEST_P(Reminders, BeforeOpenAppTheStoredListIsNeitherWipedNorForgotten) {
  StartSignedOut({navigation::Install, ui::Install, Install});
  const DateTime later = DateTime::Now().AddHours(5);
  ExtraPersistentNotifications stored{{At("truck", later)}};
  // Writes the list as an earlier run would have left it, while the list in memory holds a
  // different entry. A pass that stored the one in memory now would replace `truck` with `early`.
  SelectablePrefs::SetString(LocalNotificationsScheduler::extraPersistentKey, ToJson(stored));
  LocalNotificationsScheduler::extraPersistent() = {At("early", later)};

  Scheduler().OnApplicationPause(true);
  EXPECT_THAT(Stored(), testing::HasSubstr("truck"));
  EXPECT_THAT(Scheduled(), testing::HasSubstr("truck"));
}

// A feature gives its reminder's moment in UTC or in local time alike: the device shows it at that
// moment in every zone, also once the clock has jumped, where one given in UTC came as many hours
// late as the zone lies west of Greenwich (early, east of it).
TEST_P(Reminders, AReminderComesAtItsMomentInEveryZoneAndAfterAJump) {
  StartSignedIn({navigation::Install, ui::Install, Install});
  // Copied into a string, since setenv may overwrite what getenv points to. Without TZ, the
  // fallback names the system's own zone file.
  const std::string zoneBefore = getenv("TZ") ? getenv("TZ") : ":/etc/localtime";
  // Restores the zone even when an ASSERT leaves the test early, so that later tests do not run in
  // a foreign one.
  const ScopeGuard restore([&] {
    setenv("TZ", zoneBefore.c_str(), 1);
    tzset();
  });
  // With nothing scheduled this gives a default date, which fails the comparison instead of
  // indexing an empty list.
  const auto due = [] {
    const auto scheduled = sdk::LocalNotifications().Scheduled();
    return scheduled.IsEmpty() ? DateTime() : scheduled[0].due;
  };
  // In this notation the offset counts westward: EST5 lies five hours west of Greenwich, CET-1 one
  // hour east. A mistaken conversion would show as late in one and early in the other.
  for (const char* zone : {"EST5EDT,M3.2.0,M11.1.0", "CET-1CEST,M3.5.0,M10.5.0/3"}) {
    setenv("TZ", zone, 1);
    tzset();
    // Thirty hours leave the moment twenty hours ahead after the ten-hour jump below, so the
    // second pass still has it to schedule.
    const DateTime moment = DateTime::UtcNow().AddHours(30);
    Scheduler().notifications = {};
    LocalNotificationsScheduler::extra() = {};
    LocalNotificationsScheduler::extraPersistent() = {At("utc", moment),
                                                      At("local", moment.ToLocalTime())};
    Scheduler().OnApplicationPause(true);
    ASSERT_EQ(Scheduled(), "utc local ") << zone;
    for (const auto& each : sdk::LocalNotifications().Scheduled()) {
      EXPECT_LT((each.due - moment).Duration(), TimeSpan::FromSeconds(1))
          << zone << ", " << each.notificationId << " due " << each.due.ToString("O");
    }
    Clock::Jump(TimeSpan::FromHours(10));
    Scheduler().OnApplicationPause(true);
    EXPECT_LT((due() - moment).Duration(), TimeSpan::FromSeconds(1))
        << zone << ", after the jump: " << due().ToString("O");
  }
}

TEST_P(Reminders, AScheduledTimeReadsTheSameInEveryLanguageAndTheOlderForm) {
  StartSignedOut({});
  // Day and month are both below 13, so a reader that swapped them would give 3 April instead of 4
  // March, and not merely fail.
  const DateTime when(2027, 3, 4, 15, 30, 0);
  auto entry = At("truck", when);
  EXPECT_EQ(entry->ScheduledTime().ValueOr(DateTime()), when);
  Localization::SetLanguage("it");
  EXPECT_EQ(entry->ScheduledTime().ValueOr(DateTime()), when);
  // The older form is the text of the current language, Italian here, and has to be read as such.
  entry->scheduledTime = when.ToString("G", Culture::Current());
  EXPECT_EQ(entry->ScheduledTime().ValueOr(DateTime()), when) << entry->scheduledTime;
  EXPECT_TRUE(entry->IsActive(when.AddMinutes(-1)));
  // Text that is no date makes the entry inactive; it does not throw.
  entry->scheduledTime = "soon";
  EXPECT_FALSE(entry->IsActive(when));
}

}  // namespace
}  // namespace tresk::support

/*
 * Runs the reminder tray on a clock that the tests move by hand. A test schedules a reminder with
 * a delay, jumps the clock past it and steps a few seconds until the tray shows its banner in the
 * persistent scene. A reminder leaves the schedule when its banner is tapped or has had its time,
 * but stays there while a popup covers it.
 */
#include "platform/sdk/local_notifications.h"

#include "platform/base/clock.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/text/text.h"
#include "platform/sdk/messaging.h"
#include "support/engine/canvas_test.h"
#include "support/engine/engine_test.h"

namespace tresk::sdk {
namespace {

class Reminders : public EngineTest {
 protected:
  // The delay goes out in milliseconds: 24 hours become 86,400,000. The cast comes after the
  // multiplication, so that a fraction of an hour is not lost.
  void Schedule(const std::string& id, double hours, int index = 700) {
    LocalNotifications().ScheduleNotification("OPEN_APP", "panelID=Store", "Title " + id, "Text",
                                              id, "comeback", static_cast<int64_t>(hours * 3.6e6),
                                              index, 700, {});
  }
  Node Banner() { return Scenes::Persistent()->Root().Find("SystemNotification/Banner"); }
};

TEST_F(Reminders, ADueReminderShowsAndItsTapArrivesAsAPush) {
  Spawn<ReminderTray>();
  Schedule("late", 48);
  Schedule("soon", 24, 701);
  // The list is ordered by due time and not by the order of the calls: "late" was scheduled first
  // and comes second.
  EXPECT_EQ(LocalNotifications().Scheduled().Select(&LocalReminder::notificationId),
            (List<std::string>{"soon", "late"}));
  StepSeconds(1);
  EXPECT_FALSE(Banner());

  // Past the 24 hours of "soon" but short of the 48 of "late", so one banner is due and one
  // reminder remains after the tap.
  Clock::Jump(TimeSpan::FromHours(25));
  StepSeconds(6);
  ASSERT_TRUE(Banner());
  List<std::string> links;
  Messaging().MessageReceived.Subscribe(
      this, [&](const PushMessage& message) { links.Add(message.data.GetOr("link")); });
  Banner().Get<Button>()->onClick.Raise();
  EXPECT_EQ(links, List<std::string>{"panelID=Store"});
  EXPECT_EQ(LocalNotifications().Scheduled().Count(), 1);

  LocalNotifications().ClearAll({700});
  EXPECT_TRUE(LocalNotifications().Scheduled().IsEmpty());
}

// A popup that opens while a banner is up takes the banner away, and its reminder shows again once
// the screen has been clear for a moment; a banner's full time is its own once shown.
TEST_F(Reminders, ABannerGivesWayToAPopupThatOpensUnderItAndComesBackAfter) {
  bool covered = false;
  HoldRemindersWhile([&] { return covered; });
  Spawn<ReminderTray>();
  Schedule("week", 1);
  Clock::Jump(TimeSpan::FromHours(2));
  StepSeconds(6);
  ASSERT_TRUE(Banner());
  covered = true;
  StepSeconds(0.5);
  EXPECT_FALSE(Banner()) << "not over the popup";
  // Longer than the 9 seconds that later see the banner off, so time spent covered does not use
  // the reminder up.
  StepSeconds(10);
  EXPECT_FALSE(Banner()) << "while the popup stays";
  EXPECT_EQ(LocalNotifications().Scheduled().Count(), 1) << "kept for later";
  covered = false;
  StepSeconds(1.5);
  ASSERT_TRUE(Banner());
  EXPECT_EQ(Banner().Find("Title").Get<Text>()->GetText(), "Title week");
  StepSeconds(9);
  EXPECT_FALSE(Banner());
  EXPECT_TRUE(LocalNotifications().Scheduled().IsEmpty()) << "delivered once it has gone by";
  // The held condition refers to a local variable, so it is replaced before the test returns.
  HoldRemindersWhile({});
}

// A reminder's text of two lines keeps its size and stays inside the banner's paper.
TEST_F(Reminders, ABannerHoldsTwoLinesOfItsMessageWhole) {
  Spawn<ReminderTray>();
  LocalNotifications().ScheduleNotification(
      "OPEN_APP", "", "Il tavolo è pronto!",
      "Dai un'occhiata al negozio: monete e gettoni per le prossime partite, e torna a giocare.",
      "two", "comeback", 1000, 700, 700, {});
  Clock::Jump(TimeSpan::FromHours(1));
  StepSeconds(6);
  ASSERT_TRUE(Banner());
  auto& message = *Banner().Find("Message").Get<Text>();
  EXPECT_EQ(message.LineCount(), 2);
  // Shrunken text could also fit in two lines; equal sizes rule that out.
  EXPECT_EQ(message.DrawnFontSize(), message.FontSize());
  EXPECT_FALSE(message.Overflows());
  Shot("reminder_banner");
}

}  // namespace
}  // namespace tresk::sdk

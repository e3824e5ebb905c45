/*
 * Tests calendar schedules at two levels. The Schedules tests build a Schedule from JSON and ask
 * it directly for its instances, with no server. The Calendars tests run a server with the weekly
 * schedule and move the shared Clock: Play opens an instance, the calendar's callback adds its id
 * to settled once it has ended, and the tests compare the ids. The last two tests use the same
 * fixture for quick notifications and bots.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/bots/server_bots.h"
#include "server/calendar/calendar.h"
#include "server/notifications/notifications.h"
#include "server/settlement/settlement.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

using calendar::Instance;
using calendar::Schedule;

/// Thursday noon to Monday noon, played from Friday to Monday, as the climb's event is.
constexpr char kWeekly[] = R"({"type": "schedule", "name": "weekly", "serverOnly": true,
    "content": {"eventType": "weekly", "idPrefix": "week", "customData": "weeklyRules",
      "anchor": "2024-01-01T00:00:00Z", "period": "7d",
      "visible": {"start": "3d12h", "end": "7d12h"}, "active": {"start": "4d", "end": "7d"}}})";

struct WeeklySchedule : Schedule {};

Schedule Weekly() { return FromJsonValue<Schedule>(Json::Parse(kWeekly)["content"]); }

// Offsets count from a period's start, a Monday: 2025-03-03 is 61 weeks after the anchor, so 3d12h
// is Thursday 6 March at noon and 4d is Friday 7 March, the date in the id. The visible window
// outlasts its period by twelve hours, so on Monday 10 March the lookup must still find the
// previous period's instance. Starts are inclusive, ends exclusive, and an empty id means no
// instance.
TEST(Schedules, FindTheirInstanceAtAnyMoment) {
  const struct {
    const char* moment;
    const char* visible;
    const char* active;
  } cases[] = {
      {"2025-03-06T11:59:00Z", "", ""},
      {"2025-03-06T12:00:00Z", "week_20250307", ""},
      {"2025-03-07T00:00:00Z", "week_20250307", "week_20250307"},
      {"2025-03-09T23:59:00Z", "week_20250307", "week_20250307"},
      {"2025-03-10T00:00:00Z", "week_20250307", ""},
      {"2025-03-10T12:00:00Z", "", ""},
      {"2023-12-29T01:00:00Z", "week_20231229", "week_20231229"},  // before the anchor
  };
  const Schedule schedule = Weekly();
  for (const auto& each : cases) {
    const auto moment = Utc(each.moment);
    EXPECT_EQ(schedule.VisibleAt(moment).ValueOrDefault().id, each.visible) << each.moment;
    EXPECT_EQ(schedule.ActiveAt(moment).ValueOrDefault().id, each.active) << each.moment;
  }
  const auto instance = schedule.VisibleAt(Utc("2025-03-08T00:00:00Z")).ValueOrDefault();
  EXPECT_EQ(instance.visible.start, Utc("2025-03-06T12:00:00Z"));
  EXPECT_EQ(instance.visible.end, Utc("2025-03-10T12:00:00Z"));
  EXPECT_EQ(instance.End(calendar::SettleAt::kLaterEnd), instance.visible.end);
  EXPECT_EQ(instance.End(calendar::SettleAt::kActiveEnd), instance.active.end);

  const auto upcoming = schedule.Upcoming(Utc("2025-03-10T12:00:00Z"), 2);
  ASSERT_EQ(upcoming.Count(), 2);
  EXPECT_EQ(upcoming[0].id, "week_20250314");
  EXPECT_EQ(upcoming[1].id, "week_20250321");
}

// A number needs a unit, except for a bare 0, and what cannot be read gives no offset rather than
// zero. ParseOffset itself takes no minus sign, though a monthly window may start at -5d.
TEST(Schedules, ReadOnlyOffsetsThatMakeSense) {
  const struct {
    const char* text;
    Optional<TimeSpan> offset;
  } cases[] = {{"3d12h", TimeSpan(3, 12, 0, 0)},
               {"28d", TimeSpan::FromDays(28)},
               {"90m", TimeSpan::FromMinutes(90)},
               {"0", TimeSpan::Zero()},
               {"", {}},
               {"3", {}},
               {"3x", {}},
               {"-1d", {}},
               {"d", {}},
               {"99999999d", {}}};
  for (const auto& each : cases)
    EXPECT_EQ(calendar::ParseOffset(each.text), each.offset) << each.text;

  // Varies a valid schedule whose visible start stays at 3d12h; an end of 12d makes the window
  // 8d12h long, over the 7d period.
  const auto with = [](const char* visibleEnd, const char* period) {
    Schedule schedule = Weekly();
    schedule.visible.end = visibleEnd;
    schedule.period = period;
    return schedule;
  };
  EXPECT_NO_THROW(Weekly().Validate());
  EXPECT_THROW(with("3d12h", "7d").Validate(), FormatError);   // ends at its start
  EXPECT_THROW(with("12d", "7d").Validate(), FormatError);     // longer than its period
  EXPECT_THROW(with("3d13h", "12h").Validate(), FormatError);  // a period under a day
  Schedule local = Weekly();
  local.anchor = local.anchor.WithKind(DateTimeKind::Unspecified);
  EXPECT_THROW(local.Validate(), FormatError);
}

/// The last weekend of each month, shown from the Monday before, as the championship is.
Schedule Monthly() {
  // Offsets here count from the last Saturday, at the anchor's time of day, and not from the first
  // of the month: 0 is that Saturday and 2d the Monday after it.
  return FromJsonValue<Schedule>(Json::Parse(R"({"eventType": "monthly", "idPrefix": "month",
      "anchor": "2024-01-01T00:00:00Z", "period": "month", "periodStart": "lastSaturday",
      "visible": {"start": "-5d", "end": "2d"}, "active": {"start": "0", "end": "2d"}})"));
}

// Each row holds an instance's Saturday and the Saturday of the one after it. For 2025-05-31 play
// runs into June, so a lookup late on 1 June has to go back to May's instance.
TEST(Schedules, PlayTheLastWeekendOfEveryMonth) {
  const struct {
    const char* saturday;
    const char* next;
    const char* why;
  } cases[] = {
      {"2024-02-24", "2024-03-30", "a leap February of 29 days"},
      {"2025-02-22", "2025-03-29", "a February of 28 days"},
      {"2025-04-26", "2025-05-31", "30 days"},
      {"2025-03-29", "2025-04-26", "31 days"},
      {"2025-05-31", "2025-06-28", "the last day a Saturday: its Sunday is in June"},
      {"2025-08-30", "2025-09-27", "the last day a Sunday"},
      {"2025-12-27", "2026-01-31", "the year's turn"},
      {"2020-02-29", "2020-03-28", "a leap February ending on a Saturday, before the anchor"},
  };
  const Schedule schedule = Monthly();
  ASSERT_NO_THROW(schedule.Validate());
  const auto idOf = [](const char* day) {
    std::string digits(day);
    std::erase(digits, '-');
    return "month_" + digits;
  };
  const auto minute = TimeSpan::FromMinutes(1);
  for (const auto& each : cases) {
    const DateTime saturday = Utc((std::string(each.saturday) + "T00:00:00Z").c_str());
    const std::string id = idOf(each.saturday);
    SCOPED_TRACE(each.why);
    const auto instance = schedule.ActiveAt(saturday).ValueOrDefault();
    EXPECT_EQ(instance.id, id);
    EXPECT_EQ(instance.visible.start, saturday - TimeSpan::FromDays(5)) << "the Monday before";
    EXPECT_EQ(instance.active.end, saturday + TimeSpan::FromDays(2)) << "the Monday after";
    EXPECT_EQ(instance.End(calendar::SettleAt::kLaterEnd), instance.active.end);
    EXPECT_EQ(schedule.ActiveAt(saturday + TimeSpan::FromDays(2) - minute).ValueOrDefault().id, id);
    EXPECT_FALSE(schedule.ActiveAt(saturday - minute));
    EXPECT_FALSE(schedule.ActiveAt(saturday + TimeSpan::FromDays(2)));
    EXPECT_EQ(schedule.VisibleAt(saturday - TimeSpan::FromDays(5)).ValueOrDefault().id, id);
    EXPECT_FALSE(schedule.VisibleAt(saturday - TimeSpan::FromDays(5) - minute));
    // In its last minute the running instance still heads the list; at its end, the next month's
    // takes its place.
    const auto upcoming = schedule.Upcoming(saturday + TimeSpan::FromDays(2) - minute, 2);
    ASSERT_EQ(upcoming.Count(), 2);
    EXPECT_EQ(upcoming[0].id, id);
    EXPECT_EQ(upcoming[1].id, idOf(each.next));
    EXPECT_EQ(schedule.Upcoming(saturday + TimeSpan::FromDays(2), 1)[0].id, idOf(each.next));
  }
  // Every period, on both sides of the anchor, starts on a Saturday of its month's last week.
  for (int64_t n = -30; n <= 30; ++n) {
    // If the day plus 7 passes the month's length, no later Saturday fits: for 22 February 2025,
    // 29 is more than 28. Last Saturdays lie four or five whole weeks apart: 29 March to 26 April
    // is 28 days, 26 April to 31 May is 35.
    const DateTime start = schedule.At(n).active.start;
    const DateTime next = schedule.At(n + 1).active.start;
    EXPECT_EQ(start.DayOfWeek(), DayOfWeek::Saturday) << n;
    EXPECT_GT(start.Day() + 7, DateTime::DaysInMonth(start.Year(), start.Month())) << n;
    EXPECT_THAT((next - start).Days(), testing::AnyOf(28, 35)) << n;
  }
  // 21:00 on that Saturday would be in play with a midnight start too, so the start itself is
  // compared.
  Schedule later = Monthly();
  later.anchor = Utc("2024-01-01T20:00:00Z");
  EXPECT_EQ(later.ActiveAt(Utc("2025-04-26T21:00:00Z")).ValueOrDefault().active.start,
            Utc("2025-04-26T20:00:00Z"))
      << "the anchor's time of day";
}

// The shortest gap between two last Saturdays, 28 days, bounds a monthly window. From -28d to 0 is
// 28 days and passes; from -5d to 24d is 29 and fails; from -29d to -1d is 28 long but opens too
// early.
TEST(Schedules, RefuseAMonthlyPeriodThatCannotRecur) {
  const struct {
    const char* period;
    const char* periodStart;
    const char* visibleStart;
    const char* visibleEnd;
    bool valid;
  } cases[] = {
      {"month", "lastSaturday", "-5d", "2d", true},
      {"month", "lastSunday", "-28d", "0", true},
      {"month", "", "-5d", "2d", false},            // no day to start on
      {"month", "lastFunday", "-5d", "2d", false},  // no such day
      {"month", "firstSaturday", "-5d", "2d", false},
      {"month", "lastSaturday", "-29d", "-1d", false},  // opens more than a period before
      {"month", "lastSaturday", "-5d", "24d", false},   // longer than the shortest month's period
      {"7d", "lastSaturday", "0", "2d", false},         // a start day only for months
      {"7d", "", "-1d", "2d", false},                   // a fixed period's window opens in it
      {"months", "lastSaturday", "-5d", "2d", false},
  };
  // The active window stays 0 to 2d in every row, also where the visible one ends at 0, so
  // Validate does not require play to be visible.
  for (const auto& each : cases) {
    Schedule schedule = Monthly();
    schedule.period = each.period;
    schedule.periodStart = each.periodStart;
    schedule.visible = {.start = each.visibleStart, .end = each.visibleEnd};
    if (each.valid) {
      EXPECT_NO_THROW(schedule.Validate()) << each.period << " " << each.visibleStart;
    } else {
      EXPECT_THROW(schedule.Validate(), FormatError) << each.period << " " << each.visibleStart;
    }
  }
}

/// A feature with a weekly schedule, whose instances the test opens for a player.
class Calendars : public ServerTest {
 public:
  // Runs before SetUp, so the config and the install hook are in place when the base fixture is
  // set up. The name weekly is the key that UseCalendar, ActiveNow, Open and Settle share.
  Calendars() {
    server.WriteConfig("weekly.json", kWeekly);
    server.install = [this](ServerBuilder& builder) {
      calendar::UseCalendar<WeeklySchedule>(
          builder, "weekly", [this](Call&, const Instance& ended) { settled.Add(ended.id); });
    };
  }

  // The clock comes first, so that the base set-up and the sign-in happen on Friday 7 March 2025
  // at 10:00, ten hours into week_20250307.
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-07T10:00:00Z").Ticks());
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  /// Opens the instance active now, and gives its id.
  std::string Play() {
    // Stays empty when no instance can be played. The lambda fills it by reference, so Run must
    // have finished the call when it returns.
    std::string id;
    server.Run(anna->Id(), [&](Call& call) {
      const auto instance = calendar::ActiveNow(call, "weekly");
      if (!instance) return;
      calendar::Open(call, "weekly", *instance);
      id = instance->id;
    });
    return id;
  }

  Ref<TestUser> anna;
  // Ids in the order the callback received them; duplicates are kept, so a second settlement shows
  // in a comparison.
  List<std::string> settled;
};
TRESK_OVER_BOTH_TRANSPORTS(Calendars);

TEST_P(Calendars, SettleEachOpenedInstanceOnceOldestFirstAfterAJump) {
  List<std::string> played;
  for (int week = 0; week < 3; ++week) {
    // Lands on the next Friday at 10:00. The steps after it let the timer settle the past week
    // before Play opens the new one.
    if (week > 0) Clock::Jump(TimeSpan::FromDays(7));
    Step(2);
    played.Add(Play());
  }
  EXPECT_THAT(played, testing::ElementsAre("week_20250307", "week_20250314", "week_20250321"));
  EXPECT_THAT(settled, testing::ElementsAre("week_20250307", "week_20250314"))
      << "the timer closes an instance once its visible window has ended";

  // From 21 March to 25 April. The third week ended on 24 March at noon; those in between were
  // never opened, so the count must stop at three, even after another Settle and two more minutes.
  Clock::Jump(TimeSpan::FromDays(35));
  ASSERT_TRUE(StepUntil([&] { return settled.Count() == 3; }));
  server.Run({}, [](Call& call) { calendar::Settle(call, "weekly"); });
  StepSeconds(120);
  EXPECT_THAT(settled, testing::ElementsAreArray(played));
}

TEST_P(Calendars, ASettledInstanceStaysClosedWhenTheClockGoesBack) {
  ASSERT_EQ(Play(), "week_20250307");
  // Tuesday 11 March at 10:00. Three days would stop on Monday, two hours before the visible
  // window ends, with nothing due.
  Clock::Jump(TimeSpan::FromDays(4));
  server.Run({}, [](Call& call) { calendar::Settle(call, "weekly"); });
  ASSERT_THAT(settled, testing::ElementsAre("week_20250307"));

  // Back to Saturday, inside the window already settled: the closing has to be remembered, as the
  // clock alone would let Play open it again.
  Clock::SetUtcTicks(Utc("2025-03-08T10:00:00Z").Ticks());
  EXPECT_EQ(Play(), "") << "closed, though the clock says it is being played";
  server.Run({}, [](Call& call) { calendar::Settle(call, "weekly"); });
  EXPECT_EQ(settled.Count(), 1);
  Clock::Jump(TimeSpan::FromDays(7));
  EXPECT_EQ(Play(), "week_20250314") << "the next one is open as ever";
}

TEST_P(Calendars, ListTheInstanceVisibleNowAndTheNextTwoAtOpenAppAndWhenAskedAgain) {
  const auto listed = [&] {
    List<std::string> ids;
    const Json answer = Rpc(anna, "OpenApp");
    for (const auto& event : answer["unifiedSpecialEvents"].Items()) {
      if (event["eventType"] == Json("weekly")) ids.Add(event["eventId"].AsString());
    }
    return ids;
  };
  // The whole object is compared, so a schedule field such as idPrefix or anchor would fail the
  // test if it were sent to the game.
  const Json answer = Rpc(anna, "OpenApp");
  const Json first = answer["unifiedSpecialEvents"].Items().FirstOrDefault(
      [](const Json& event) { return event["eventType"] == Json("weekly"); });
  EXPECT_EQ(first, Json::Parse(R"({"eventType": "weekly", "eventId": "week_20250307",
      "customData": "weeklyRules",
      "visible": {"start": "2025-03-06T12:00:00.0000000Z", "end": "2025-03-10T12:00:00.0000000Z"},
      "active": {"start": "2025-03-07T00:00:00.0000000Z", "end": "2025-03-10T00:00:00.0000000Z"},
      "enabled": true})"));
  EXPECT_THAT(listed(), testing::ElementsAre("week_20250307", "week_20250314", "week_20250321"));

  Clock::Jump(TimeSpan::FromDays(4));  // Tuesday: none is visible
  EXPECT_THAT(listed(), testing::ElementsAre("week_20250314", "week_20250321"));
  // A game left open asks for the same list again.
  EXPECT_EQ(Rpc(anna, "UnifiedSpecialEvents_Get")["unifiedSpecialEvents"],
            Rpc(anna, "OpenApp")["unifiedSpecialEvents"]);
}

TEST_P(Calendars, TellAnyPlayerTheirQuickNotifications) {
  const auto bruno = SignIn("bruno");
  const auto told = [](const Ref<TestUser>& user) { return user->Notified(12000).Count(); };
  // Each socket hears them as it opens.
  ASSERT_TRUE(StepUntil([&] { return told(anna) == 1 && told(bruno) == 1; }));
  // The caller and the player told differ, which shows that the push follows its argument and
  // leaves anna's count at one.
  server.Run(anna->Id(), [&](Call& call) { PushQuickNotifications(call, bruno->Id()); });
  ASSERT_TRUE(StepUntil([&] { return told(bruno) == 2; }));
  EXPECT_EQ(told(anna), 1);
  List<std::string> types;
  const Json last = bruno->Notified(12000).Last();
  for (const auto& each : last["notifications"].Items()) {
    types.Add(each["type"].AsString());
  }
  EXPECT_THAT(types, testing::IsSupersetOf({"PiggyBank", "VideoRewardAvailable"}));

  // A timer's call has no caller, and still tells a player.
  server.Run({}, [&](Call& call) { PushQuickNotifications(call, anna->Id()); });
  EXPECT_TRUE(StepUntil([&] { return told(anna) == 2; }));
}

// The seed decides the id, name and picture. The level stays within two of the one asked for, 10
// to 14 for 12, and does not drop below 1 even for -5.
TEST_P(Calendars, MakeTheSameBotFromTheSameSeed) {
  server.Run({}, [&](Call& call) {
    const ServerBot bot = MakeBot(call, 42, 12);
    const ServerBot again = MakeBot(call, 42, 12);
    EXPECT_EQ(bot.id, again.id);
    EXPECT_EQ(bot.name, again.name);
    EXPECT_EQ(bot.picture, again.picture);
    EXPECT_THAT(bot.picture, testing::MatchesRegex("ui/avatars/[0-7]"));
    EXPECT_THAT(bot.level, testing::AllOf(testing::Ge(10), testing::Le(14)));
    EXPECT_NE(MakeBot(call, 43, 12).id, bot.id);
    // Cuts a name at its first space or digit, so names that differ in just a number count as the
    // same; one with neither stays whole.
    const auto firstName = [](const std::string& name) {
      return name.substr(0, name.find_first_of(" 0123456789"));
    };
    // The last argument holds names to avoid, and a bot must not share even the first name with
    // them.
    for (uint64_t seed = 0; seed < 20; ++seed) {
      EXPECT_NE(firstName(MakeBot(call, seed, 1, {bot.name}).name), firstName(bot.name));
    }
    EXPECT_GE(MakeBot(call, 7, -5).level, 1);
  });
}

}  // namespace
}  // namespace tresk::server

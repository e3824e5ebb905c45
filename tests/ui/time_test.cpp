/*
 * Runs scheduled actions, cancellable waits, countdowns and date texts against a clock the tests
 * can move. The scheduler tests collect what ran in one string, so order and omissions show
 * together. The countdown tests drive the controller found inside a countdown chip and record its
 * seconds and ends, or read the views fed by it. The date tests cover ranges, loose parsing and
 * wording, including month names that follow a change of language.
 */
#include "platform/base/clock.h"
#include "platform/engine/application/application.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/services/device.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "support/engine/canvas_test.h"
#include "ui/kit/kit.h"
#include "ui/time/date_labels.h"
#include "ui/time/date_range.h"
#include "ui/time/promise_timer_extensions.h"
#include "ui/time/scheduler.h"
#include "ui/time/timer_views.h"

namespace tresk::ui {
namespace {

// A UTC date counted from now; negative seconds give a past one.
DateTime In(double seconds) { return DateTime::UtcNow().AddSeconds(seconds); }

class Scheduling : public EngineTest {
 public:
  void Ring() { ran += "!"; }
  Action<> Says(std::string word) {
    return {this, [this, word] { ran += word; }};
  }

  Handle<Scheduler> scheduler = Spawn<Scheduler>();
  std::string ran;
};

// The clock jumps 10 seconds, so several actions fall due together and must still run by date, not
// in the order they were added. The one at 3 removes the one at 4 before its turn, and the error
// thrown at 2 is logged without holding up 5. With "0" run at once, the record is "015".
TEST_F(Scheduling, RunsInDateOrderWhateverTheActionsDo) {
  EXPECT_FALSE(scheduler->At(In(0), Says("dropped")));
  EXPECT_FALSE(scheduler->In(TimeSpan::Zero(), Says("0"), {}, true));
  EXPECT_THROW(scheduler->At(In(1), {}), ArgumentNullError);
  EXPECT_TRUE(scheduler->At(In(5), Says("5")));
  scheduler->At(In(4), Says("cancelled"), "tag");
  scheduler->At(In(3), {this, [this] { scheduler->Unschedule("tag"); }});
  scheduler->At(In(2), [] { throw Error("broken"); });
  // Given in local time, yet due at the same moment as its UTC date.
  scheduler->At(In(1).ToLocalTime(), Says("1"));
  scheduler->At(In(60), Says("late"));
  Clock::Jump(TimeSpan::FromSeconds(10));
  Step(2);
  EXPECT_EQ(ran, "015");
  EXPECT_TRUE(TakeError("broken"));
}

TEST_F(Scheduling, UnschedulesByTagOrMethodAndDate) {
  // Three entries share a tag and a method. The first dated call takes the entry at 1 second, the
  // second the one at 2, and the undated call the one left. "kept" has the same date as the first
  // but neither its tag nor its method, so it stays.
  for (const int seconds : {1, 2, 3}) scheduler->At(In(seconds), {this, &Scheduling::Ring}, "a");
  scheduler->At(In(1), Says("kept"));
  EXPECT_EQ(scheduler->Unschedule(""), 0);
  EXPECT_EQ(scheduler->Unschedule("A"), 0);
  EXPECT_EQ(scheduler->Unschedule("a", In(1).ToLocalTime()), 1);
  EXPECT_EQ(scheduler->Unschedule(this, &Scheduling::Ring, In(2)), 1);
  EXPECT_EQ(scheduler->Unschedule(this, &Scheduling::Ring), 1);
  StepSeconds(4);
  EXPECT_EQ(ran, "kept");
}

TEST_F(Scheduling, ACancelledWaitIsRejected) {
  const auto timer = MakeRef<PromiseTimer>();
  const PromiseCancellationToken::Source source;
  const auto cancelled = PromiseTimerExtensions::WaitFor(*timer, 2, source.Token());
  const auto whole = PromiseTimerExtensions::WaitFor(*timer, 2, {});
  const auto over = PromiseTimerExtensions::WaitWhile(*timer, [] { return false; }, {});
  // The states are read after the next `Update`. One of the 2 seconds has passed by then: the
  // cancelled wait is rejected early, the whole one needs another second, and the wait whose
  // condition was false from the start is done.
  source.Cancel();
  timer->Update(1);
  EXPECT_EQ(cancelled.State(), PromiseState::Rejected);
  EXPECT_EQ(over.State(), PromiseState::Fulfilled);
  EXPECT_EQ(whole.State(), PromiseState::Pending);
  timer->Update(1);
  EXPECT_EQ(whole.State(), PromiseState::Fulfilled);
}

class Countdowns : public CanvasTest {
 protected:
  Countdowns() {
    timer.OnEndTimer.Subscribe(this, [this] { ++ends; });
    timer.OnSecondChanged.Subscribe(this, [this](SecondsChanged e) { seconds.Add(e.NewValue); });
  }
  void Start(double length) {
    timer.Initialize(In(length), {}, true);
    timer.StartTimer();
  }

  // Must stay above `timer`, which is looked up among the canvas's children and exists only once
  // the chip is built. The constructor's body subscribes after both.
  const kit::Piece<kit::CountdownParts> chip = kit::Countdown(canvas, "Countdown");
  TimerController& timer = *canvas.GetInChildren<TimerController>();
  List<std::int64_t> seconds;
  int ends = 0;
};

TEST_F(Countdowns, ReportEachSecondAndEndOnce) {
  Start(2.5);
  // Fractions are cut, not rounded: 2.5 seconds left reads "00:02", and the seconds reported are
  // 2, 1 and 0.
  EXPECT_EQ(chip.label->GetText(), "00:02");
  StepSeconds(4);
  // Stopping a countdown that has already ended must not tell a second end.
  timer.StopTimer();
  EXPECT_EQ(seconds, (List<std::int64_t>{2, 1, 0}));
  EXPECT_EQ(ends, 1);

  // The largest signed 32-bit number, reported whole as soon as the countdown starts.
  // `StopTimer(false)` then stops it without telling an end.
  Start(2147483647);
  EXPECT_EQ(seconds.Last(), 2147483647);
  timer.StopTimer(false);
  EXPECT_EQ(ends, 1);
}

// A screen filled from what was fetched before its end, opened after it: its countdown shows zero
// and ends once at the next frame, as at the end, whether or not its caller expected a past date.
TEST_F(Countdowns, AnEndAlreadyPastShowsZeroAndEndsOnceAtTheNextFrame) {
  for (const bool accepted : {true, false}) {
    SCOPED_TRACE(accepted);
    seconds.Clear();
    ends = 0;
    // Warnings add up over both rounds, so the count before is subtracted later.
    const int warnings = Logged(LogSeverity::Warning).Count();
    timer.Initialize(In(-3600), {}, accepted);
    timer.StartTimer();
    EXPECT_EQ(chip.label->GetText(), "00:00");
    EXPECT_EQ(seconds, (List<std::int64_t>{0}));
    EXPECT_EQ(ends, 0);
    Step();
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timer.IsExecuting);
    StepSeconds(1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(seconds, (List<std::int64_t>{0}));
    EXPECT_EQ(Logged(LogSeverity::Warning).Count() - warnings, accepted ? 0 : 1);
  }
}

TEST_F(Countdowns, AClockThatJumpsPastTheEndStopsAtZero) {
  Start(60);
  // Six hours pass in one step of a 60 second countdown, so what is left would be negative; the
  // label, the last second and the single end must all stop at zero.
  Clock::SetUtcTicks(Clock::UtcTicks() + TimeSpan::FromHours(6).Ticks());  // back from sleep
  StepSeconds(1);
  EXPECT_EQ(chip.label->GetText(), "00:00");
  EXPECT_EQ(seconds.Last(), 0);
  EXPECT_EQ(ends, 1);
}

TEST_F(Countdowns, ChooseTheirFormByWhatIsLeft) {
  // Hours, minutes and seconds left, then the clock, day and readable forms. The clock form lets
  // hours grow past 24, while the others turn 130 hours into 5 days (120) and 10 hours.
  const std::pair<TimeSpan, std::string_view> cases[] = {
      {{0, 0, 45}, "00:45|00:45|45 s"},
      {{0, 59, 59}, "59:59|59:59|59 m 59 s"},
      {{3, 5, 9}, "03:05:09|03 h 05 m|03 h 05 m"},
      {{130, 0, 0}, "130:00:00|05 d 10 h|05 d 10 h"},
  };
  for (const auto& [left, forms] : cases) {
    timer.difference = left;
    EXPECT_EQ(
        timer.TimerText() + "|" + timer.TimerTextDays() + "|" + timer.TimerTextHumanReadable(),
        forms);
  }
}

TEST_F(Countdowns, AResumeNeitherUndoesAStopNorLosesTheCount) {
  Start(100);
  timer.OnApplicationPause(false);
  // `OnApplicationPause(false)` is the return to the app, whose restart comes some frames later. A
  // stop in between has to win, and tells its one end.
  timer.StopTimer();
  Step(3);
  EXPECT_FALSE(timer.IsExecuting);
  EXPECT_EQ(ends, 1);

  for (const bool hidden : {false, true}) {
    Start(100);
    timer.OnApplicationPause(false);
    EXPECT_FALSE(timer.IsExecuting);
    // The restart has to come through with the canvas hidden as well as shown.
    canvas.SetActive(!hidden);
    Step(2);
    EXPECT_TRUE(timer.IsExecuting);
  }
}

TEST_F(Countdowns, DriveAFillAndASlider) {
  const auto fill = Spawn<ImageFillAmountTimer>([&](auto& view) {
    view.timer = timer;
    view.image = view.GetNode().template Add<Image>();
    view.incrementalFilling = true;
    view.Init(In(0), In(100));
  });
  const auto bar = Spawn<TimerSlider>([&](auto& view) {
    view.timer = timer;
    view.slider = view.GetNode().template Add<Slider>();
    view.InitSlider(100);
  });
  // With 25 of 100 seconds left, the fill shows what has passed, 0.75, and the slider what
  // remains, 25.
  Start(25);
  EXPECT_FLOAT_EQ(fill->image->FillAmount(), 0.75f);
  EXPECT_EQ(bar->slider->Value(), 25);
}

using Dates = EngineTest;

TEST_F(Dates, RangesAndLooseTexts) {
  const DateRange week{"2024-03-01", "2024-03-08"};
  EXPECT_TRUE(week.InRange(DateTime(2024, 3, 1)));
  // `InRange` leaves the end out, `IsActive` counts it in. A range lies within itself, but one
  // that ends on the 10th does not fit a week ending on the 8th.
  EXPECT_FALSE(week.InRange(DateTime(2024, 3, 8)));
  EXPECT_TRUE(week.IsActive(DateTime(2024, 3, 8)));
  EXPECT_TRUE(week.InRangeInclusive(week));
  EXPECT_FALSE(week.InRangeInclusive({"2024-03-02", "2024-03-10"}));
  EXPECT_FALSE((DateRange{"2024-03-01", ""}.IsActive(DateTime(2024, 3, 2))));

  // Digits alone are read as Unix seconds, a time may lack its seconds, and text that is no date
  // gives the smallest date instead of an error.
  EXPECT_EQ(DateTimeExtensions::ParseStringToDate("1700000000"),
            DateTime(2023, 11, 14, 22, 13, 20));
  EXPECT_EQ(DateTimeExtensions::ParseStringToDate("2023-11-14T22:13Z"),
            DateTime(2023, 11, 14, 22, 13));
  EXPECT_EQ(DateTimeExtensions::ParseStringToDate("soon"), DateTime::MinValue());
}

TEST_F(Dates, PrettyFormsCountWholeDays) {
  const auto ago = [](int hours) { return In(-3600 * hours); };
  // Whole spans of 24 hours count, not midnights: 23 hours make 0 days and show the time, 30 make
  // 1, and 50 make 2 and show the date.
  EXPECT_EQ(DateTimeFiller::PrettyFormat(ago(23)), ago(23).ToString("HH:mm"));
  EXPECT_EQ(DateTimeFiller::PrettyFormat(ago(30)), "Yesterday");
  EXPECT_EQ(DateTimeFiller::PrettyFormat(ago(50)), ago(50).ToString("dd/MM/yy"));
  EXPECT_EQ(DateTimeFiller::PrettyFormatNotification(ago(1)), "Today\n" + ago(1).ToString("HH.mm"));
}

using MonthNames = CanvasTest;

// A month is named in the language chosen, whatever the device's, and again when the player goes
// back to the device's own.
TEST_F(MonthNames, AreInTheLanguageChosenOnAnyDevice) {
  const struct {
    const char *device, *chosen, *named, *inTheDevices;
  } cases[] = {{"it", "en", "January", "Gennaio"}, {"en", "it", "Gennaio", "January"}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.device);
    Device::SetSystemLanguage(each.device);
    Localization::SetLanguage(each.chosen);
    Text& month = Box("Month", {}, {600, 200}).Add<Text>("", 40);
    // An hour before February: a shift to a time zone further ahead would name the wrong month.
    ShowTranslated(month, MonthName(DateTime(2027, 1, 31, 23, 0, 0)));
    EXPECT_EQ(month.GetText(), each.named);
    // The label is not shown again here; it has to follow the change of language by itself.
    Localization::SetLanguage(each.device);
    EXPECT_EQ(month.GetText(), each.inTheDevices);
  }
}

}  // namespace
}  // namespace tresk::ui

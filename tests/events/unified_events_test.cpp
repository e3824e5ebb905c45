/*
 * Checks how the unified controller hands events to the features of their type as the clock passes
 * the events' dates, and how home buttons, rules and seasons follow. Tests pass a list to
 * UpdateEvents, move the clock and step, then read what a recording feature received. Features
 * reach the controller through a registry, as shared objects that the tests hold too. The later
 * tests cover the rules' arguments and the season lookups, which depend on the current event, the
 * configuration or the current schedule.
 */
#include <algorithm>
#include <vector>

#include "data/config/records/locked_feature_config.h"
#include "events/framework/home_buttons.h"
#include "events/framework/rules_filler.h"
#include "events/framework/unified_special_events_controller.h"
#include "events/seasonality/seasonality.h"
#include "foundation/services/service_locator.h"
#include "platform/base/clock.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"
#include "ui/time/scheduler.h"
#include "ui/time/timer_controller.h"

namespace tresk::events {
namespace {

std::string At(double hours) {
  return DateTime::UtcNow().AddHours(hours).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'");
}

// Play opens two hours after the event becomes visible and ends one hour before it goes:
// Event(..., -1, 50) is shown from hour -1 to 50 and played from hour 1 to 49. The two hours must
// be more than three apart, or no time is left for play.
Ref<UnifiedSpecialEvent> Event(std::string type, std::string id, double from, double to) {
  auto evt = MakeRef<UnifiedSpecialEvent>();
  evt->eventType = std::move(type);
  evt->eventId = std::move(id);
  evt->visible = {.start = At(from), .end = At(to)};
  evt->active = {.start = At(from + 2), .end = At(to - 1)};
  evt->enabled = true;
  return evt;
}

/// A feature that notes every event it is handed.
class Feature : public SharedAsset, public IUnifiedSpecialEventController {
 public:
  std::string EventType() const override { return type; }
  void SetCurrentEvent(Ref<UnifiedSpecialEvent> evt) override {
    // An inactive event has an empty id and is noted as "inactive", so the log also shows when a
    // feature was told that it has nothing on.
    received.Add(evt->eventId.empty() ? "inactive" : evt->eventId);
  }
  bool IsVisibleForUser() override { return visible; }
  bool HasHomeButton() const override { return true; }
  Promise<Template> LoadButtonPrefab() override { return Promise<Template>::Fulfilled(Template()); }

  std::string type = "allYouCanWin";
  bool visible = true;
  List<std::string> received;
};

/// A feature whose button's template arrives when the test lets it.
template <int N>
class SlowFeature : public Feature {
 public:
  // Each N is a class of its own, so Shared gives each one a separate instance, and the type name
  // differs with it.
  SlowFeature() { type = Format("slow{0}", N); }
  Promise<Template> LoadButtonPrefab() override {
    return Promise<Template>(
        [this](Promise<Template>::Resolve resolve, auto) { arrive = resolve; });
  }
  // Overwritten by each LoadButtonPrefab call, so it settles only the latest promise.
  Promise<Template>::Resolve arrive;
};

class UnifiedEvents : public EngineTest {
 public:
  UnifiedEvents() {
    data.SetConfig<data::KorvexLockedFeatureConfig>(
        R"({"featureId": "specialEvents", "version": "0.0", "level": 0})", "specialEvents");
    ServiceLocator::Provide<ui::Scheduler>(scheduler);
    // The factory gives out the shared Feature, the same object as `feature` below, so the tests
    // see what the controller handed over.
    Registry<SpecialEventFeature>::Add(
        {[] { return Handle<IUnifiedSpecialEventController>(Shared<Feature>()); }});
  }

  OfflineData data;
  Feature& feature = Shared<Feature>();
  UnifiedSpecialEventsController& controller = Shared<UnifiedSpecialEventsController>();
  Handle<ui::Scheduler> scheduler = Spawn<ui::Scheduler>();
};

TEST_F(UnifiedEvents, HandEachEventOverWhenItsVisibleWindowOpens) {
  EXPECT_FALSE(controller.IsReady());
  controller.UpdateEvents(List<Ref<UnifiedSpecialEvent>>{
      Event("allYouCanWin", "ended", -50, -10), Event("allYouCanWin", "now", -1, 50),
      Event("allYouCanWin", "tomorrow", 24, 72), Event("unknown", "x", -1, 10)});
  EXPECT_TRUE(controller.IsReady());
  // Both starts have passed and are handed over in the order of their dates, the ended one
  // included; "tomorrow" waits for hour 24.
  EXPECT_EQ(feature.received, (List<std::string>{"ended", "now"}));
  ASSERT_EQ(controller.CurrentEvents().Count(), 1);
  EXPECT_EQ(controller.GetEvent("allYouCanWin", true)->eventId, "now");
  // No feature has this type, so the event is not among the current ones, and asking for it gives
  // a disabled event, not null.
  EXPECT_FALSE(controller.GetEvent("unknown", false)->enabled);

  // A jump past the next start hands that one over on the next frame.
  Clock::Jump(TimeSpan::FromHours(25));
  Step();
  EXPECT_EQ(feature.received.Last(), "tomorrow");
  // The earliest start comes first; a feature that hides its events shows none.
  EXPECT_EQ(controller.CurrentEvents().First()->eventId, "now");
  feature.visible = false;
  EXPECT_TRUE(controller.CurrentEvents().IsEmpty());
}

// A clock set back before a start that has come hands over the event before it again, and that
// start once more when the clock comes back to it; one set back over no date of the list changes
// nothing.
TEST_F(UnifiedEvents, AClockSetBackBeforeAStartHandsItOverAgainWhenItComesBack) {
  ServiceLocator::Provide<UnifiedSpecialEventsController>(
      Handle<UnifiedSpecialEventsController>(controller));
  Spawn<UnifiedSpecialEventsClockWatch>();
  // Moves the clock from its present reading, so steps back add up over the test.
  const auto setBack = [](TimeSpan span) {
    Clock::SetUtcTicks((DateTime::UtcNow() - span).Ticks());
  };
  int updates = 0;
  controller.onSpecialEventsUpdated.Subscribe(kNoOwner, [&updates] { ++updates; });
  controller.UpdateEvents(List<Ref<UnifiedSpecialEvent>>{Event("allYouCanWin", "ended", -50, -10),
                                                         Event("allYouCanWin", "now", -3, 50)});
  // Gives the watch a frame at the starting time before the clock is moved.
  Step();
  ASSERT_EQ(feature.received, (List<std::string>{"ended", "now"}));
  int before = updates;
  // The clock now stands half an hour back, still after the start of "now" at hour -3.
  setBack(TimeSpan::FromMinutes(30));
  Step();
  EXPECT_EQ(feature.received.Count(), 2) << "back over no date";
  EXPECT_EQ(updates, before);

  before = updates;
  // With the first half hour this makes -3.5, before the start at -3. The feature goes back to
  // "ended", whose showing was over at -10, so no event is current.
  setBack(TimeSpan::FromHours(3));
  Step();
  EXPECT_EQ(feature.received.Last(), "ended");
  EXPECT_GT(updates, before) << "home reads the events again";
  EXPECT_TRUE(controller.CurrentEvents().IsEmpty());
  before = updates;
  // Forward to -2.5, past the start at -3 once more.
  Clock::Jump(TimeSpan::FromHours(1));
  Step();
  EXPECT_EQ(feature.received.Last(), "now");
  EXPECT_GT(updates, before);
  EXPECT_EQ(controller.CurrentEvents().Count(), 1);
}

TEST_F(UnifiedEvents, ANewListAloneDecides) {
  controller.UpdateEvents(List<Ref<UnifiedSpecialEvent>>{Event("allYouCanWin", "later", 2, 10)});
  // Nothing has started yet, so the feature is told that it has no event instead of hearing
  // nothing.
  EXPECT_EQ(feature.received, (List<std::string>{"inactive"}));
  controller.UpdateEvents(List<Json>{});
  // Three hours on, "later" would have started at hour 2; the empty list has replaced it, so it is
  // not handed over.
  Clock::Jump(TimeSpan::FromHours(3));
  Step();
  EXPECT_EQ(feature.received, (List<std::string>{"inactive", "inactive"}));
  EXPECT_EQ(controller.GetEvent("allYouCanWin", true)->eventId, "");
}

TEST_F(UnifiedEvents, StatusFollowsTheWindowsWhichHoldNoEnd) {
  // Shown from hour -1 to 10 and played from hour 1 to 9, so now lies before play.
  controller.UpdateEvents(List<Ref<UnifiedSpecialEvent>>{Event("allYouCanWin", "e", -1, 10)});
  const auto evt = controller.GetEvent("allYouCanWin", true);
  const DateTime now = DateTime::UtcNow();
  EXPECT_EQ(evt->GetEventStatus(now), EventStatus::NotStarted);
  EXPECT_EQ(evt->GetEventStatus(evt->active.Start()), EventStatus::Active);
  // The end belongs to what follows: at hour 9 play is already over, and at hour 10 there is no
  // event any more.
  EXPECT_EQ(evt->GetEventStatus(evt->active.End()), EventStatus::Ended);
  EXPECT_EQ(evt->GetEventStatus(evt->visible.End()), EventStatus::NoEvent);
  EXPECT_EQ(UnifiedSpecialEvent::InactiveEvent("x")->GetEventStatus(now), EventStatus::NoEvent);
}

// Home's buttons stand in the events' order, whichever order their templates arrive in.
TEST_F(UnifiedEvents, HomeButtonsFollowTheEventsWhateverOrderTheirTemplatesArriveIn) {
  Registry<SpecialEventFeature>::Add(
      {[] { return Handle<IUnifiedSpecialEventController>(Shared<SlowFeature<1>>()); }});
  Registry<SpecialEventFeature>::Add(
      {[] { return Handle<IUnifiedSpecialEventController>(Shared<SlowFeature<2>>()); }});
  Registry<SpecialEventFeature>::Add(
      {[] { return Handle<IUnifiedSpecialEventController>(Shared<SlowFeature<3>>()); }});
  // Given as b, a, c, but a starts first at -2, then b at -1.5 and c at -1, and that is the row's
  // order.
  controller.UpdateEvents(List<Ref<UnifiedSpecialEvent>>{
      Event("slow2", "b", -1.5, 50), Event("slow1", "a", -2, 50), Event("slow3", "c", -1, 50)});
  ASSERT_EQ(controller.CurrentEvents().Count(), 3);
  ServiceLocator::Provide<UnifiedSpecialEventsController>(
      Handle<UnifiedSpecialEventsController>(controller));
  const std::vector<int> types = {1, 2, 3};
  // Sorted at the start, which next_permutation needs to run through all six orders.
  std::vector<int> arrival = types;
  do {
    const auto filler = Spawn<UnifiedSpecialEventsFiller>(
        [](UnifiedSpecialEventsFiller& one) { one.buttonContainer = one.GetNode(); });
    // Copied once the filler has been spawned and has asked for its templates; each pass has
    // resolvers of its own.
    const Action<Template> arrive[] = {Shared<SlowFeature<1>>().arrive,
                                       Shared<SlowFeature<2>>().arrive,
                                       Shared<SlowFeature<3>>().arrive};
    for (const Action<Template>& one : arrive) ASSERT_TRUE(one);
    // The types count from 1 and the array from 0. An empty builder will do, since only the
    // buttons' names are read.
    for (const int type : arrival) arrive[type - 1]([](Node) {});
    std::string row;
    for (const Node& button : filler->GetNode().Children()) row += button.Name() + " ";
    EXPECT_EQ(row, "slow1 slow2 slow3 ") << "arriving " << arrival[0] << arrival[1] << arrival[2];
    filler->GetNode().DestroyNow();
  } while (std::next_permutation(arrival.begin(), arrival.end()));
}

// A home button left open through the end of play says that its event has ended and counts to
// the end of its showing, and goes once that is over too.
TEST_F(UnifiedEvents, AHomeButtonLeftOpenFollowsItsEventsWindowsAtTheEndOfEachCountdown) {
  const auto evt = Event("allYouCanWin", "e", -3, 10);  // in play for 9 hours, shown for 10
  evt->controller = Handle<IUnifiedSpecialEventController>(feature);
  Node node = Scenes::World().AddChild("Button");
  {
    // The braces end the build scope before the button is fetched and filled.
    const BuildScope scope;
    BuildUnifiedSpecialEventHomeButton(node, "ui/things/trophy", {});
  }
  auto& button = *node.Get<UnifiedSpecialEventHomeButton>();
  button.Fill(evt);
  Step();
  const std::string ended =
      Localization::TextOr("HomeV2_SpecialEventButton_EventEnded", "Concluso");
  ASSERT_TRUE(node.ActiveSelf());
  EXPECT_NE(button.label->PlainText(), ended);
  // Play ends at hour 9, so nine hours are left; a minute's tolerance covers the time the test
  // itself takes.
  EXPECT_NEAR(static_cast<double>(button.timer->SecondsLeft()), 9 * 3600.0, 60);
  // One second past the end of play, at hour 9; the countdown then runs to the end of the showing
  // at hour 10, an hour away.
  Clock::SetUtcTicks(evt->active.End().ToUniversalTime().AddSeconds(1).Ticks());
  Step();
  Step();
  EXPECT_EQ(button.label->PlainText(), ended);
  EXPECT_NEAR(static_cast<double>(button.timer->SecondsLeft()), 3600.0, 60);
  Clock::SetUtcTicks(evt->visible.End().ToUniversalTime().AddSeconds(1).Ticks());
  Step();
  Step();
  EXPECT_FALSE(node.ActiveSelf());
}

TEST_F(UnifiedEvents, TwoFeaturesOfOneTypeBreakTheRegistry) {
  // The fixture has already registered this feature, so its type now occurs twice. The clash comes
  // up when the controllers are asked for, not when one is added.
  Registry<SpecialEventFeature>::Add(
      {[] { return Handle<IUnifiedSpecialEventController>(Shared<Feature>()); }});
  EXPECT_THROW(controller.SpecialEventControllers(), InvalidOperationError);
}

TEST_F(UnifiedEvents, AGateWithoutItsLockIsOpen) {
  EXPECT_FALSE(IsFeatureLocked("specialEvents_nowhere"));
  EXPECT_FALSE(IsFeatureLocked("specialEvents_nowhere"));
  EXPECT_TRUE(UnifiedSpecialEvent::SpecialEventsHomeButtonUnlocked());
}

TEST_F(UnifiedEvents, RulesTakeTheirArgumentsFromTheCurrentEventOrTheConfiguration) {
  controller.UpdateEvents(List<Ref<UnifiedSpecialEvent>>{Event("allYouCanWin", "aycw_1", -1, 30)});
  const auto rules = Spawn<RulesFiller>();
  rules->rulesContainer = rules->GetNode();
  rules->specialEventsController = controller;
  // The current event's member; a name that no value holds is skipped; none of that type.
  EXPECT_EQ(rules->GetFromPath("$EVENT.allYouCanWin.eventId").AsString(), "aycw_1");
  EXPECT_EQ(rules->GetFromPath("$EVENT.allYouCanWin.nothing.eventId").AsString(), "aycw_1");
  // With no event of the type there is still an inactive one that carries the type's name, so this
  // member can be read.
  EXPECT_EQ(rules->GetFromPath("$EVENT.fatRace.eventType").AsString(), "fatRace");
  EXPECT_TRUE(rules->GetFromPath("no.such.section").IsNull());

  // The second parameter, "x", leads to no value, and its place in the line is filled with
  // nothing: "Rule of aycw_1, ".
  rules->rules = {{.key = "Rule of {0}, {1}", .parameters = {"$EVENT.allYouCanWin.eventId", "x"}},
                  {.key = "Second"}};
  rules->Fill();
  ASSERT_EQ(rules->ruleObjects.Count(), 2);
  EXPECT_EQ(rules->ruleObjects[0]->text->GetText(), "Rule of aycw_1, ");
  // One rule after two: the first line takes the new text, and the second is hidden, not
  // destroyed.
  rules->rules = {{.key = "Only"}};
  rules->Fill();
  EXPECT_EQ(rules->ruleObjects.Count(), 2) << "the lines are reused";
  EXPECT_EQ(rules->ruleObjects[0]->text->GetText(), "Only");
  EXPECT_FALSE(rules->ruleObjects[1]->GetNode().ActiveSelf());
}

// The first current schedule names the season; without one only a season without an id applies.
TEST_F(UnifiedEvents, TheSeasonsLookupsFollowTheFirstCurrentSchedule) {
  // Format reads doubled braces as single ones, which leaves {0}, {1} and {2} for the dates. Both
  // schedules are current: xmas from hour -1 and summer from -2, each to hour 5. The xmas entry
  // stands first in the list, so it is taken although summer began earlier.
  const std::string payload = Format(R"({{"version": 2, "elements": {{
      "seasons": [
        {{"seasonId": "xmas", "events": [{{"eventName": "fatRace", "bundleUrl": "b/xmas_race.bundle",
                                         "tableId": "Table_XR", "custom": "{{\"dragon\": 3}}"}}]}},
        {{"seasonId": "summer", "events": [{{"eventName": "fatRace", "bundleUrl": "b/sun.bundle"}}]}}],
      "scheduling": [{{"start": "{0}", "end": "{1}", "seasonId": "xmas"}},
                     {{"start": "{2}", "end": "{1}", "seasonId": "summer"}}]}}}})",
                                     At(-1), At(5), At(-2));
  const auto config = FromJson<SeasonalitySerializationConfig>(payload);
  EXPECT_EQ(config.version, 2);
  const SeasonalityConfig& seasons = config.elements;
  EXPECT_EQ(seasons.CurrentSeason()->seasonId, "xmas") << "the first of two overlapping";
  EXPECT_EQ(seasons.GetBundleUrlForEvent("fatRace"), "b/xmas_race.bundle");
  EXPECT_EQ(seasons.GetCustomTableIdForEvent("fatRace"), "Table_XR");
  // The custom details are JSON kept as a string inside the JSON, and are parsed only when asked
  // for.
  EXPECT_EQ(seasons.GetCustomDetails<Json>("fatRace")["dragon"].AsInt(), 3);
  EXPECT_EQ(seasons.GetBundleUrlForEvent("tombola"), "");

  // Hour 6 is past the end of both schedules at hour 5, and lookups by event then give an empty
  // string.
  Clock::Jump(TimeSpan::FromHours(6));
  EXPECT_FALSE(seasons.CurrentScheduling());
  EXPECT_FALSE(seasons.CurrentSeason()) << "every season has an id";
  EXPECT_EQ(seasons.GetCustomTableIdForEvent("fatRace"), "");
}

TEST(SeasonSettings, ASeasonByItsIdElseTheDefaultElseNone) {
  SeasonSerializationConfig seasons;
  seasons.elements = {{._id = "xmas"}, {._id = "default"}};
  EXPECT_EQ(seasons["xmas"]->ID(), "xmas");
  EXPECT_EQ(seasons["easter"]->ID(), "default");
  // With the default entry gone, an unknown id has nothing to fall back on, so callers must be
  // ready for an empty result.
  seasons.elements = {{._id = "xmas"}};
  EXPECT_FALSE(seasons["easter"]);
}

}  // namespace
}  // namespace tresk::events

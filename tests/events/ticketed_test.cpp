#include "events/framework/match_extension.h"
#include "events/framework/unified_special_events_controller.h"
#include "events/install.h"
#include "events/ticketed/special_events_controller.h"
#include "events/ticketed/special_events_screens.h"
#include "events/ticketed/ticket_records.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_button.h"
#include "match/match_extension.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/engine/application/app_builder.h"
#include "store/currency/graphics.h"
#include "support/engine/engine_test.h"
#include "support/game/offline_data.h"

namespace tresk::events {
namespace {

std::string Day(double days) {
  return DateTime::UtcNow().AddDays(days).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'");
}

EventRef Event(std::string id, double joinFrom, double playFrom, double playTo) {
  auto e = MakeRef<cloud::SpecialEvent>();
  e->_id = std::move(id);
  e->joinWindow = {};
  e->joinWindow.start = Day(joinFrom);
  e->joinWindow.end = Day(playTo);
  e->playWindow.start = Day(playFrom);
  e->playWindow.end = Day(playTo);
  e->tables = {"Table_1"};
  return e;
}

/// The server's side of the ticketed events, scripted by the test.
class FakeContext : public SharedAsset, public ISpecialEventsUserContext {
 public:
  Promise<GetSpecialEventsResponse> GetEvents() override {
    ++calls;
    if (fail) return Promise<GetSpecialEventsResponse>::Rejected(Error("down"));
    GetSpecialEventsResponse response;
    for (const auto& e : events) response.events.Add(MakeRef<cloud::SpecialEvent>(*e));
    return Promise<GetSpecialEventsResponse>::Fulfilled(response);
  }
  Promise<cloud::GetSpecialEventResponse> GetEvent(std::string id, bool) override {
    for (const auto& e : events) {
      if (e->_id != id) continue;
      cloud::GetSpecialEventResponse response;
      response.eventData = MakeRef<cloud::SpecialEvent>(*e);
      return Promise<cloud::GetSpecialEventResponse>::Fulfilled(response);
    }
    return Promise<cloud::GetSpecialEventResponse>::Rejected(Error("no"));
  }
  Promise<> JoinEvent(EventRef evt) override {
    evt->isJoined = true;
    return Promise<>::Fulfilled();
  }
  Promise<> RedeemEvent(EventRef evt) override {
    if (evt->userData) evt->userData->redeemed = true;
    return Promise<>::Fulfilled();
  }

  List<EventRef> events;
  bool fail = false;
  int calls = 0;
};

class Ticketed : public EngineTest {
 public:
  Ticketed() { controller.userContext = Shared<FakeContext>(); }

  void Load() {
    controller.LoadSpecialEvents().Forget();
    ASSERT_TRUE(StepUntil([&] { return controller.IsReady; }, 30));
  }

  OfflineData data;
  FakeContext& server = Shared<FakeContext>();
  SpecialEventsController& controller = Shared<SpecialEventsController>();
  const Ref<data::TableConfig> table = MakeRef<data::TableConfig>();
};

TEST_F(Ticketed, WithoutAVisibleEventItIsReadyAndLeavesTheTablesAlone) {
  table->id = "Table_1";
  controller.IsReady = false;
  EXPECT_TRUE(controller.HandleTableClick(table, {}));  // the connection error, until ready
  controller.IsLoading = true;
  controller.SetCurrentEvent(UnifiedSpecialEvent::InactiveEvent("specialEvent"));
  EXPECT_TRUE(controller.IsReady);
  EXPECT_FALSE(controller.IsLoading) << "home's button would report a connection error";
  EXPECT_FALSE(controller.HandleTableClick(table, {}));
  EXPECT_TRUE(controller.GetSpinPrizes().IsEmpty());
  EXPECT_EQ(controller.GetTableValue("max"), 0);
}

TEST_F(Ticketed, AWaitingPrizeComesBeforeARunningEventThenThePlayThenTheJoin) {
  auto prize = Event("A", -9, -8, -6);
  prize->canRedeem = true;
  prize->userData = cloud::UserSpecialEventData{.rank = 3};
  const auto running = Event("B", -8, -1, 2);
  const auto later = Event("C", 5, 6, 7);
  server.events = {later, running, prize};
  Load();
  EXPECT_EQ(controller.CurrentEvent->_id, "A");
  EXPECT_EQ(controller.VisibleEvents.First()->_id, "A");
  prize->userData->rank = 0;
  Load();
  EXPECT_EQ(controller.CurrentEvent->_id, "B");
  server.events = {later};
  Load();
  EXPECT_EQ(controller.CurrentEvent->_id, "C");
  EXPECT_FALSE(controller.IsLoading);
}

TEST_F(Ticketed, EveryLoadTakesTheNewFlagsOfTheChainsPhases) {
  auto first = Event("P1", -3, -2, 2);
  first->masterEvent = "M";
  auto second = Event("P2", -3, 3, 4);
  second->masterEvent = "M";
  server.events = {first, second};
  Load();
  ASSERT_EQ(controller.ChainedEvents().Count(), 2);
  EXPECT_FALSE(controller.ChainedEvents()[1]->isJoined);
  second->isJoined = true;
  Load();
  EXPECT_TRUE(controller.ChainedEvents()[1]->isJoined);
}

TEST_F(Ticketed, AListThatKeepsFailingIsTriedFiveTimesAndEndsReadyWithNone) {
  server.fail = true;
  controller.LoadSpecialEvents().Forget();
  Step();
  EXPECT_EQ(server.calls, 1);
  StepSeconds(1 + 2 + 3 + 4 + 1);
  EXPECT_EQ(server.calls, 5);
  EXPECT_TRUE(controller.IsReady);
  EXPECT_TRUE(controller.IsLoading);
  EXPECT_FALSE(controller.CurrentEvent);
  for (int left = 4; left > 0; --left) {
    EXPECT_TRUE(TakeError(Format("Wait attempts: {0}", left)));
  }
}

TEST_F(Ticketed, JoinAndRedeemGoThroughTheServerOnce) {
  auto e = Event("J", -1, 1, 3);
  e->canJoin = true;
  server.events = {e};
  Load();
  bool joined = false;
  controller.JoinEvent(controller.CurrentEvent).Then(this, [&] { joined = true; });
  Step();
  EXPECT_TRUE(joined);
  EXPECT_TRUE(controller.CurrentEvent->isJoined);
  bool refused = false;
  controller.JoinEvent(nullptr).Catch(this, [&] { refused = true; });
  Step();
  EXPECT_TRUE(refused);
}

TEST_F(Ticketed, AMatchAtTheSelectedEventsTableIsPlayedAndSettledForIt) {
  AppBuilder app;
  InstallMatchExtension(app);
  const auto extensions = match::MatchExtensions();
  ASSERT_EQ(extensions.Count(), 1);
  const match::MatchExtension& hooks = *extensions[0];
  auto e = Event("S", -1, -1, 3);
  e->canPlay = true;
  table->id = "Table_1";
  EXPECT_FALSE(hooks.playsForEvent(*table));
  EXPECT_FALSE(hooks.settledFor());

  controller.SelectEvent(e, false);
  EXPECT_TRUE(hooks.playsForEvent(*table));
  EXPECT_EQ(hooks.settledFor(), e);
  table->id = "Table_2";
  EXPECT_FALSE(hooks.playsForEvent(*table));

  // A start that the server answers without the event drops it.
  cloud::TreskStartMatchResult answer;
  answer.EventData = e;
  hooks.started(&answer);
  EXPECT_EQ(controller.SelectedEvent, e);
  hooks.started(nullptr);
  EXPECT_FALSE(controller.SelectedEvent);
}

TEST_F(Ticketed, AnEventNotJoinedWithoutPlayerDataReadsNothingPlayedAndNoRank) {
  // Join window open but not joinable, then the play window running without a play.
  for (const double joinFrom : {-1.0, -3.0}) {
    auto e = Event("U", joinFrom, joinFrom + 1, 3);
    e->maxMatches = 10;
    ASSERT_FALSE(e->userData);
    server.events = {e};
    Load();
    const Node node = Scenes::World().AddChild("Event");
    BuildSpecialEventsUI(node);
    auto& screen = *node.Get<SpecialEventsUI>();
    screen.Init().Forget();
    ASSERT_TRUE(StepUntil([&] { return !screen.spinner.ActiveSelf(); }, 5));
    for (const Node& group :
         {screen.joinButton, screen.playButton, screen.doneMatch, screen.subscriptionClosed,
          screen.onlyVisible, screen.joined, screen.myPosition}) {
      EXPECT_FALSE(group.ActiveSelf()) << group.Name() << " from day " << joinFrom;
    }
    node.Destroy();
  }
}

TEST_F(Ticketed, TheCardsOfThePlayableEventsTablesWearItsCockade) {
  AppBuilder app;
  Install(app);
  ServiceLocator::AddAsset<store::Graphics>(app);
  RootContainer().Bind<store::Graphics>(&Shared<store::Graphics>());
  auto e = Event("C", -2, -1, 3);
  e->tables = {"Table_2"};
  server.events = {e};
  Load();
  const Node card = Instantiate([](Node node) {
    home::BuildChooseTableButton(node, {.material = "Table_2", .folder = "match/tables/Table_2"});
  });
  auto& button = *card.Get<home::ChooseTableButton>();
  ASSERT_TRUE(button.specialEventCockade);
  table->id = "Table_2";
  struct Case {
    bool canPlay;
    bool invite;
    std::string_view label;
  } cases[] = {{true, false, "EVENT ON"}, {false, false, "PLAY NOW!"}, {true, true, "PLAY NOW!"}};
  for (const auto& [canPlay, invite, label] : cases) {
    controller.CurrentEvent->canPlay = canPlay;
    button.ChooseTableButton::Fill(table, invite, {});
    EXPECT_EQ(button.specialEventCockade.ActiveSelf(), label == "EVENT ON") << label;
    EXPECT_EQ(button.playNowLabel->GetText(), label);
  }
  table->id = "Table_3";
  controller.CurrentEvent->canPlay = true;
  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_FALSE(button.specialEventCockade.ActiveSelf()) << "a table of no event";
}

TEST(TicketRecords, LeaguesTotalsKindsAndDates) {
  SpecialTicket granted;
  granted.specialEvent = "xmas22";
  EXPECT_EQ(granted.TicketType(), "special_xmas22");
  EXPECT_EQ(GameTicketNew().TicketType(), "game");
  EXPECT_EQ(granted.TotalTickets(), 0) << "without a league list";
  EXPECT_EQ(&granted.GetLeague(3), &BaseTicket::Empty());
  granted.league = List<BaseTicket::TicketData>{{.qty = 2, .league = 1}, {.qty = 5, .league = 3}};
  EXPECT_EQ(granted.TotalTickets(), 7);
  EXPECT_EQ(granted.GetLeague(3).qty, 5);
  EXPECT_EQ(granted.GetLeague(4).qty, 0);

  GameTicket old;
  EXPECT_EQ(old.Last(), DateTime());
  old.last = "2021-03-04";
  EXPECT_EQ(old.Last().Day(), 4);
  EXPECT_EQ(old.Last().Month(), 3);
  EXPECT_TRUE(old.Prize().IsEmpty());
  PhaseContext phase("Quarter", 1);
  EXPECT_TRUE(phase.IsEmpty());
  phase.encountered.Add({.id = "b", .name = "Bruno"});
  EXPECT_TRUE(phase.IsFull());
}

}  // namespace
}  // namespace tresk::events

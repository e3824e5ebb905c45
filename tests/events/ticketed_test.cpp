/*
 * Drives the ticketed events' controller, screens and popups against a server that lives in
 * memory. A test fills `server.events`, loads, and then reads the controller or a screen built for
 * the occasion. The server answers with copies, so a flag changed on its events reaches the
 * controller or a screen only through another read, while a flag changed on the controller's own
 * events counts at once. The second fixture adds navigation and chains of phases that share one
 * master event.
 */
#include <functional>

#include "data/currency/graphics.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "events/framework/match_extension.h"
#include "events/framework/unified_special_events_controller.h"
#include "events/install.h"
#include "events/ticketed/special_events_controller.h"
#include "events/ticketed/special_events_manager.h"
#include "events/ticketed/special_events_screens.h"
#include "events/ticketed/ticket_records.h"
#include "foundation/services/service_locator.h"
#include "home/choose_table/choose_table_button.h"
#include "match/join/choose_table_context.h"
#include "match/match_extension.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/base/clock.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/text/text.h"
#include "support/engine/engine_test.h"
#include "support/game/currency_graphics.h"
#include "support/game/navigation_test.h"
#include "support/game/offline_data.h"
#include "ui/badge/user_info_panel.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::events {
namespace {

// A date that many days from now, as UTC text; negative values lie in the past and fractions
// count, so 1.5 is 36 hours ahead. Windows built from it move with the clock, and the tests hold
// on whatever day they run.
std::string Day(double days) {
  return DateTime::UtcNow().AddDays(days).ToString("yyyy-MM-dd'T'HH:mm:ss'Z'");
}

// Joining closes when play ends, not when it starts: Event("A", -9, -8, -6) can be joined from day
// -9 to day -6 and played from day -8 to day -6. The flags canJoin, canPlay and canRedeem are left
// alone, so a test that needs one sets it itself.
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
    // Counted before the failure check, so that refused calls show in the number of tries too.
    ++calls;
    if (fail) return Promise<GetSpecialEventsResponse>::Rejected(Error("down"));
    GetSpecialEventsResponse response;
    // A copy for each answer keeps the controller's events apart from the list that the test goes
    // on editing.
    for (const auto& e : events) response.events.Add(MakeRef<cloud::SpecialEvent>(*e));
    return Promise<GetSpecialEventsResponse>::Fulfilled(response);
  }
  Promise<cloud::GetSpecialEventResponse> GetEvent(std::string id, bool) override {
    ++eventCalls;
    for (const auto& e : events) {
      if (e->_id != id) continue;
      cloud::GetSpecialEventResponse response;
      response.eventData = MakeRef<cloud::SpecialEvent>(*e);
      // The flag clears itself on use, so a read that follows is answered at once while this one
      // still waits.
      if (holdNext) {
        // Answered as things stand now, and only once the test lets it go.
        holdNext = false;
        const PromiseResolutionSource<cloud::GetSpecialEventResponse> held;
        // The response is captured by value: edits made to the event between the read and the
        // release do not appear in it.
        release = [held, response] { held.Fulfill(response); };
        return held.Promise();
      }
      return Promise<cloud::GetSpecialEventResponse>::Fulfilled(response);
    }
    return Promise<cloud::GetSpecialEventResponse>::Rejected(Error("no"));
  }
  Promise<> JoinEvent(EventRef evt) override {
    // Marks the event that was passed in, which may be the controller's copy. The entry in
    // `events` stays as it was, so a test that reads the event again after a join has to change
    // the server's side as well.
    evt->isJoined = true;
    return Promise<>::Fulfilled();
  }
  Promise<> RedeemEvent(EventRef evt) override {
    // An event without player data is still answered as redeemed; there is just nothing to mark.
    if (evt->userData) evt->userData->redeemed = true;
    return Promise<>::Fulfilled();
  }

  List<EventRef> events;
  bool fail = false;
  int calls = 0;
  int eventCalls = 0;
  /// The next event read waits for `release`.
  bool holdNext = false;
  // Empty until a read has been held, and calling it empty would throw, so a test asserts it
  // before the call.
  std::function<void()> release;
};

class Ticketed : public NavigationTest {
 public:
  // The shared instance is the very object that `server` refers to, so what a test scripts there
  // is what the controller is told.
  Ticketed() { controller.userContext = Shared<FakeContext>(); }

  void Load() {
    controller.LoadSpecialEvents().Forget();
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(StepUntil([&] { return controller.IsReady; }, 30));
  }

  /// The server's only event, open to join, loaded.
  EventRef LoadJoinable(std::string id, double joinFrom, double playFrom, double playTo) {
    auto e = Event(std::move(id), joinFrom, playFrom, playTo);
    e->canJoin = true;
    server.events = {e};
    Load();
    // This is the server's object. The controller holds a copy of it, to be read through
    // CurrentEvent.
    return e;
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
  // Set by hand, as a load under way would have it, to show that an inactive event clears this
  // flag as well as raising IsReady.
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
  // Listed in the reverse of the expected order, so the order of the list cannot produce the
  // result. Day 0 lies after A's play, which ended on day -6, inside B's play from -1 to 2, and
  // before C can be joined on day 5.
  server.events = {later, running, prize};
  Load();
  EXPECT_EQ(controller.CurrentEvent->_id, "A");
  EXPECT_EQ(controller.VisibleEvents.First()->_id, "A");
  // Rank 0 counts as no rank: canRedeem is still set, yet the event no longer has a prize waiting
  // and B moves up.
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
  // The shared masterEvent is what makes the two a chain; P1 is running and P2 starts on day 3.
  first->masterEvent = "M";
  auto second = Event("P2", -3, 3, 4);
  second->masterEvent = "M";
  server.events = {first, second};
  Load();
  ASSERT_EQ(controller.ChainedEvents().Count(), 2);
  EXPECT_FALSE(controller.ChainedEvents()[1]->isJoined);
  // Written on the server's object only. The chain's copy still says not joined until the load
  // below replaces or updates it.
  second->isJoined = true;
  Load();
  EXPECT_TRUE(controller.ChainedEvents()[1]->isJoined);
}

TEST_F(Ticketed, AListThatKeepsFailingIsTriedFiveTimesAndEndsReadyWithNone) {
  server.fail = true;
  controller.LoadSpecialEvents().Forget();
  Step();
  EXPECT_EQ(server.calls, 1);
  // The waits between the five tries grow by a second each, 1 + 2 + 3 + 4 = 10, and one second
  // more gives the last try room.
  StepSeconds(1 + 2 + 3 + 4 + 1);
  EXPECT_EQ(server.calls, 5);
  EXPECT_TRUE(controller.IsReady);
  EXPECT_TRUE(controller.IsLoading);
  EXPECT_FALSE(controller.CurrentEvent);
  // Five tries have four waits between them, and each wait logs how many tries are left, from 4
  // down to 1.
  for (int left = 4; left > 0; --left) {
    EXPECT_TRUE(TakeError(Format("Wait attempts: {0}", left)));
  }
}

TEST_F(Ticketed, JoinAndRedeemGoThroughTheServerOnce) {
  const EventRef e = LoadJoinable("J", -1, 1, 3);
  bool joined = false;
  controller.JoinEvent(controller.CurrentEvent).Then(this, [&] { joined = true; });
  Step();
  EXPECT_TRUE(joined);
  // No second load is needed here, because the fake server sets the flag on the event it is
  // handed.
  EXPECT_TRUE(controller.CurrentEvent->isJoined);
  bool refused = false;
  // A missing event comes back as a rejected promise, so callers handle it where they handle a
  // refusal by the server.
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

  // Before this call the same table belonged to no event: the hooks go by the selected event, not
  // by what the server lists.
  controller.SelectEvent(e, false);
  EXPECT_TRUE(hooks.playsForEvent(*table));
  EXPECT_EQ(hooks.settledFor(), e);
  // The selection is unchanged; the event lists only Table_1, so another table's match is not
  // played for it.
  table->id = "Table_2";
  EXPECT_FALSE(hooks.playsForEvent(*table));

  // A start that the server answers without the event drops it.
  cloud::TreskStartMatchResult answer;
  answer.EventData = e;
  hooks.started(&answer);
  EXPECT_EQ(controller.SelectedEvent, e);
  // A null answer is treated as one that names no event.
  hooks.started(nullptr);
  EXPECT_FALSE(controller.SelectedEvent);
}

TEST_F(Ticketed, AnEventNotJoinedWithoutPlayerDataReadsNothingPlayedAndNoRank) {
  // Join window open but not joinable, then the play window running without a play.
  for (const double joinFrom : {-1.0, -3.0}) {
    // The passes give windows of -1, 0, 3 and -3, -2, 3. Neither sets canJoin or canPlay, so an
    // open window alone must not bring up a button, and without player data there is no position
    // to show.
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
    // Each pass looks at a screen of its own, with nothing left over from the first windows.
    node.Destroy();
  }
}

// The screen shown again waits a moment on the answer it kept; a join that drops that answer
// meanwhile leaves the screen its copy to show.
TEST_F(Ticketed, AKeptAnswerThatAJoinDropsWhileTheScreenWaitsOnItIsStillShown) {
  LoadJoinable("U", -1, 0, 3);
  const Node node = Scenes::World().AddChild("Event");
  BuildSpecialEventsUI(node);
  auto& screen = *node.Get<SpecialEventsUI>();
  screen.Init().Forget();
  ASSERT_TRUE(StepUntil([&] { return !screen.spinner.ActiveSelf(); }, 5));
  // There is no step between these two calls: the kept answer has to be dropped while the second
  // Init is still waiting on it.
  screen.Init().Forget();
  screen.ResetCache();
  ASSERT_TRUE(StepUntil([&] { return !screen.spinner.ActiveSelf(); }, 5));
  EXPECT_TRUE(screen.joinButton.ActiveSelf());
  node.Destroy();
}

TEST_F(Ticketed, TheCardsOfThePlayableEventsTablesWearItsCockade) {
  AppBuilder app;
  Install(app);
  ProvideCurrencyGraphics(app);
  auto e = Event("C", -2, -1, 3);
  // Replaced before the load, so that the controller's copy carries Table_2 as well.
  e->tables = {"Table_2"};
  server.events = {e};
  Load();
  const Node card = Instantiate([](Node node) {
    home::BuildChooseTableButton(node, {.material = "Table_2", .folder = "match/tables/Table_2"});
  });
  auto& button = *card.Get<home::ChooseTableButton>();
  ASSERT_TRUE(button.specialEventCockade);
  table->id = "Table_2";
  // The cockade needs a playable event and no invite; when either condition fails, the card falls
  // back to its ordinary label.
  struct Case {
    bool canPlay;
    bool invite;
    std::string_view label;
  } cases[] = {{true, false, "EVENT ON"}, {false, false, "PLAY NOW!"}, {true, true, "PLAY NOW!"}};
  for (const auto& [canPlay, invite, label] : cases) {
    // Set on the controller's own event, which the button reads at its next Fill, so the cases
    // need no load between them.
    controller.CurrentEvent->canPlay = canPlay;
    // The qualified name calls this class's own Fill even if Fill is virtual and overridden.
    button.ChooseTableButton::Fill(table, invite, {});
    EXPECT_EQ(button.specialEventCockade.ActiveSelf(), label == "EVENT ON") << label;
    EXPECT_EQ(button.playNowLabel->GetText(), label);
  }
  table->id = "Table_3";
  controller.CurrentEvent->canPlay = true;
  button.ChooseTableButton::Fill(table, false, {});
  EXPECT_FALSE(button.specialEventCockade.ActiveSelf()) << "a table of no event";
}

TEST_F(Ticketed, TheJoinPopupsReelShowsOnlyWhatATableOfMultiplesPays) {
  LoadJoinable("R", -1, 1, 3);
  const Node node = Scenes::World().AddChild("Join");
  BuildSpecialEventsJoinPopup(node);
  auto& popup = *node.Get<SpecialEventsJoinPopup>();
  popup.Fill();
  EXPECT_FALSE(popup.reel.area.ActiveSelf()) << "a table that pays no multiples has no reel";
  // Changed on the controller's event in place: the prizes come from its tables, so both
  // GetSpinPrizes and the popup's next Fill follow. The table it had before was Table_1.
  controller.CurrentEvent->tables = {"Table_3"};
  const auto prizes = controller.GetSpinPrizes();
  ASSERT_FALSE(prizes.IsEmpty()) << "the shipped Table_3 pays multiples of its bet";
  popup.Fill();
  EXPECT_TRUE(popup.reel.area.ActiveSelf());
  EXPECT_EQ(controller.GetTableValue("max"), prizes.Max());
}

/// A chain of three phases of one master event, a day apart.
class Phases : public Ticketed {
 public:
  // Takes the play window of each phase in days and opens its joining one day earlier: {-1, 1} can
  // be joined from day -2. The result is the controller's chain, so flags set on it are seen by
  // the screens at once, until a later read of the event brings the server's state back.
  List<EventRef> Chain(std::initializer_list<std::array<double, 2>> play) {
    List<EventRef> chain;
    int n = 0;
    for (const auto& [from, to] : play) {
      auto e = Event(Format("P{0}", ++n), from - 1, from, to);
      e->masterEvent = "M";
      // Two prize places for each phase, the first worth 100 coins times the phase's number: 100,
      // 200, 300. The number has already been raised by the Format call above.
      e->prizes = {cloud::SpecialEventPrize(), cloud::SpecialEventPrize()};
      e->prizes[0].currencies = {{.type = "Coins", .value = 100 * n}};
      chain.Add(e);
    }
    server.events = chain;
    Load();
    return controller.ChainedEvents();
  }

  Phases() {
    // The screen that the congratulations open; the tests build their own to look at.
    navigation::AddScreen(app, kSpecialEventsUIProxy, [](Node) {});
    navigation::AddScreen(app, match::kChooseTablePanel, [](Node) {});
    // Comes after both screens have been added to `app`.
    Start();
  }

  MultiSpecialEventsUI& Screen() {
    const Node node = Scenes::World().AddChild("Multi");
    BuildMultiSpecialEventsUI(node);
    // Takes the place of the proxy screen added in the constructor, so that the manager holds the
    // same panel the test looks at.
    manager.panels[kSpecialEventsUIProxy] = navigation::PanelOf(node);
    return *node.Get<MultiSpecialEventsUI>();
  }

  // The spinner's going is the sign that the phase has been drawn; reading the screen sooner would
  // show an unfinished filling.
  void Enter(MultiSpecialEventsUI& screen) {
    screen.Fill();
    ASSERT_TRUE(StepUntil([&] { return !screen.spinner.ActiveSelf(); }, 5));
  }

  SpecialEventsManager& manager = Shared<SpecialEventsManager>();
};

TEST_F(Phases, TheScreenOpensOnTheRunningPhaseElseTheNextElseTheLast) {
  struct Case {
    std::initializer_list<std::array<double, 2>> play;
    int focus;
  } cases[] = {{{{-3, -2}, {-1, 1}, {2, 3}}, 1},
               {{{-3, -2}, {1, 1.5}, {2, 3}}, 1},
               {{{-5, -4}, {-3, -2}, {2, 3}}, 2},
               {{{-5, -4}, {-3, -2}, {-2, -1}}, 2}};
  // With day 0 as now, the first case has phase 1 running from -1 to 1. The second has none
  // running and the next from 1 to 1.5, again index 1. The third has only the one from day 2 left,
  // index 2. In the fourth all are over and the last one is taken.
  for (const auto& [play, focus] : cases) {
    Chain(play);
    auto& screen = Screen();
    Enter(screen);
    EXPECT_EQ(screen.FocusedEvent(), focus);
    EXPECT_EQ(screen.EventData(), controller.ChainedEvents()[focus]);
    EXPECT_TRUE(screen.tabs->tabsOn[focus].ActiveSelf()) << "the tab follows the phase";
    screen.GetNode().Destroy();
  }
}

// A return shows the kept answer at once and reads the event again behind it, so that the count
// and the ranking follow those who joined meanwhile; after playing, it is read once.
TEST_F(Phases, AReturnShowsTheKeptRankingAtOnceAndReadsItAgainBehindIt) {
  Chain({{-1, 1}});
  auto& screen = Screen();
  Enter(screen);
  // Taken as a base because the first entry is only known to read at least once; the counts below
  // are relative to it.
  const int loaded = server.eventCalls;
  EXPECT_GE(loaded, 1);
  const auto count = [&] { return screen.participantCounts[0]->GetText(); };
  EXPECT_EQ(count(), "0");
  // Only the server knows of this, so the count can turn to 3 only through a new read.
  server.events[0]->joinedCount = 3;  // others join
  Enter(screen);
  EXPECT_TRUE(StepUntil([&] { return count() == "3"; }, 2)) << count();
  EXPECT_EQ(server.eventCalls, loaded + 1);
  // Playing changes the ranking, so the next entry adds a single read to the two counted so far:
  // `loaded`, one behind the kept answer, and this one.
  screen.PlayButtonClick();
  Enter(screen);
  EXPECT_EQ(server.eventCalls, loaded + 2) << "after playing, the ranking is asked for once";
}

// The event read again behind the kept answer comes back only after the player has joined: what
// it says of before the join is not drawn over the joined screen.
TEST_F(Phases, AnAnswerReadAgainThatComesBackAfterAJoinDrawsNothing) {
  Chain({{-1, 1}});
  // Set after Chain has loaded, so the join button below shows that the screen reads the event
  // itself.
  server.events[0]->canJoin = true;
  auto& screen = Screen();
  Enter(screen);
  ASSERT_TRUE(screen.joinButton.ActiveSelf());
  server.holdNext = true;
  Enter(screen);  // the kept answer, and the event read again, held
  ASSERT_TRUE(server.release);
  auto& e = *server.events[0];
  // The server's state after the join, written by hand. The held answer was copied earlier and
  // still says canJoin, with a count of 0.
  e.isJoined = true, e.canJoin = false, e.canPlay = true, e.joinedCount = 1;
  screen.JoinButtonClick();
  ASSERT_TRUE(StepUntil([&] { return screen.playButton.ActiveSelf(); }, 2));
  // Drawn now, the old answer would bring the join button back and turn the count from 1 to 0,
  // which the lines below rule out.
  server.release();
  Step(5);
  EXPECT_TRUE(screen.playButton.ActiveSelf());
  EXPECT_FALSE(screen.joinButton.ActiveSelf());
  EXPECT_EQ(screen.participantCounts[0]->GetText(), "1");
}

TEST_F(Phases, AnEndedPhaseSaysSoAndAWaitingPrizeHidesTheLaterPhasesPlay) {
  const auto chain = Chain({{-3, -2}, {-1, 1}, {2, 3}});
  auto& screen = Screen();
  Enter(screen);
  screen.SelectEvent(0);
  ASSERT_TRUE(StepUntil([&] { return !screen.spinner.ActiveSelf(); }, 5));
  EXPECT_TRUE(screen.activePhaseFinished->GetNode().ActiveSelf());
  EXPECT_NE(screen.activePhaseFinished->GetText().find('2'), std::string::npos)
      << screen.activePhaseFinished->GetText();
  EXPECT_NE(screen.subscriptionsClosedPhase->GetText().find(' '), std::string::npos)
      << "the label and the concluded word: " << screen.subscriptionsClosedPhase->GetText();
  EXPECT_TRUE(screen.scrollViewport.ActiveSelf());
  screen.SelectEvent(2);
  ASSERT_TRUE(StepUntil([&] { return !screen.spinner.ActiveSelf(); }, 5));
  EXPECT_TRUE(screen.futurePhase.ActiveSelf());
  EXPECT_FALSE(screen.scrollViewport.ActiveSelf());
  EXPECT_FALSE(screen.activePhaseFinished->GetNode().ActiveSelf());

  screen.ShowPlayButton();
  EXPECT_TRUE(screen.playButton.ActiveSelf());
  // `chain` holds the controller's events, so the next ShowPlayButton sees the prize without a
  // load.
  chain[0]->canRedeem = true;
  chain[0]->userData = cloud::UserSpecialEventData{.rank = 1};
  screen.ShowPlayButton();
  EXPECT_FALSE(screen.playButton.ActiveSelf()) << "the first phase's prize comes first";

  // Writing the current phase, or one past the last, fills nothing again.
  screen.SetFocusedEvent(2);
  // Three phases have the indexes 0 to 2, so 3 is out of range and the focus stays where it was.
  screen.SetFocusedEvent(3);
  EXPECT_FALSE(screen.spinner.ActiveSelf());
  EXPECT_EQ(screen.FocusedEvent(), 2);
}

TEST_F(Phases, TheClosedLabelShowsOnlyWhenNoPhaseWasJoinedAndAllRegistrationsEnded) {
  // An event's joining ends with its play, so these three closed on days -5, -3 and -1.
  const auto chain = Chain({{-6, -5}, {-4, -3}, {-2, -1}});
  auto& screen = Screen();
  screen.ShowSubscriptionClosed();
  EXPECT_TRUE(screen.subscriptionsClosedLabel.ActiveSelf());
  // One joined phase is enough to take the label away, even though all registrations are still
  // over.
  controller.ChainedEvents()[1]->isJoined = true;
  screen.ShowSubscriptionClosed();
  EXPECT_FALSE(screen.subscriptionsClosedLabel.ActiveSelf());
}

TEST_F(Phases, ThePrizeOfAPhaseOpensTheScreenOnThatPhaseOnce) {
  const auto chain = Chain({{-3, -2}, {-1, 1}, {2, 3}});
  chain[0]->canRedeem = true;
  // Chain gives each phase two prize places, so rank 2 is the last that wins.
  chain[0]->userData = cloud::UserSpecialEventData{.rank = 2, .score = 40};
  chain[0]->userData->prizes.currencies = {{.type = "Tokens", .value = 500}};
  auto& screen = Screen();
  const Node popup = Scenes::World().AddChild("Congrats");
  BuildMultiSpecialEventsCongratsPopup(popup);
  auto& congrats = *popup.Get<MultiSpecialEventsCongratsPopup>();
  EXPECT_EQ(congrats.EventData(), chain[0]);
  congrats.Fill();
  EXPECT_TRUE(congrats.phaseJackpots[0].ActiveSelf());
  EXPECT_FALSE(congrats.phaseJackpots[1].ActiveSelf());
  EXPECT_TRUE(congrats.winner.ActiveSelf()) << "a rank equal to the prize places wins";
  EXPECT_EQ(congrats.winnerPosition.scores->GetText(), "40");
  EXPECT_FALSE(congrats.coinsIcon.ActiveSelf());
  EXPECT_TRUE(congrats.tokensIcon.ActiveSelf());
  EXPECT_TRUE(congrats.phasePrizeCoinsTokensIcons[0].ActiveSelf()) << "the first phase's chest";
  EXPECT_FALSE(congrats.phasePrizeCoinsIcons[0].ActiveSelf());

  // Names the phase for the next entry only. The first Enter below uses the request up and opens
  // on index 0; the second goes by the dates and opens on the running phase, index 1.
  congrats.NavigateToMainPanel(chain[0]->_id);
  Enter(screen);
  EXPECT_EQ(screen.FocusedEvent(), 0);
  Enter(screen);
  EXPECT_EQ(screen.FocusedEvent(), 1) << "the next plain entry takes the running phase";

  // The screen's load took the server's copy.
  chain[0]->canRedeem = true;
  // Rank 3 is one past the two prize places, which turns the same popup to its losing side.
  chain[0]->userData = cloud::UserSpecialEventData{.rank = 3};
  congrats.Fill();
  EXPECT_TRUE(congrats.loser.ActiveSelf());
  EXPECT_EQ(congrats.loserPosition.positionNumber->GetText(), "3");
}

TEST_F(Phases, ThePopupsShowThePicturesOfTheirPhase) {
  const auto chain = Chain({{-3, -2}, {-1, 1}, {2, 3}});
  ASSERT_EQ(controller.CurrentEvent, chain[1]);
  const Node join = Scenes::World().AddChild("Join");
  BuildMultiSpecialEventsJoinPopup(join);
  auto& popup = *join.Get<MultiSpecialEventsJoinPopup>();
  popup.Fill();
  for (int i = 0; i < 3; ++i) {
    // The join popup follows the current event, here the running phase at index 1, and shows the
    // pictures of no other phase.
    EXPECT_EQ(popup.pictures.phaseJackpots[i].ActiveSelf(), i == 1) << i;
    EXPECT_EQ(popup.pictures.phaseCockades[i].ActiveSelf(), i == 1) << i;
  }
  // The rules follow the screen's phase, with that phase's jackpot.
  auto& screen = Screen();
  Enter(screen);
  screen.SelectEvent(2);
  const Node rulesNode = Scenes::World().AddChild("Rules");
  BuildMultiSpecialEventsRulesPopup(rulesNode);
  auto& rules = *rulesNode.Get<MultiSpecialEventsRulesPopup>();
  rules.Fill();
  EXPECT_EQ(rules.EventData(), chain[2]);
  EXPECT_TRUE(rules.phaseJackpots[2].ActiveSelf());
  // The third phase's first prize is 100 * 3 coins.
  EXPECT_EQ(rules.phasePrizeCoinsTMP[2]->GetText(), "300");
  EXPECT_EQ(rules.ruleContainer.ChildCount(), 4);
}

TEST_F(Phases, TheRankingMarksItsGapAndThePlayersOwnRowWhichReadsItsNameLikeAnyOther) {
  const auto chain = Chain({{-3, -2}, {-1, 1}, {2, 3}});
  const auto me = data::CurrentUser();
  ASSERT_TRUE(me);
  // The name holds the guest marker as it is stored; the row must show it resolved, for the player
  // as for the others.
  me->name = "$GUEST$ 77";
  cloud::SpecialEventLeaderboard board;
  for (int rank = 1; rank <= 3; ++rank) {
    cloud::SpecialEventLeaderboardEntry entry;
    entry.rank = rank;
    entry.userId = Format("u{0}", rank);
    entry.user = MakeRef<data::TreskUser>();
    entry.user->name = Format("Rival {0}", rank);
    board.top.Add(entry);
  }
  cloud::SpecialEventLeaderboardEntry mine;
  // From rank 3 to rank 40 there is a break, so the merge puts a gap row at index 3 and the player
  // at index 4.
  mine.rank = 40;
  mine.userId = me->UserId;
  mine.user = me;
  board.aroundMe.Add(mine);
  auto& screen = Screen();
  screen.scroll->data = board.MergeLeaderboardChunks(me->UserId);
  // The last index, 4 of five rows, is the player's own.
  screen.scroll->ResetElements(screen.scroll->data.Count() - 1);
  const Node rows = screen.scroll->scroll->content;
  ASSERT_EQ(rows.ChildCount(), 5) << "three, the gap, the player";
  EXPECT_TRUE(rows.Child(3).Get<SpecialEventsLeaderboardElement>()->dots.ActiveSelf());
  const auto& own = *rows.Child(4).Get<SpecialEventsLeaderboardElement>();
  EXPECT_TRUE(own.userHighlight.ActiveSelf());
  EXPECT_EQ(own.score->color, own.meFontColor);
  EXPECT_EQ(own.userInfo->userName->GetText().find("$GUEST$"), std::string::npos)
      << own.userInfo->userName->GetText();
  EXPECT_NE(rows.Child(0).Get<SpecialEventsLeaderboardElement>()->score->color, own.meFontColor);
}

// The event's answer comes after the player has left its screen: the ranking is filled behind,
// and its centring on the player's row waits for the screen's next filling.
TEST_F(Phases, ARankingFilledAfterItsScreenWasLeftStartsNothingOnIt) {
  Chain({{-1, 1}});
  const auto me = data::CurrentUser();
  ASSERT_TRUE(me);
  cloud::SpecialEventLeaderboard board;
  cloud::SpecialEventLeaderboardEntry mine;
  mine.rank = 1;
  mine.userId = me->UserId;
  mine.user = me;
  board.top.Add(mine);
  auto& screen = Screen();
  screen.scroll->data = board.MergeLeaderboardChunks(me->UserId);
  // Hidden before the rows are reset, which is the order of an answer that arrives late. The row
  // must still be made, so that it is there when the screen returns.
  screen.GetNode().SetActive(false);
  screen.scroll->ResetElements(0);
  Step(3);
  EXPECT_EQ(screen.scroll->scroll->content.ChildCount(), 1);
}

TEST(TicketRecords, LeaguesTotalsKindsAndDates) {
  SpecialTicket granted;
  granted.specialEvent = "xmas22";
  EXPECT_EQ(granted.TicketType(), "special_xmas22");
  EXPECT_EQ(GameTicketNew().TicketType(), "game");
  EXPECT_EQ(granted.TotalTickets(), 0) << "without a league list";
  // Compared by address: without a list, the lookup gives the one shared empty entry and makes
  // none of its own.
  EXPECT_EQ(&granted.GetLeague(3), &BaseTicket::Empty());
  granted.league = List<BaseTicket::TicketData>{{.qty = 2, .league = 1}, {.qty = 5, .league = 3}};
  EXPECT_EQ(granted.TotalTickets(), 7);
  EXPECT_EQ(granted.GetLeague(3).qty, 5);
  // A league missing from the list reads as holding no tickets, the same as having no list at all.
  EXPECT_EQ(granted.GetLeague(4).qty, 0);

  GameTicket old;
  // An unset date gives a default DateTime, so callers need no check before reading it.
  EXPECT_EQ(old.Last(), DateTime());
  old.last = "2021-03-04";
  EXPECT_EQ(old.Last().Day(), 4);
  EXPECT_EQ(old.Last().Month(), 3);
  EXPECT_TRUE(old.Prize().IsEmpty());
  // A phase with a single place: empty at first, and full once one opponent has been met.
  PhaseContext phase("Quarter", 1);
  EXPECT_TRUE(phase.IsEmpty());
  phase.encountered.Add({.id = "b", .name = "Bruno"});
  EXPECT_TRUE(phase.IsFull());
}

}  // namespace
}  // namespace tresk::events

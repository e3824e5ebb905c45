#include <set>

#include "data/config/records/bot_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/tables_service.h"
#include "foundation/async/promise_timer.h"
#include "home/choose_table/choose_table_controller.h"
#include "home/training/single_player_controller.h"
#include "match/anti_auto_clicker/anti_auto_clicker_manager.h"
#include "match/join/game_hand_off.h"
#include "match/join/i_online_joins.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "match/join/join_room_spinner_popup.h"
#include "match/join/offline_join_random_operation.h"
#include "match/join/tresk_bot_factory.h"
#include "match/match_flow.h"
#include "multiplayer/session/errors.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/application.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/scenes.h"
#include "platform/net/api_errors.h"
#include "support/game/signed_in_test.h"
#include "ui/install.h"
#include "ui/kit/kit.h"

namespace tresk::match {
namespace {

/// A search that ends after a while, with its error or else alone at the table, and that does not
/// hear an abort.
struct FailingSearch : JoinOperation {
  FailingSearch(float seconds, ErrorPtr error) : seconds(seconds), error(std::move(error)) {}
  data::PlayMode OpMode() const override { return data::PlayMode::Multiplayer; }
  Promise<JoinOperationResult> ConnectToRoom() override {
    // As a search whose connection the closing game takes down with it.
    if (endsAtTheClose) {
      co_await Promise<>([this](const auto&, const Promise<>::Reject& reject) {
        Application::Quitting().Subscribe(
            this, [reject] { reject(net::ConnectionError("The socket was closed")); });
      });
    }
    const auto timer = ServiceLocator::PromiseTimer();
    // A search that waits in vain for its players runs out of time, as matchmaking's own does.
    if (timesOut) co_await timer->WaitFor(seconds * 100).Timeout(timer->WaitFor(seconds));
    co_await timer->WaitFor(seconds);
    if (error) error.Throw();
    co_return JoinOperationResult{{JoinArgs.currentUser}, 1};
  }

  float seconds;
  ErrorPtr error;
  bool timesOut = false;
  bool endsAtTheClose = false;
};

struct FailingOnline : RefCounted, IOnlineJoins {
  bool Available() const override { return true; }
  Ref<JoinOperation> CreateRandomSearch() override {
    ++searches;
    auto search = MakeRef<FailingSearch>(seconds, error);
    search->timesOut = timesOut;
    search->endsAtTheClose = endsAtTheClose;
    return search;
  }
  Ref<JoinOperation> CreateInvite(const JoinOperationArgs&) override { return {}; }
  Ref<JoinOperation> CreateRematch() override { return {}; }
  bool IsRandomSearch(const JoinOperation& op) const override {
    return typeid(op) == typeid(FailingSearch);
  }
  bool IsRematch(const JoinOperation&) const override { return false; }
  /// The match that a search found.
  Optional<std::string> SessionId() const override { return "found-match"; }
  Promise<> Leave() override {
    ++leaves;
    return Promise<>::Fulfilled();
  }

  float seconds = 0;
  ErrorPtr error;
  bool timesOut = false;
  bool endsAtTheClose = false;
  int searches = 0;
  int leaves = 0;
};

void InstallBareTable(AppBuilder& app) {
  navigation::AddScreen(app, kGameTablePanel, [](Node panel) { kit::PanelFrame(panel); });
}

void InstallFailingOnline(AppBuilder& app) {
  app.AddBindings([](Container& container) {
    container.BindSingle<FailingOnline>();
    container.BindAlias<IOnlineJoins, FailingOnline>();
  });
}

class Joining : public SignedInTest {
 public:
  void Begin(std::vector<InstallFunction> more = {}) {
    more.insert(more.begin(),
                {navigation::Install, ui::Install, InstallMatchFlow, InstallBareTable});
    StartSignedIn(more);
    jrc = ServiceLocator::JoinRoomController();
  }

  static JoinOperationArgs At(std::string_view tableId) {
    return {.table = Services::Get<data::ITreskKorvexTablesService>()->GetFromId(0, tableId),
            .currentUser = Me()};
  }

  /// Empty for a success.
  ErrorPtr FailureOf(const Promise<>& join) {
    EXPECT_TRUE(StepUntil([&] { return join.State() != PromiseState::Pending; }, 30));
    return join.RejectedReason();
  }

  /// Begins with `FailingOnline` for the online joins, its searches answering after `seconds`.
  auto BeginWithSearchesOf(float seconds) {
    Begin({InstallFailingOnline});
    const auto online = Scenes::Persistent()->GetContainer().Resolve<FailingOnline>();
    online->seconds = seconds;
    return online;
  }

  /// A search at Table_0 called off a second after it began; its join.
  Promise<> ASearchAbortedAfterASecond() {
    const Promise<> join = jrc->Join(At("Table_0"), true, stayHere);
    Step(1);
    jrc->AbortCurrent();
    return join;
  }

  const JoinRoomController::DoneCallback stayHere{kNoOwner,
                                                  [](Ref<JoinOperation>, JoinOperationArgs) {}};
  Handle<JoinRoomController> jrc;
};
TRESK_OVER_BOTH_TRANSPORTS(Joining);

TEST_P(Joining, ADoubleTapPaysOnceAndOpensTheTable) {
  Begin();
  const int64_t coins = Me()->Coins();
  const JoinOperationArgs args = At("Table_1");
  const Promise<> join = jrc->Join(args);
  const ErrorPtr second = FailureOf(jrc->Join(args));
  EXPECT_EQ(second.Message(), "Another JoinRoomOperation is already in progress.");
  EXPECT_TRUE(second.Is<BusyError>()) << "the first join goes on: this one is only called off";
  ASSERT_FALSE(FailureOf(join));

  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
  EXPECT_EQ(Me()->Coins(), coins - args.table->bet.value);
  const auto last = jrc->LastJoinOperation();
  EXPECT_EQ(last->Players[0], Me());
  EXPECT_FALSE(last->MatchId.empty());
  EXPECT_EQ((*GameHandOff::gameInitializer)->RandomSeed, last->MatchSeed);
  EXPECT_EQ(FailureOf(jrc->Join(args)).Message(), "Match already in progress");
}

// A training table of the chooser opens with no spinner over it, so a second tap can come while
// its start is on its way: it changes nothing, and is no error.
TEST_P(Joining, ASecondTapOnATrainingTableOfTheChooserIsTakenAsTheFirst) {
  Begin();
  net::Network::Get().faults.Add({"StartMatch", net::FaultKind::Stall});
  home::SinglePlayerController chooser;
  const auto table = At("TableT_2").table;
  ASSERT_TRUE(chooser.HandleTableClick(table, {}));
  Step(10);
  ASSERT_TRUE(jrc->IsJoining());
  EXPECT_TRUE(chooser.HandleTableClick(table, {}));
  net::Network::Get().faults.Clear();
  EXPECT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }));
  EXPECT_EQ(Me()->StartMatches(), 1);
}

TEST_P(Joining, ADeniedStartNeverOpensTheTable) {
  Begin();
  Arrange([](server::Player& player) { player.Add("coins", -player.Balance("coins")); });
  EXPECT_TRUE(FailureOf(jrc->Join(At("Table_1"))).Is<cloud::MatchDeniedException>());
  EXPECT_FALSE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
  EXPECT_FALSE(FailureOf(jrc->Join(At("Table_0"))));
}

TEST_P(Joining, AnAbortedJoinCostsNothingAndARematchKeepsTheSeats) {
  Begin();
  EXPECT_EQ(FailureOf(jrc->Rematch()).Message(), "Attempted to rematch w/out previous joins");
  JoinOperationArgs forced = At("Table_0");
  forced.forceSinglePlayer = true;
  const Promise<> aborted = jrc->Join(forced);
  jrc->AbortCurrent();
  EXPECT_TRUE(FailureOf(aborted).Is<CancelledError>());
  EXPECT_EQ(Me()->StartMatches(), 0);

  ASSERT_FALSE(FailureOf(jrc->Join(At("TableT_4"))));
  ASSERT_FALSE(FailureOf(jrc->Rematch()));
  EXPECT_EQ(jrc->LastJoinOperation()->OpMode(), data::PlayMode::Training);
  EXPECT_EQ(jrc->LastJoinOperation()->Players.Count(), 4);
  EXPECT_TRUE(jrc->SamePlayers(jrc->LastJoinOperation(), jrc->PreviousJoinOperation()));
  EXPECT_NE(jrc->LastJoinOperation()->MatchId, jrc->PreviousJoinOperation()->MatchId);
}

TEST_P(Joining, BotsStandNearThePlayerButNeverInLeagueFour) {
  Begin();
  const auto factory = MakeRef<TreskBotFactory>();
  const std::pair<int, std::set<int>> cases[] = {
      {0, {0, 1}}, {3, {2, 3, 5}}, {4, {3, 5}}, {5, {3, 5, 6}}, {7, {6, 7}}};
  for (const auto& [league, expected] : cases) {
    JoinOperationArgs args = At("Table_0");
    args.table->maxPlayers = 60;
    args.currentUser = MakeRef<data::TreskUser>();
    args.currentUser->league.currentLeague = league;
    const auto op = MakeRef<OfflineJoinRandomOperation>(factory, ServiceLocator::PromiseTimer(),
                                                        std::nullopt, 0);
    ASSERT_FALSE(FailureOf(op->Start(args)));
    std::set<int> leagues;
    for (const auto& bot : op->Players.Skip(1)) {
      leagues.insert(bot->League().CurrentLeague());
      EXPECT_TRUE(bot->Level() >= 6 && bot->Level() <= 11) << bot->Level();
      EXPECT_LE(bot->Scudetti, bot->League().CurrentLeague() / 2);
    }
    EXPECT_EQ(leagues, expected) << league;
    EXPECT_EQ(op->MatchSeed, 0);
    EXPECT_EQ(FailureOf(op->Start(args)).Message(), "This JoinOperation has already begun");
  }
}

TEST_P(Joining, NoOtherDrawMovesTheDealsAgainstBots) {
  Begin();
  const auto factory = MakeRef<TreskBotFactory>();
  const auto deal = [&](int unrelatedDraws) {
    for (int i = 0; i < unrelatedDraws; ++i) Random::Shared().Next();
    const auto op = MakeRef<OfflineJoinRandomOperation>(factory, ServiceLocator::PromiseTimer());
    EXPECT_FALSE(FailureOf(op->Start(At("Table_0"))));
    return op->MatchSeed;
  };
  Random::OfDeals() = Random(5);
  const int first = deal(0), second = deal(0);
  EXPECT_NE(first, second);
  Random::OfDeals() = Random(5);
  EXPECT_EQ(deal(3), first);
  EXPECT_EQ(deal(1), second);
  // A deal asked for is dealt once, and takes nothing from the stream.
  Random::OfDeals() = Random(5);
  DealNextFrom(42);
  EXPECT_EQ(deal(0), 42);
  EXPECT_EQ(deal(0), first);
}

TEST_P(Joining, AFailedSearchIsRetriedOrFallsBackToBots) {
  Begin({InstallFailingOnline});
  const auto online = Scenes::Persistent()->GetContainer().Resolve<FailingOnline>();
  const ErrorPtr broken = multiplayer::MatchmakingException("broken"),
                 late = CancelledByTimeoutError();
  const struct {
    float seconds;
    ErrorPtr error;
    bool fallbackToOffline, botOnTimeout;
    int searches;
    bool plays;
  } cases[] = {
      {1, broken, false, false, 2, true},
      {5, broken, true, false, 1, true},
      {5, broken, false, true, 1, false},
      {1, late, true, true, 1, true},
      {1, late, true, false, 1, false},
      {1, late, false, true, 1, false},
      {1, CancelledError("left"), true, true, 1, false},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    online->seconds = row.seconds;
    online->error = row.error;
    online->searches = 0;
    data::RemoteConfig()->SyncBotMatchmakingConfig()->botOnTimeout = row.botOnTimeout;
    const JoinOperationArgs args = At("Table_0");
    args.table->fallbackToOffline = row.fallbackToOffline;

    EXPECT_EQ(FailureOf(jrc->Join(args, true, stayHere)), row.plays ? nullptr : row.error);
    EXPECT_EQ(online->searches, row.searches);
    // A match kept by a screen that never opens its table holds off the next join for a while.
    EXPECT_TRUE(StepUntil([&] { return !jrc->IsJoining(); }, 30));
  }
  EXPECT_FALSE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
}

// A table's search that runs out of time, with no bots to fall back on, tells the player so and
// is no error of the game's.
TEST_P(Joining, ATableWhoseSearchTimesOutSaysSoWithoutAnError) {
  Begin({InstallFailingOnline, [](AppBuilder& app) {
           navigation::AddScreen(app, navigation::kHomePanel,
                                 [](Node panel) { kit::PanelFrame(panel); });
           app.AddAsset<home::ChooseTableController>();
           ServiceLocator::ProvideBound<home::ChooseTableController>();
         }});
  const auto online = Scenes::Persistent()->GetContainer().Resolve<FailingOnline>();
  online->seconds = 2;
  online->timesOut = true;
  data::RemoteConfig()->SyncBotMatchmakingConfig()->botOnTimeout = false;
  const JoinOperationArgs args = At("Table_0");
  args.table->fallbackToOffline = false;

  ServiceLocator::ChooseTableController()->ChooseTable(args.table);
  ASSERT_TRUE(StepUntil([&] { return bool(jrc->CurrentJoinOperation()); }));
  ASSERT_TRUE(StepUntil([&] { return !jrc->CurrentJoinOperation(); }, 30));
  StepSeconds(1);
  EXPECT_EQ(online->searches, 1);
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(navigation::kHomePanel));
  EXPECT_FALSE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
  EXPECT_THAT(Logged(LogSeverity::Warning),
              testing::Contains("[CHOOSETABLE] The join timed out: timeout"));
}

TEST_P(Joining, ASearchCancelledWhileDeafEndsThereAndTheNextJoinIsTaken) {
  BeginWithSearchesOf(2);
  const Promise<> cancelled = ASearchAbortedAfterASecond();
  const Promise<> next = jrc->Join(At("TableT_4"), true, stayHere);

  EXPECT_TRUE(FailureOf(cancelled).Is<CancelledError>());
  EXPECT_FALSE(FailureOf(next));
  EXPECT_EQ(Me()->StartMatches(), 1);
  EXPECT_EQ(jrc->LastJoinOperation()->OpMode(), data::PlayMode::Training);
  EXPECT_FALSE(jrc->CurrentJoinOperation());
}

// A search that cannot hear its abort, its answer never coming, still ends at the abort: the
// screen that waits for it can be left.
TEST_P(Joining, ASearchThatNeverAnswersEndsAtItsAbort) {
  BeginWithSearchesOf(3600);
  const Promise<> join = ASearchAbortedAfterASecond();
  EXPECT_TRUE(StepUntil([&] { return join.State() != PromiseState::Pending; }, 2));
  EXPECT_TRUE(join.RejectedReason().Is<CancelledError>());
  EXPECT_FALSE(jrc->IsJoining());
}

// A table that opens while a search runs keeps the player: the match that the search then finds is
// left, nothing is paid for it, and the join ends as called off.
TEST_P(Joining, ATableThatOpensDuringASearchKeepsThePlayerAndTheMatchFoundIsLeft) {
  const auto online = BeginWithSearchesOf(3);
  const Promise<> join = jrc->Join(At("Table_0"));
  StepSeconds(1);
  ASSERT_TRUE(jrc->CurrentJoinOperation());
  Await(ServiceLocator::Navigator()->Open(kGameTablePanel));
  const ErrorPtr failure = FailureOf(join);
  EXPECT_TRUE(failure.Is<CancelledError>()) << failure.Message();
  EXPECT_EQ(online->leaves, 1);
  EXPECT_EQ(Me()->StartMatches(), 0);
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
  EXPECT_FALSE(jrc->IsJoining());
}

// The search popup's Cancel is there exactly while a tap on it would end the search: not in its
// first second, and no longer once the players are found and the match is being paid for.
TEST_P(Joining, TheSearchPopupOffersCancelOnlyWhileTheSearchRuns) {
  BeginWithSearchesOf(3);
  auto& faults = net::Network::Get().faults;
  faults.Add({.target = "StartMatch", .kind = net::FaultKind::Stall});
  const auto context = MakeRef<JoinOperationContext>(At("Table_0"));
  ServiceLocator::Navigator()->Open(kJoinRoomSpinner, context).Forget();
  StepSeconds(0.5);
  const auto filler = Scenes::FindComponent<JoinRoomSpinnerPopupFiller>();
  ASSERT_TRUE(filler);
  const auto cancelShown = [&] {
    const auto group = filler->cancelButton.Get<CanvasGroup>();
    return filler->cancelButton.ActiveInHierarchy() && group && group->alpha > 0 &&
           group->interactable;
  };
  EXPECT_FALSE(cancelShown());
  StepSeconds(1);
  EXPECT_TRUE(cancelShown());
  StepSeconds(2);
  EXPECT_FALSE(jrc->CurrentJoinOperation());
  EXPECT_FALSE(cancelShown());
  faults.Clear();
  EXPECT_TRUE(StepUntil([&] { return context->Result().State() != PromiseState::Pending; }));
}

// A join that fails once its players are found, as when the start of the match does, has no
// Cancel left to tap: the popup goes, whether or not the screen that opened it (a war's, which
// only says so) takes it away.
TEST_P(Joining, TheSearchPopupGoesWhenItsJoinFailsAfterTheSearch) {
  static constexpr char kWar[] = "WarPanel";
  Begin({InstallFailingOnline, [](AppBuilder& app) {
           navigation::AddScreen(app, kWar, [](Node panel) { kit::PanelFrame(panel); });
         }});
  Scenes::Persistent()->GetContainer().Resolve<FailingOnline>()->seconds = 3;
  net::Network::Get().faults.Add({.target = "StartMatch", .kind = net::FaultKind::Fail});
  const auto navigator = ServiceLocator::Navigator();
  Await(navigator->Open(kWar));
  const auto context = MakeRef<JoinOperationContext>(At("Table_0"));
  navigator->Open(kJoinRoomSpinner, context).Forget();
  EXPECT_TRUE(StepUntil([&] { return context->Result().State() == PromiseState::Rejected; }));
  EXPECT_TRUE(StepUntil([&] { return navigator->CurrentPanel == kWar; }));
  EXPECT_FALSE(navigator->IsOpen(kJoinRoomSpinner));
  EXPECT_TRUE(TakeError("RpcAsync(StartMatch)"));
  EXPECT_TRUE(TakeError("ConnectionError"));
}

// A search that the game's close ends, as its connection goes, takes no screen away: nothing
// navigates once the close has begun, while the screens and the player are being taken apart.
TEST_P(Joining, ASearchThatTheClosingGameEndsNavigatesNowhere) {
  static constexpr char kWar[] = "WarPanel";
  Begin({InstallFailingOnline, [](AppBuilder& app) {
           navigation::AddScreen(app, kWar, [](Node panel) { kit::PanelFrame(panel); });
         }});
  Scenes::Persistent()->GetContainer().Resolve<FailingOnline>()->endsAtTheClose = true;
  const auto navigator = ServiceLocator::Navigator();
  Await(navigator->Open(kWar));
  const auto context = MakeRef<JoinOperationContext>(At("Table_0"));
  navigator->Open(kJoinRoomSpinner, context).Forget();
  StepSeconds(1);
  ASSERT_TRUE(jrc->CurrentJoinOperation());
  ASSERT_TRUE(navigator->IsOpen(kJoinRoomSpinner));
  const auto navigations = std::make_shared<int>(0);
  navigator->OnStartTransition.Subscribe(
      kNoOwner, [navigations](std::string, std::string) { ++*navigations; });
  Application::Stop();
  EXPECT_EQ(context->Result().State(), PromiseState::Rejected);
  EXPECT_EQ(*navigations, 0);
}

TEST_P(Joining, TooManyStartsInTheWindowMakeTheClickerCheckDue) {
  Begin();
  const auto config = data::RemoteConfig()->SyncGameTimeoutsConfig();
  config->antiAutoClickerEnabled = true;
  config->antiAutoClickerMatches = 2;
  const auto manager = ServiceLocator::AntiAutoClickerManager();
  manager->StartMatch();
  Clock::Jump(TimeSpan::FromMinutes(config->antiAutoClickerMatchesCheckIntervalTimeMinutes));
  manager->StartMatch();
  manager->StartMatch();
  EXPECT_FALSE(manager->IsToShow());
  manager->StartMatch();
  EXPECT_TRUE(manager->IsToShow());

  manager->SetShowed();
  manager->StartMatch();
  EXPECT_FALSE(manager->IsToShow());
  Clock::Jump(TimeSpan::FromMinutes(config->antiAutoClickerUserShowFrequencyMinutes));
  manager->StartMatch();
  EXPECT_TRUE(manager->IsToShow());
}

// A match handed to the screen that opens its table itself, as the tournament's is after its
// animation, holds off any other join until that table opens: a second search, or its fallback to
// bots, would pay a second start and deal a second game under the first. A screen that never
// opens it holds the joins off only for a while.
TEST_P(Joining, AMatchHandedToItsScreenHoldsOffAnotherJoinUntilItsTableOpens) {
  const auto online = BeginWithSearchesOf(5);
  online->error = multiplayer::MatchmakingException("nobody");
  const auto navigator = ServiceLocator::Navigator();
  for (const bool opens : {false, true}) {
    SCOPED_TRACE(opens ? "the screen opens the table" : "the screen never does");
    online->searches = 0;
    const int starts = Me()->StartMatches();
    JoinOperationArgs args = At("Table_0");
    args.table->fallbackToOffline = true;
    int handed = 0;
    const JoinRoomController::DoneCallback later{
        kNoOwner, [&](Ref<JoinOperation>, JoinOperationArgs) { ++handed; }};
    ASSERT_FALSE(FailureOf(jrc->Join(args, true, later)));
    ASSERT_EQ(handed, 1);
    const auto table = *GameHandOff::table;

    const ErrorPtr second = FailureOf(jrc->Join(At("Table_1")));
    EXPECT_TRUE(second.Is<JoinBusyError>()) << (second ? second.Message() : "taken");
    EXPECT_EQ(online->searches, 1);
    EXPECT_EQ(Me()->StartMatches(), starts + 1);
    EXPECT_EQ(*GameHandOff::table, table);

    if (opens) {
      // From then on the open table refuses other joins, and its rematch is taken.
      Await(navigator->Open(kGameTablePanel));
      EXPECT_FALSE(jrc->IsJoining());
    } else {
      StepSeconds(5);
      EXPECT_TRUE(jrc->IsJoining()) << "still waiting for its table";
      StepSeconds(30);
      EXPECT_FALSE(jrc->IsJoining()) << "the screen has dropped it";
    }
  }
}

}  // namespace
}  // namespace tresk::match

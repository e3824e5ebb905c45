#include <functional>

#include "analytics/install.h"
#include "app/audio/audio_controller.h"
#include "app/bundles/decks_manager.h"
#include "bots/greedy_bot.h"
#include "cloud/i_user_manager.h"
#include "cloud/serialization/protobuf_wrapper.h"
#include "data/config/records/bot_configs.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/play_settings.h"
#include "home/settings/settings_filler.h"
#include "match/bots/bot_controller_mono.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/choice/multi_captures_controller.h"
#include "match/end_game/end_game_ui.h"
#include "match/install.h"
#include "match/join/game_hand_off.h"
#include "match/join/join_operation_context.h"
#include "match/join/join_room_controller.h"
#include "match/join/join_room_spinner_popup.h"
#include "match/join/match_args.h"
#include "match/join/matchmaking_waiting_animation.h"
#include "match/popups/bot_popups.h"
#include "match/popups/player_left_match_popup.h"
#include "match/rooms/multiplayer_room.h"
#include "match/rooms/singleplayer_room.h"
#include "match/scene/game_installer.h"
#include "match/scene/game_player.h"
#include "match/scene/game_settings_controller.h"
#include "match/scene/game_ui.h"
#include "match/table_surroundings.h"
#include "multiplayer/joins/online_join_operations.h"
#include "multiplayer/session/errors.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "online_fakes.h"
#include "platform/base/text.h"
#include "platform/engine/application/application.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "rules/game.h"
#include "rules/score/score_calculator.h"
#include "support/engine/touch_test.h"
#include "support/game/signed_in_test.h"
#include "ui/badge/user_info_panel.h"
#include "ui/install.h"
#include "ui/kit/kit.h"
#include "ui/toast/toast.h"

namespace tresk::match {
namespace {

using namespace match::testing;
using rules::GameZone;

void PlainScreen(Node node) { kit::PanelFrame(node); }

void RefusingScreenFrame(Node node) {
  kit::PanelFrame(node);
  node.Add<RefusingScreen>();
}

/// The same, with the tables that `tables` furnishes, and the home that `home` does.
void InstallSurroundingsWith(AppBuilder& app, Template tables, Template home = PlainScreen) {
  app.AddService<app::DecksManager>(ServiceLocator::Provide<app::DecksManager>);
  app.AddService<app::FXController>(ServiceLocator::Provide<app::FXController>);
  app.AddService<app::MusicController>(ServiceLocator::Provide<app::MusicController>);
  AddTableMenu(app);
  navigation::AddScreen(app, navigation::kHomePanel, std::move(home));
  navigation::AddScreen(app, "ChooseTablePanel", std::move(tables));
}

void InstallSurroundings(AppBuilder& app) { InstallSurroundingsWith(app, PlainScreen); }

void InstallRefusingTables(AppBuilder& app) { InstallSurroundingsWith(app, RefusingScreenFrame); }

void InstallRefusingTablesAndHome(AppBuilder& app) {
  InstallSurroundingsWith(app, RefusingScreenFrame, RefusingScreenFrame);
}

std::string Bytes(const rules::PlayCard& move) {
  return cloud::ProtobufWrapper::SerializeToByteArray(rules::GameAction(move));
}

/// Where every card lies before the deal, and who starts.
std::pair<List<List<int>>, int> DealOf(const rules::Game& game) {
  List<List<int>> zones;
  for (const rules::Zone& zone : game.GameState.UsedZones()) zones.Add(IdsOf(zone.Cards));
  return {zones, game.GameState.StartingPlayer->Id};
}

class OnlineTable : public SignedInTest {
 public:
  void SetUp() override { StartWith(InstallSurroundings); }

  void StartWith(void (*surroundings)(AppBuilder&)) {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, surroundings, Install,
                   InstallFakeMultiplayer});
    Singleton<data::PlaySettings>().AnimationsSpeed.SetValue(2);
    multiplayer = Scenes::Persistent()->GetContainer().Resolve<FakeMultiplayer>();
    multiplayer->myId = Me()->UserId;
  }

  /// At a table of two, where the local player has the seat `mine` of the match.
  void Sit(int mine = 0, Ref<InviteData> invite = {}, int64_t bet = 0, int seats = 2,
           const std::string& tableId = "Table_0") {
    auto me = MakeRef<FakePlayer>(Me()->UserId, Me()->name, 0, Me()->ToMatchCustomData());
    rival = MakeRef<FakePlayer>("rival", "Rita", 1);
    List<Ref<FakePlayer>> order = mine == 0 ? List{me, rival} : List{rival, me};
    for (int seat = 2; seat < seats; ++seat) {
      order.Add(MakeRef<FakePlayer>(Format("other{0}", seat), Format("Other {0}", seat), seat));
    }
    match.Emplace(order, mine, 4242, Format("match-{0}", ++matches));
    multiplayer->next = match->session;

    const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
    table->maxPlayers = seats;
    table->id = tableId;
    table->matchmakingGroup = "tresk_2";
    table->bet.value = bet;
    Await(ServiceLocator::JoinRoomController()->Join(
        {.table = table, .inviteData = invite, .currentUser = Me()}));
    FindTable();
  }

  /// From the rival, to the seat after theirs.
  static Ref<InviteData> RivalsInvite() {
    const auto invite = MakeRef<InviteData>();
    invite->position = 1;
    invite->user = MakeRef<data::TreskUser>();
    invite->user->UserId = "rival";
    return invite;
  }
  /// The session reports the rival gone, and their seat to the bot; or back.
  void RivalAway(bool gone) {
    rival->connected = !gone;
    match->connected->PlayerStateChanged.Raise(
        {rival, multiplayer::PlayerStatus::Human, multiplayer::PlayerStatus::Bot});
  }
  static bool PlayerLeftShown() {
    return ServiceLocator::Navigator()->IsOpen(kPlayerLeftMatchPopup);
  }

  void FindTable() {
    screen = Scenes::FindComponent<GameUI>();
    ContainerOf(screen->GetNode()).Fill(game, room);
  }

  /// The table of the next hand stands in this one's place.
  bool NextHandIsDealt() const {
    const auto next = Scenes::FindComponent<GameUI>();
    return next && next != screen;
  }
  bool WaitUntilDealt() {
    return StepUntil([&] { return game->GameState.Started() && screen->cardsManager->IsIdle(); },
                     30);
  }
  /// Ends the match with `result` as the rules would, and the server with it.
  void EndMatch(rules::MatchResult result) {
    rules::TreskEndGame end;
    end.Result = result;
    game->MatchState->matchResult = end.Result;
    room->OnGameEnded(end);
  }
  /// The same, with the server's handler of the match's end, which the rematch goes through.
  Ref<FakeMatchOver> EndMatchWithRematch(rules::MatchResult result) {
    EndMatch(result);
    const auto over = MakeRef<FakeMatchOver>();
    match->state->over.Fulfill(Ref<multiplayer::IMatchOverHandler>(over));
    return over;
  }
  /// By its corner, which is all that a long hand shows.
  void TapCard(int card) {
    TapOn(*this, screen->cardsManager->ViewsOf(card).First()->GetNode(), {-50, 70});
  }
  bool MyTurn() const {
    return game->GameState.CurrentPlayer->Id == room->GetExternalPlayerIndex(0);
  }
  /// Sits at a table that stays online, and once it is dealt lets the rival lead if it is his to:
  /// whether the player's turn then came, her cards at rest.
  [[nodiscard]] bool SitOnlineUntilMyTurn() {
    data::RemoteConfig()->SynchMatchesConfig()->multiToOfflineRoomEnabled = false;
    Sit();
    if (!WaitUntilDealt()) return false;
    if (MyTurn()) return true;
    RivalPlays(AnyMove());
    return StepUntil([&] { return MyTurn() && screen->cardsManager->IsIdle(); });
  }
  rules::PlayCard AnyMove() const {
    return *bots::GreedyBot().CalculateMove(game->GameState.CurrentPlayer->Id, *game->Clone());
  }
  /// The table's menu, its Leave and, `beforeConfirming` done, the confirmation's Leave.
  void LeaveByTheMenu(const std::function<void()>& beforeConfirming = {}) {
    Await(ServiceLocator::Navigator()->Open(kGameSettingsPanel));
    const Node menu = Scenes::World().FindDescendant(kGameSettingsPanel);
    TapOn(*this, menu.FindDescendant("Main").FindDescendant("Leave"));
    StepSeconds(0.5);
    if (beforeConfirming) beforeConfirming();
    TapOn(*this, menu.FindDescendant("ConfirmLeave"));
  }
  /// The rival's move, as the server relays it.
  void RivalPlays(const rules::PlayCard& move) {
    multiplayer::MoveData data;
    data.Binary = Bytes(move);
    match->actions->Deliver(data, rival);
  }

  /// After a join: the first matches' stacked deck, and the seat that a row of wins or losses
  /// lets start, are for a game against bots only. Online, every device deals the seed alone.
  void ExpectStackedOnlyOffline(bool online) {
    const auto limits = data::RemoteConfig()->SyncBotMatchmakingConfig();
    limits->matches = 1000;
    limits->winRow = limits->loseRow = 3;
    // Every new hand moves the match's starting seat on; each one here is the next hand, with a
    // seed of its own, as a table built again for its own hand deals that hand again.
    auto& handOff = *GameHandOff::gameInitializer;
    handOff = rules::GameInitializer(handOff->MatchState, handOff->RandomSeed + 1);
    const rules::GameInitializer& initializer = *handOff;
    const int lastStart = initializer.MatchState->startingPlayerId;
    const auto seeded = [&] {
      initializer.MatchState->startingPlayerId = lastStart;
      return rules::Game::CreateGame(initializer);
    };

    initializer.MatchState->startingPlayerId = lastStart;
    const Ref<rules::Game> first = GameInstaller::CreateGame(true);
    const auto deal = DealOf(*first);
    if (online) {
      EXPECT_EQ(deal, DealOf(*seeded())) << "first match";
    } else {
      EXPECT_NE(deal.first, DealOf(*seeded()).first) << "first match";
      EXPECT_TRUE(GameInstaller::checkConsistencyDeck(IdsOf(first->GameState.Deck().Cards)));
      EXPECT_EQ(deal.second, first->GameState.PlayerAt(0).Id) << "first match";
    }

    struct Row {
      int matchesRow;
      int startingSeat;
    };
    for (const auto& [matchesRow, seat] : List<Row>{{3, 1}, {-3, 0}, {7, 1}, {-7, 0}}) {
      ServiceLocator::UserManager()->SetMatchesRow(matchesRow);
      const Ref<rules::Game> game = seeded();
      const auto dealt = DealOf(*game);
      GameInstaller::ChooseBot(*game, false);
      const int starts = online ? dealt.second : game->GameState.PlayerAt(seat).Id;
      EXPECT_EQ(game->GameState.StartingPlayer->Id, starts) << matchesRow;
      EXPECT_EQ(DealOf(*game).first, dealt.first) << matchesRow;
    }
    ServiceLocator::UserManager()->ResetMatchesRow();
  }

  Handle<FakeMultiplayer> multiplayer;
  Optional<FakeMatch> match;
  Ref<FakePlayer> rival;
  int matches = 0;
  Handle<GameUI> screen;
  Handle<rules::Game> game;
  Handle<ICurrentRoom> room;
};
INSTANTIATE_TEST_SUITE_P(Direct, OnlineTable, ::testing::Values(TransportKind::Direct));

// Every way to a table, one after the other, each left before the next.
TEST_P(OnlineTable, OnlyAGameAgainstBotsStacksTheFirstMatchesOrLetsARowPickWhoStarts) {
  struct Case {
    const char* way;
    bool online;
    std::function<void()> sit;
  };
  const Case cases[] = {
      {"against bots", false,
       [&] {
         const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::SinglePlayer);
         table->maxPlayers = 2;
         table->id = "Table_0";
         Await(ServiceLocator::JoinRoomController()->Join({.table = table, .currentUser = Me()}));
         FindTable();
       }},
      {"an online search", true, [&] { Sit(); }},
      {"an online rematch", true,
       [&] {
         Sit();
         ASSERT_TRUE(WaitUntilDealt());
         const auto firstJoin = ServiceLocator::JoinRoomController()->LastJoinOperation();
         const auto over = EndMatchWithRematch(rules::MatchResult::Won0);
         FakeMatch again(match->players, 0, 777, "match-again");
         multiplayer->next = again.session;
         room->AskRematch();
         Step();
         over->ready.Fulfill(true);
         ASSERT_TRUE(StepUntil(
             [&] { return ServiceLocator::JoinRoomController()->LastJoinOperation() != firstJoin; },
             15));
         EXPECT_EQ(multiplayer->rematchOf, match->session);
         EXPECT_EQ((*GameHandOff::gameInitializer)->RandomSeed, 777);
         ASSERT_TRUE(StepUntil([&] {
           const auto next = Scenes::FindComponent<GameUI>();
           return next && next != screen;
         }));
         FindTable();
       }},
      {"an invite", true,
       [&] {
         Sit(0, RivalsInvite());
         EXPECT_TRUE(
             ServiceLocator::JoinRoomController()->LastJoinOperation()->JoinArgs.inviteData);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    c.sit();
    if (HasFatalFailure()) return;
    ASSERT_EQ(ServiceLocator::JoinRoomController()->LastJoinOperation()->OpMode(),
              c.online ? data::PlayMode::Multiplayer : data::PlayMode::SinglePlayer);
    ExpectStackedOnlyOffline(c.online);
    room->LeaveGame();
    ASSERT_TRUE(
        StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }, 15));
    StepSeconds(1);
  }
}

TEST_P(OnlineTable, ATableSearchesOnlineAndDealsTheSessionsSeed) {
  Sit();
  const auto join = ServiceLocator::JoinRoomController()->LastJoinOperation();
  EXPECT_TRUE(join.Cast<multiplayer::OnlineJoinRandomOperation>());
  EXPECT_EQ(join->MatchSeed, 4242);
  EXPECT_EQ(join->MatchId, "match-1");
  EXPECT_EQ(join->Players.Select([](const auto& p) { return p->UserId; }),
            (List<std::string>{Me()->UserId, "rival"}));
  const auto search = multiplayer->searches.Last().Cast<KorvexMatchArgs>();
  ASSERT_TRUE(search);
  EXPECT_EQ(search->MatchmakingGroup, "tresk_2");
  EXPECT_EQ(search->NumberOfPlayers, 2);
  EXPECT_EQ(search->TeamId, "");
  EXPECT_EQ(room->GetRoomType(), typeid(MultiplayerRoom));
  EXPECT_EQ(room->MatchId(), "match-1");
  EXPECT_EQ((*GameHandOff::gameInitializer)->RandomSeed, 4242);
}

TEST_P(OnlineTable, EveryMoveIsAppliedWhenTheSessionHandsItBackAndGarbageIsDropped) {
  Sit(1);
  EXPECT_EQ(room->GetExternalPlayerIndex(0), 1);
  EXPECT_EQ(room->GetLocalPlayerIndex(0), 1);
  ASSERT_TRUE(WaitUntilDealt());
  match->actions->echo = false;

  multiplayer::MoveData garbage;
  garbage.Binary = std::string("\xff\xff\xff\x01", 4);
  match->actions->Deliver(garbage, rival);
  Step(3);
  EXPECT_TRUE(TakeError("Move Rejected"));

  for (int move = 0; move < 4; ++move) {
    const rules::PlayCard next = AnyMove();
    if (MyTurn()) {
      room->Send(next);
      StepSeconds(1);
      EXPECT_GE(game->GetCardZoneId(next.PlayedCard), GameZone::Player0) << "applied when sent";
      ASSERT_EQ(match->actions->sent.Count(), 1);
      match->actions->Deliver(match->actions->sent.RemoveFirst(), match->players[1]);
    } else {
      RivalPlays(next);
    }
    ASSERT_TRUE(
        StepUntil([&] { return game->GetCardZoneId(next.PlayedCard) < GameZone::Player0; }));
    ASSERT_TRUE(StepUntil([&] { return screen->cardsManager->IsIdle(); }));
  }
}

// Every device plays for a seat whose time is up. When the player was choosing a capture, the move
// is the card that they picked, with its first capture; and choosing left the table in the order
// that a device where nobody chose holds it.
TEST_P(OnlineTable, ATurnThatRunsOutDuringAChoicePlaysThePickedCardAlikeOnEveryDevice) {
  data::RemoteConfig()->SynchMatchesConfig()->multiToOfflineRoomEnabled = false;
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  const auto handOf = [](int seed) {
    const auto state = MakeRef<rules::MatchState>(rules::GameMode(), 2, 11);
    state->startingPlayerId = 1;  // of the hand before, so the player starts this one
    return rules::GameInitializer(state, seed);
  };
  const auto dealt = [&](int seed) {
    const auto game = rules::Game::CreateGame(handOf(seed));
    game->Process(rules::StartGame());
    return game;
  };
  // A card, not the first in the hand, with captures that add up on a table out of rank order.
  const auto choiceIn = [](const rules::Game& dealt) -> Optional<int> {
    const List<int> table = IdsOf(dealt.GameState.Table().Cards);
    return IdsOf(dealt.GameState.Player0().Cards).Skip(1).Find([&](int card) {
      const auto asked = dealt.Clone();
      return asked->GetPossibilities(card).size() > 1 &&
             IdsOf(asked->GameState.Table().Cards) != table;
    });
  };
  int seed = 0;
  Optional<int> card;
  while (!card) card = choiceIn(*dealt(++seed));
  *GameHandOff::gameInitializer = handOf(seed);
  Await(ServiceLocator::Navigator()->Open(kGameTablePanel, {.reloadScene = true}));
  FindTable();
  ASSERT_TRUE(WaitUntilDealt());
  ASSERT_TRUE(MyTurn());
  const auto elsewhere = dealt(seed);
  const auto cards = screen->cardsManager;
  ASSERT_NE(cards->GetZoneByID(0)->HeldCards().First(), *card);

  cards->ViewsOf(*card).First()->CardClicked();
  StepSeconds(1.2);
  ASSERT_TRUE(Scenes::World().FindDescendant("Capture1"));
  EXPECT_EQ(IdsOf(game->GameState.Table().Cards), IdsOf(elsewhere->GameState.Table().Cards));
  match->timer->TurnChanged.Raise({game->MatchState->currentTurn + 1, 20});
  match->timer->TurnTimeout.Raise();
  ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(*card) != 0; }, 5));

  ASSERT_EQ(match->actions->sent.Count(), 1);
  const auto played =
      cloud::ProtobufWrapper::Deserialize<rules::PlayCard>(*match->actions->sent.Last().Binary);
  const rules::PlayCard expected{0, *card, elsewhere->Clone()->GetPossibilities(*card).front()};
  EXPECT_EQ(played.PlayedCard, expected.PlayedCard);
  EXPECT_EQ(played.TakenCards, expected.TakenCards);
  elsewhere->Process(played);
  EXPECT_EQ(IdsOf(game->GameState.Table().Cards), IdsOf(elsewhere->GameState.Table().Cards));
  EXPECT_TRUE(StepUntil([&] { return screen->cardsManager->IsIdle(); }));
  EXPECT_FALSE(screen->multiCapturesController->animator->GetBool("Visible"))
      << "the choice has gone";
}

// The player taps a card just as their time runs out, and the rival's device plays the seat first:
// the relay hands every device that move first, and each drops the player's later ones alike.
TEST_P(OnlineTable, AMoveThatLosesTheRaceToATimedOutTurnIsDroppedAlikeAndIsNoFault) {
  ASSERT_TRUE(SitOnlineUntilMyTurn());
  match->actions->echo = false;
  const Ref<rules::Game> elsewhere = game->Clone();
  const rules::PlayCard timedOut = AnyMove();
  const auto hand = IdsOf(game->GameState.Player0().Cards);
  const int tapped = *hand.Find([&](int card) {
    return card != timedOut.PlayedCard && game->Clone()->GetPossibilities(card).size() <= 1;
  });

  screen->cardsManager->ViewsOf(tapped).First()->CardClicked();
  match->timer->TurnChanged.Raise({game->MatchState->currentTurn + 1, 20});
  match->timer->TurnTimeout.Raise();
  StepSeconds(1.5);
  ASSERT_GE(match->actions->sent.Count(), 1);
  // The relay's order: the rival's device first, then whatever this one sent.
  RivalPlays(timedOut);
  for (const auto& sent : match->actions->sent) match->actions->Deliver(sent, match->players[0]);
  elsewhere->Process(timedOut);
  for (const auto& sent : match->actions->sent) {
    const auto move = cloud::ProtobufWrapper::Deserialize<rules::PlayCard>(*sent.Binary);
    EXPECT_EQ(elsewhere->Validate(move), rules::ActionValidity::NotYourTurn);
  }
  ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(timedOut.PlayedCard) != 0; }));
  ASSERT_TRUE(StepUntil([&] { return screen->cardsManager->IsIdle(); }));

  EXPECT_EQ(IdsOf(game->GameState.Table().Cards), IdsOf(elsewhere->GameState.Table().Cards));
  EXPECT_EQ(IdsOf(game->GameState.Player0().Cards), IdsOf(elsewhere->GameState.Player0().Cards));
  EXPECT_EQ(game->GetCardZoneId(tapped), 0);
  EXPECT_TRUE(screen->cardsManager->GetZoneByID(0)->HeldCards().Contains(tapped))
      << "the tapped card is back in the hand";
  // The match goes on from the same table.
  const rules::PlayCard next = AnyMove();
  RivalPlays(next);
  elsewhere->Process(next);
  ASSERT_TRUE(StepUntil([&] { return MyTurn() && screen->cardsManager->IsIdle(); }));
  EXPECT_EQ(IdsOf(game->GameState.Table().Cards), IdsOf(elsewhere->GameState.Table().Cards));
}

// At a table of four the player's late move may reach the relay after the next seat's too.
TEST_P(OnlineTable, AtATableOfFourALateMoveAfterTheNextSeatsIsDroppedAndIsNoFault) {
  data::RemoteConfig()->SynchMatchesConfig()->multiToOfflineRoomEnabled = false;
  Sit(0, {}, 0, 4);
  ASSERT_TRUE(WaitUntilDealt());
  while (!MyTurn()) {
    const int seat = game->GameState.CurrentPlayer->Id;
    multiplayer::MoveData data;
    data.Binary = Bytes(AnyMove());
    match->actions->Deliver(data, match->players[seat]);
    ASSERT_TRUE(StepUntil([&] {
      return game->GameState.CurrentPlayer->Id != seat && screen->cardsManager->IsIdle();
    }));
  }
  match->actions->echo = false;
  const rules::PlayCard timedOut = AnyMove();
  const int tapped = *IdsOf(game->GameState.Player0().Cards).Find([&](int card) {
    return card != timedOut.PlayedCard && game->Clone()->GetPossibilities(card).size() <= 1;
  });
  screen->cardsManager->ViewsOf(tapped).First()->CardClicked();
  StepSeconds(1.5);
  ASSERT_GE(match->actions->sent.Count(), 1);
  const Ref<rules::Game> elsewhere = game->Clone();
  elsewhere->Process(timedOut);
  const rules::PlayCard next =
      *bots::GreedyBot().CalculateMove(elsewhere->GameState.CurrentPlayer->Id, *elsewhere->Clone());
  // The relay's order: the timed-out seat, played by another device; the next seat; the late one.
  RivalPlays(timedOut);
  multiplayer::MoveData nextData;
  nextData.Binary = Bytes(next);
  match->actions->Deliver(nextData, match->players[1]);
  for (const auto& sent : match->actions->sent) match->actions->Deliver(sent, match->players[0]);
  ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(next.PlayedCard) != 1; }));
  ASSERT_TRUE(StepUntil([&] { return screen->cardsManager->IsIdle(); }));
  EXPECT_EQ(game->GetCardZoneId(tapped), 0);
}

TEST_P(OnlineTable, AMatchWithoutAFirstMoveGoesOnAgainstBotsInTheSameSeats) {
  data::RemoteConfig()->SynchMatchesConfig()->multiToOfflineRoomEnabled = true;
  Sit(1);
  ASSERT_TRUE(WaitUntilDealt());
  const auto local = screen->players.First();
  ASSERT_TRUE(local);
  for (int turn = 1; turn <= 2; ++turn) match->timer->TurnChanged.Raise({turn, 20});
  StepSeconds(1);
  EXPECT_EQ(room->GetRoomType(), typeid(MultiplayerRoom));
  StepSeconds(1.5);
  ASSERT_TRUE(room);
  EXPECT_EQ(room->GetRoomType(), typeid(SingleplayerRoom));
  EXPECT_EQ(multiplayer->leaves, 1);
  EXPECT_EQ(room->MatchId(), "match-1");
  EXPECT_EQ(room->GetExternalPlayerIndex(0), 1);
  EXPECT_EQ(local->PlayerID(), 1);
  const auto join = ServiceLocator::JoinRoomController()->LastJoinOperation();
  ASSERT_TRUE(join);
  EXPECT_EQ(join->OpMode(), data::PlayMode::SinglePlayer);
  EXPECT_EQ(join->MatchSeed, 4242);

  // The rival's seat is the bot's now, and the table goes on.
  const int played = game->MatchState->currentTurn;
  ASSERT_TRUE(StepUntil([&] { return game->MatchState->currentTurn > played + 1; }, 30));

  // The next hand puts the player first, whichever way it is started, with the player's score.
  rules::GameScore hand;
  hand.TotalScores = {3, 7};
  game->MatchState->previousScore = {hand};
  game->MatchState->startingPlayerId = 1;  // the player's seat in the match's order
  room->DoContinueMatch();
  ASSERT_TRUE(StepUntil([&] {
    const auto next = Scenes::FindComponent<GameUI>();
    return next && next != screen;
  }));
  FindTable();
  EXPECT_EQ(room->GetRoomType(), typeid(SingleplayerRoom));
  EXPECT_EQ(ServiceLocator::JoinRoomController()->LastJoinOperation()->Players[0]->UserId,
            Me()->UserId);
  EXPECT_EQ(game->MatchState->previousScore[0].TotalScores, (std::vector<int>{7, 3}));
  // The player started the last hand, so the rival starts this one.
  EXPECT_EQ(game->MatchState->startingPlayerId, 1);
  EXPECT_EQ(screen->players.First()->PlayerID(), 0);
}

TEST_P(OnlineTable, ARematchThatNeverComesEndsWithAToastAndTheTables) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  EndMatch(rules::MatchResult::Won0);
  EXPECT_EQ(match->state->ended, 1);
  room->AskRematch();
  StepSeconds(data::RemoteConfig()->SyncGameTimeoutsConfig()->rematch);
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
  ASSERT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }, 15));
  EXPECT_TRUE(TakeError("not over on the server"));
  EXPECT_EQ(multiplayer->leaves, 1);
}

// The server answers the match's end only once the table is gone (the player went home meanwhile,
// the rival's seat to the bot): the room that is left touches nothing of that table, counts
// nothing down, and takes the player nowhere.
TEST_P(OnlineTable, AMatchEndAnsweredAfterTheTableIsGoneTouchesNothingOfIt) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  RivalAway(true);
  EndMatch(rules::MatchResult::Won0);
  const auto navigator = ServiceLocator::Navigator();
  navigator->Open(navigation::kHomePanel).Forget();
  ASSERT_TRUE(StepUntil([&] { return !navigator->IsNavigating() && !game; }));

  const auto over = MakeRef<FakeMatchOver>();
  match->state->over.Fulfill(Ref<multiplayer::IMatchOverHandler>(over));
  Step();
  over->RematchCountdown.Raise(5);
  over->ready.Fulfill(true);
  StepSeconds(data::RemoteConfig()->SyncGameTimeoutsConfig()->rematch + 2);
  EXPECT_EQ(navigator->CurrentPanel, navigation::kHomePanel);
}

TEST_P(OnlineTable, ACountdownThatEndsWithoutATapJoinsNoRematch) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  const auto over = EndMatchWithRematch(rules::MatchResult::Won1);
  Step();
  // The end of the count makes every device ready, with nobody having asked.
  over->ready.Fulfill(true);
  EXPECT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }));
  EXPECT_FALSE(multiplayer->rematchOf);
  EXPECT_EQ(over->asks, 0);
  EXPECT_EQ(multiplayer->leaves, 1);
}

TEST_P(OnlineTable, ARefusedRematchJoinEndsWithAToastAndTheTables) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  const auto over = EndMatchWithRematch(rules::MatchResult::Won1);
  room->AskRematch();
  Step();
  EXPECT_EQ(over->asks, 1);
  over->ready.Fulfill(true);
  Step();
  EXPECT_EQ(multiplayer->rematchOf, match->session);
  multiplayer->pending.Reject(multiplayer::MatchmakingException("gone"));
  EXPECT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }));
  EXPECT_EQ(*MultiplayerRoom::rematchCounter, 0);
}

// The last match left the player short of the stake: the server refuses the rematch's start and
// charges nothing, and the player is told so and taken back. The refusal is no error of the
// game's (the fixture fails on one).
TEST_P(OnlineTable, ARematchThatThePlayerCanNoLongerPayIsRefusedToldAndChargesNothing) {
  Sit(0, {}, 100, 2, "Table_1");
  ASSERT_TRUE(WaitUntilDealt());
  const auto over = EndMatchWithRematch(rules::MatchResult::Won1);
  FakeMatch again(match->players, 0, 777, "match-again");
  multiplayer->next = again.session;
  Arrange([](server::Player& player) { player.Add("coins", 50 - player.Balance("coins")); });
  room->AskRematch();
  Step();
  over->ready.Fulfill(true);
  EXPECT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }));
  const auto toasts = Scenes::World().GetAllInChildren<ui::Toast>().Select(
      [](const Handle<ui::Toast>& toast) { return toast->textComp->PlainText(); });
  EXPECT_EQ(toasts, List{Localization::Text("JoinRoomError")});
  EXPECT_TRUE(Logged(LogSeverity::Warning).Contains("[EG] The server refused the rematch's start"));
  int64_t coins = 0;
  Arrange([&](server::Player& player) { coins = player.Balance("coins"); });
  EXPECT_EQ(coins, 50);
}

// Alone at the end, the player is offered a match against bots in the rematch's place, which the
// server refuses as the player can no longer pay the stake: told and taken back as above, with no
// error of the game's and nothing charged.
TEST_P(OnlineTable, AStandInRematchThatThePlayerCanNoLongerPayIsRefusedAndTold) {
  Sit(0, {}, 100, 2, "Table_1");
  ASSERT_TRUE(WaitUntilDealt());
  RivalAway(true);
  EndMatch(rules::MatchResult::Won1);
  Arrange([](server::Player& player) { player.Add("coins", 50 - player.Balance("coins")); });
  // Asked before the server has the match over; nobody else can be included.
  room->AskRematch();
  const auto over = MakeRef<FakeMatchOver>();
  match->state->over.Fulfill(Ref<multiplayer::IMatchOverHandler>(over));
  Step();
  EXPECT_EQ(over->asks, 1);
  // The end sheet has stood long enough for the bots to stand in.
  *GameHandOff::autoRematchEnabledTime = DateTime::Now().AddSeconds(-1);
  over->ready.Fulfill(false);
  EXPECT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }));
  EXPECT_FALSE(multiplayer->rematchOf);
  const auto toasts = Scenes::World().GetAllInChildren<ui::Toast>().Select(
      [](const Handle<ui::Toast>& toast) { return toast->textComp->PlainText(); });
  EXPECT_EQ(toasts, List{Localization::Text("JoinRoomError")});
  EXPECT_TRUE(
      Logged(LogSeverity::Warning).Contains("[EG] The server refused the fake rematch's start"));
  int64_t coins = 0;
  Arrange([&](server::Player& player) { coins = player.Balance("coins"); });
  EXPECT_EQ(coins, 50);
}

TEST_P(OnlineTable, ARivalWhoLeavesARandomMatchIsAnnouncedAndTheSeatReadsAsTheBot) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  const auto name = [&] { return screen->players[1]->userInfo->userName->GetText(); };
  EXPECT_EQ(name(), "Rita");
  RivalAway(true);
  EXPECT_TRUE(screen->players[1]->bot->Enabled());
  EXPECT_EQ(name(), Localization::Text("Match_BotSeat"));
  EXPECT_TRUE(StepUntil(PlayerLeftShown, 15));
  RivalAway(false);
  EXPECT_EQ(name(), "Rita");
}

// The bot's face stands in for a rival who left only while she is away: her next match shows hers.
TEST_P(OnlineTable, ARivalWhoseSeatWentToTheBotHasHerOwnFaceAtTheNextMatch) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  const auto face = [&] { return screen->players[1]->userInfo->userPic->GetSprite(); };
  const auto own = face();
  RivalAway(true);
  ASSERT_NE(face(), own);
  room->LeaveGame();
  ASSERT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }, 15));
  StepSeconds(1);

  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  EXPECT_EQ(face(), own);
}

TEST_P(OnlineTable, AnInvitedRivalWhoLeavesIsAnnouncedOnceUnlessBackSoon) {
  Sit(0, RivalsInvite());
  ASSERT_TRUE(WaitUntilDealt());
  const auto away = [&](bool gone) { RivalAway(gone); };
  const auto popupOpen = PlayerLeftShown;
  away(true);
  EXPECT_TRUE(screen->players[1]->bot->Enabled());
  StepSeconds(5);
  away(false);
  EXPECT_FALSE(screen->players[1]->bot->Enabled());
  StepSeconds(8);
  EXPECT_FALSE(popupOpen());

  away(true);
  StepSeconds(9);
  EXPECT_FALSE(popupOpen());
  ASSERT_TRUE(StepUntil(popupOpen, 3));
  StepSeconds(1);
  Shot("player_left_en");
  Localization::SetLanguage("it");
  Step(2);
  Shot("player_left_it");
  Await(ServiceLocator::Navigator()->Back());
  away(false);
  away(true);
  StepSeconds(12);
  EXPECT_FALSE(popupOpen()) << "once for each match";
}

// The session counts a turn down behind any popup, and plays it for the player when it runs out.
TEST_P(OnlineTable, TheNoticeThatTheFriendLeftNeverHoldsUpThePlayersTurn) {
  Sit(0, RivalsInvite());
  ASSERT_TRUE(WaitUntilDealt());
  const auto popupOpen = PlayerLeftShown;
  const auto myTurnShown = [&] { return MyTurn() && screen->cardsManager->IsIdle(); };
  if (!MyTurn()) RivalPlays(AnyMove());
  ASSERT_TRUE(StepUntil(myTurnShown, 10));

  RivalAway(true);
  StepSeconds(screen->delayWaitPopupLeftMatch + 2);
  EXPECT_FALSE(popupOpen()) << "it waits for the player's move";
  // A card with one way to play, so that no choice of captures comes up.
  const auto plainCard = [&] {
    return *IdsOf(game->GameState.Player0().Cards).Find([&](int card) {
      return game->Clone()->GetPossibilities(card).size() <= 1;
    });
  };
  TapCard(plainCard());
  ASSERT_TRUE(StepUntil(popupOpen, 5)) << "once the player has played";
  StepSeconds(1);
  Shot("player_left_on_the_rivals_turn");

  ASSERT_TRUE(StepUntil([&] { return MyTurn(); }, 10)) << "the rival's bot plays";
  EXPECT_TRUE(StepUntil([&] { return !popupOpen(); }, 1)) << "it gives way to the player's turn";
  ASSERT_TRUE(StepUntil(myTurnShown, 5));
  const int next = plainCard();
  TapCard(next);
  EXPECT_TRUE(StepUntil([&] { return game->GetCardZoneId(next) != GameZone::Player0; }, 3))
      << "the player's own tap plays";
}

// A friend who leaves near a hand's end is still announced, once: on the sheet if it stays up long
// enough, or else in the next hand, where the notice gives way to the player's turn.
TEST_P(OnlineTable, AFriendWhoLeavesAsTheHandEndsIsAnnouncedOnceAfterIt) {
  const auto popupOpen = PlayerLeftShown;
  bool rivalGone = false;
  // Plays both seats until `done`: the player's moves come back from the session, and the rival's
  // come from their device until their time runs out with nobody there.
  const auto playUntil = [&](const std::function<bool()>& done) {
    while (!done() && !game->GameState.FinishedGame) {
      const int played = game->MatchState->currentTurn;
      if (MyTurn()) {
        room->Send(AnyMove());
      } else if (!rivalGone) {
        RivalPlays(AnyMove());
      } else {
        match->timer->TurnChanged.Raise({played + 1, 20});
        match->timer->TurnTimeout.Raise();
      }
      const auto moved = [&] {
        return game->MatchState->currentTurn > played || game->GameState.FinishedGame;
      };
      if (!StepUntil(moved, 10)) return false;
      if (!StepUntil([&] { return screen->cardsManager->IsIdle(); }, 10)) return false;
    }
    return true;
  };

  for (const bool onTheSheet : {false, true}) {
    SCOPED_TRACE(onTheSheet ? "on the sheet" : "in the next hand");
    Sit(0, RivalsInvite());
    rivalGone = false;
    ASSERT_TRUE(WaitUntilDealt());
    ASSERT_TRUE(playUntil([&] {
      return game->GameState.Deck().Cards.IsEmpty() && !MyTurn() &&
             game->GameState.Player0().Cards.Count() == 1;
    }));
    ASSERT_FALSE(game->GameState.FinishedGame);
    RivalAway(true);
    rivalGone = true;
    ASSERT_TRUE(playUntil([] { return false; }));
    ASSERT_EQ(game->MatchState->matchResult, rules::MatchResult::Unfinished);
    const Handle<EndGameUI> sheet = Scenes::FindComponent<EndGameUI>();
    ASSERT_TRUE(StepUntil([&] { return sheet->continueButton.ActiveInHierarchy(); }, 10));
    EXPECT_FALSE(popupOpen()) << "not before the rival has been away a while";
    if (onTheSheet) {
      ASSERT_TRUE(StepUntil(popupOpen, screen->delayWaitPopupLeftMatch));
      StepSeconds(1);
      Shot("player_left_on_the_sheet");
    }
    // As the player's tap or the sheet's countdown would.
    sheet->ContinueButton();
    const auto handEnded = screen;
    const auto nextHand = [&] {
      const auto next = Scenes::FindComponent<GameUI>();
      return next && next != handEnded;
    };
    ASSERT_TRUE(StepUntil(nextHand, 10));
    FindTable();
    ASSERT_TRUE(WaitUntilDealt());
    EXPECT_FALSE(popupOpen()) << "the sheet's notice goes with it";

    if (!onTheSheet) {
      ASSERT_TRUE(playUntil(popupOpen));
      ASSERT_TRUE(popupOpen());
      StepSeconds(1);
      Shot("player_left_next_hand");
    }
    ASSERT_TRUE(playUntil([&] { return MyTurn(); }));
    EXPECT_TRUE(StepUntil([&] { return !popupOpen(); }, 5)) << "it gives way to the turn";
    const int turn = game->MatchState->currentTurn;
    ASSERT_TRUE(playUntil([&] { return game->MatchState->currentTurn > turn + 4; }));
    EXPECT_FALSE(popupOpen()) << "once";
    EXPECT_FALSE(ServiceLocator::Navigator()->IsNavigating());
    Await(ServiceLocator::Navigator()->Open(kGameSettingsPanel));
    EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameSettingsPanel)) << "the menu still opens";
    Await(ServiceLocator::Navigator()->Open(navigation::kHomePanel));
  }
}

// The settings' own leave, in the menu that they fill, asks in the menu's card as its Leave does,
// and opens no confirmation of its own.
TEST_P(OnlineTable, TheSettingsLeaveInTheMenuAsksInTheMenusOwnCard) {
  Sit(0, {}, 100);
  ASSERT_TRUE(WaitUntilDealt());
  Await(ServiceLocator::Navigator()->Open(kGameSettingsPanel));
  const Node menu = Scenes::World().FindDescendant(kGameSettingsPanel);
  ASSERT_TRUE(menu.GetInChildren<home::SettingsFiller>());
  menu.GetInChildren<home::SettingsFiller>()->OnLeaveClicked();
  StepSeconds(1);
  EXPECT_TRUE(menu.FindDescendant("Confirm").ActiveInHierarchy());
  EXPECT_FALSE(menu.FindDescendant("Main").ActiveInHierarchy());
  EXPECT_EQ(Join(",", ServiceLocator::Navigator()->GetCurrentVisiblePanels()),
            Format("{0},{1}", kGameTablePanel, kGameSettingsPanel));
}

// Leaving waits for the server to let the player go: the screen says so from the tap on.
TEST_P(OnlineTable, LeavingFromTheMenuShowsAtOnceThatItIsUnderWay) {
  Sit(0, {}, 100);
  ASSERT_TRUE(WaitUntilDealt());
  multiplayer->holdLeave = true;
  const Node cover = ServiceLocator::LoadingScreenDark();
  Await(ServiceLocator::Navigator()->Open(kGameSettingsPanel));
  const Node menu = Scenes::World().FindDescendant(kGameSettingsPanel);
  TapOn(*this, menu.FindDescendant("Main").FindDescendant("Leave"));
  Text& title = *menu.FindDescendant("Card").Find("Title").GetInChildren<Text>();
  for (const char* language : {"en", "it"}) {
    Localization::SetLanguage(language);
    for (const Vector2 size : {Vector2{450, 800}, Vector2{1080, 2400}}) {
      Screen::Resize(size);
      StepSeconds(0.5);
      EXPECT_EQ(title.PlainText(), Localization::Text("ConfirmLeaveMatch_Title")) << language;
      Shot(Format("confirm_leave_{0}_{1}", language, size.x));
    }
  }
  TapOn(*this, menu.FindDescendant("ConfirmLeave"));
  for (int frame = 0; frame < 90; ++frame) {
    ASSERT_TRUE(cover.ActiveInHierarchy())
        << "nothing shows the leave after " << frame << " frames";
    Step();
  }
  Shot("leaving_online");
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel))
      << "the server has not answered";
  multiplayer->leaving.Fulfill(true);
  EXPECT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen("ChooseTablePanel"); }));
  StepSeconds(1);
  EXPECT_FALSE(cover.ActiveInHierarchy());
}

// A card that lands while the leave is on its way, as the rival's or one that the clock played for
// a seat, moves the turn on: the table, whose match is being left and can be sent nothing more,
// asks the session for no clock of that turn, where the send failed and was logged as an error.
TEST_P(OnlineTable, ATurnThatMovesOnWhileTheLeaveIsOnItsWayAsksForNoClock) {
  Sit(0, {}, 100);
  ASSERT_TRUE(WaitUntilDealt());
  multiplayer->holdLeave = true;
  LeaveByTheMenu();
  StepSeconds(0.5);
  ASSERT_TRUE(room->Leaving());
  const int asked = match->timer->asked.Count();
  const int played = game->MatchState->currentTurn;
  MyTurn() ? room->Send(AnyMove()) : RivalPlays(AnyMove());
  ASSERT_TRUE(StepUntil([&] { return game->MatchState->currentTurn > played; }, 10));
  StepSeconds(2);
  EXPECT_EQ(match->timer->asked.Count(), asked) << "a turn's clock asked of a match being left";
  multiplayer->leaving.Fulfill(true);
  EXPECT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen("ChooseTablePanel"); }));
}

// A leave confirmed from the menu over the sheet leaves, also when the sheet's countdown has run
// out meanwhile and asked for the next hand.
TEST_P(OnlineTable, ALeaveConfirmedAsTheSheetsCountdownEndsLeavesTheMatch) {
  Sit(0, {}, 100);
  ASSERT_TRUE(WaitUntilDealt());
  while (!game->GameState.FinishedGame) {
    const int played = game->MatchState->currentTurn;
    MyTurn() ? room->Send(AnyMove()) : RivalPlays(AnyMove());
    ASSERT_TRUE(StepUntil(
        [&] { return game->MatchState->currentTurn > played || game->GameState.FinishedGame; },
        10));
    ASSERT_TRUE(StepUntil([&] { return screen->cardsManager->IsIdle(); }, 10));
  }
  ASSERT_EQ(game->MatchState->matchResult, rules::MatchResult::Unfinished);
  const Handle<EndGameUI> sheet = Scenes::FindComponent<EndGameUI>();
  ASSERT_TRUE(StepUntil([&] { return sheet->continueButton.ActiveInHierarchy(); }, 10));
  LeaveByTheMenu([&] { match->timer->Countdown.Raise(0); });
  const auto handEnded = screen;
  EXPECT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen("ChooseTablePanel"); }));
  const auto next = Scenes::FindComponent<GameUI>();
  EXPECT_FALSE(next && next != handEnded) << "the next hand began";
}

// The row picks the bot: walking out of a match is a loss, and ends a run of wins.
TEST_P(OnlineTable, LeavingAnUnfinishedMatchCountsInTheRowAsALoss) {
  struct Case {
    int before;
    int after;
  };
  for (const auto& [before, after] : List<Case>{{3, 0}, {0, -1}, {-2, -3}}) {
    Sit();
    ASSERT_TRUE(WaitUntilDealt()) << before;
    ServiceLocator::UserManager()->SetMatchesRow(before);
    Scenes::FindComponent<EndGameUI>()->BackButton();
    ASSERT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen("ChooseTablePanel"); }))
        << before;
    EXPECT_EQ(ServiceLocator::UserManager()->MatchesRow(), after) << before;
  }
  ServiceLocator::UserManager()->ResetMatchesRow();
}

TEST_P(OnlineTable, TheNextHandWaitsForTheHumansWhoAreStillThere) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  room->AskContinueMatch();
  EXPECT_FALSE(StepUntil([&] { return NextHandIsDealt(); }, 3)) << "the rival has not answered yet";

  rival->connected = false;
  match->connected->PlayerStateChanged.Raise(
      {rival, multiplayer::PlayerStatus::Human, multiplayer::PlayerStatus::Bot});
  EXPECT_TRUE(StepUntil([&] { return NextHandIsDealt(); }, 5));
}

// The player's request to go on is lost on its way, and the rival's comes: the request goes again,
// and the next hand is dealt on both devices rather than never.
TEST_P(OnlineTable, AContinueThatTheNetworkLosesIsSentAgain) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  match->chat->failures = 2;
  room->AskContinueMatch();
  multiplayer::ChatMove rivals;
  rivals.Text = "Continue";
  rivals.Sender = rival;
  match->chat->MoveReceived.Raise(rivals);
  EXPECT_TRUE(StepUntil([&] { return NextHandIsDealt(); }, 5));
  EXPECT_EQ(match->chat->sent.Count(), 1) << "once it went through, it went no more";
  EXPECT_TRUE(TakeError("Continue not sent: Request timeout")) << "the first failure";
}

// The player chose to go on and the rival's request comes just before the sheet gives the Leave
// back, or just after it: the sheet gives it back only once its time is over, and the next hand's
// table, which takes the sheet's place, shows none.
TEST_P(OnlineTable, TheLeaveGivenBackWhileTheNextHandDoesNotComeIsNotShownOverTheNextHand) {
  Watch(LogSeverity::Info);
  const double offered = data::RemoteConfig()->SyncGameTimeoutsConfig()->continueMatch + 10;
  const auto leaveShown = [] {
    return Scenes::World().GetAllInChildren<EndGameUI>().Any([](const Handle<EndGameUI>& sheet) {
      return sheet->leaveButton.ActiveInHierarchy() && sheet->content.ActiveInHierarchy();
    });
  };
  const auto givenBack = [this] {
    return Logged(LogSeverity::Info).Count([](const std::string& line) {
      return line.find("The next hand has not come") != std::string::npos;
    });
  };
  for (const double rivalAt : {offered - 1, offered + 1}) {
    Sit();
    ASSERT_TRUE(WaitUntilDealt()) << rivalAt;
    const int before = givenBack();
    game->GameState.FinishedGame = true;
    rules::TreskEndGame hand;
    hand.Result = rules::MatchResult::Unfinished;
    hand.score = rules::ScoreCalculator::GetScoreCalculator().CalculateGameScore(game->GameState);
    hand.PreviousScores = {hand.score};
    const auto sheet = Scenes::FindComponent<EndGameUI>();
    sheet->MatchHasEnded(hand, false);
    Step();
    sheet->ContinueButton();
    StepSeconds(offered - 2);
    EXPECT_FALSE(leaveShown()) << rivalAt << ": the rival's time is not over";
    StepSeconds(rivalAt - (offered - 2));
    EXPECT_EQ(leaveShown(), rivalAt > offered) << rivalAt << ": the sheet gives the Leave back";
    EXPECT_EQ(givenBack() - before, rivalAt > offered ? 1 : 0) << rivalAt;
    multiplayer::ChatMove rivals;
    rivals.Text = "Continue";
    rivals.Sender = rival;
    match->chat->MoveReceived.Raise(rivals);
    ASSERT_TRUE(StepUntil([&] { return NextHandIsDealt(); }, 5)) << rivalAt;
    StepSeconds(offered);
    EXPECT_FALSE(leaveShown()) << rivalAt << ": over the next hand";
    EXPECT_EQ(givenBack() - before, rivalAt > offered ? 1 : 0) << rivalAt;
    Await(ServiceLocator::Navigator()->Open(navigation::kHomePanel));
  }
}

// The session still counts the turn of the hand's last card as its sheet comes up, however little
// of that turn is left.
TEST_P(OnlineTable, TheNextHandIsCountedDownInFullWhateverTheLastCardsTurnHadLeft) {
  struct Case {
    const char* name;
    bool counted;  // whether the session counts the last card's turn when the sheet comes up
    Optional<int> left;
  };
  const int continueMatch = data::RemoteConfig()->SyncGameTimeoutsConfig()->continueMatch;
  const List<Case> cases{
      {"the last card was played at once", true, continueMatch - 1},
      {"the last card was played late", true, 3},
      {"the clock played the last card", true, 0},
      {"nobody could begin the turn", false, {}},
  };
  for (const Case& c : cases) {
    Sit();
    ASSERT_TRUE(WaitUntilDealt());
    List<int> shown;
    room->TurnTimerChanged.Subscribe(
        this, [&](const ValueChangedEventArgs<int>& change) { shown.Add(change.NewValue); });
    const int next = game->MatchState->currentTurn + 1;
    match->timer->TurnChanged.Raise({next, continueMatch});
    shown.Clear();
    match->timer->answer = false;
    match->timer->currentTurn = c.counted ? next : 0;
    match->timer->lastValue = c.left;
    game->GameState.FinishedGame = true;
    room->OnGameEnded({});
    StepSeconds(2.5);
    EXPECT_EQ(shown, List<int>({continueMatch - 1, continueMatch - 2})) << c.name;
    match->timer->Countdown.Raise(0);
    EXPECT_EQ(shown.Last(), continueMatch - 2) << c.name << ": the last card's count is over";
    Await(ServiceLocator::Navigator()->Open(navigation::kHomePanel));
  }
}

TEST_P(OnlineTable, TheConnectionNoticeShowsWhileTheServerIsLost) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  const auto status =
      Scenes::Persistent()->GetContainer().Resolve<multiplayer::IConnectionStatusManager>();
  const Node notice = screen->lostConnectionPopup;
  EXPECT_FALSE(notice.ActiveInHierarchy());
  status->ConnectionStatusChanged.Raise({"socket", false});
  Step(30);
  EXPECT_TRUE(notice.ActiveInHierarchy());
  Shot("lost_connection_en");
  Localization::SetLanguage("it");
  Step(2);
  Shot("lost_connection_it");
  status->ConnectionStatusChanged.Raise({"socket", true});
  EXPECT_FALSE(notice.ActiveInHierarchy());
}

// A move that the server has not taken does not show: neither one predicted before the loss, nor
// one tapped while it lasts.
TEST_P(OnlineTable, WhileTheServerIsLostNoMoveShowsThatItHasNotTaken) {
  ASSERT_TRUE(SitOnlineUntilMyTurn());
  match->actions->echo = false;
  const auto hand = IdsOf(game->GameState.Player0().Cards).Where([&](int card) {
    return game->Clone()->GetPossibilities(card).size() <= 1;
  });
  ASSERT_GE(hand.Count(), 2);
  const auto ownZone = screen->cardsManager->GetZoneByID(room->GetExternalPlayerIndex(0));
  const auto inHand = [&](int card) { return ownZone->HeldCards().Contains(card); };
  screen->cardsManager->ViewsOf(hand[0]).First()->CardClicked();
  StepSeconds(1);
  EXPECT_FALSE(inHand(hand[0])) << "shown as it goes";

  const auto status =
      Scenes::Persistent()->GetContainer().Resolve<multiplayer::IConnectionStatusManager>();
  status->ConnectionStatusChanged.Raise({"Socket", false});
  StepSeconds(1);
  EXPECT_TRUE(inHand(hand[0])) << "taken back";
  screen->cardsManager->ViewsOf(hand[1]).First()->CardClicked();
  StepSeconds(1);
  EXPECT_TRUE(inHand(hand[1])) << "not shown while the server is away";
}

TEST_P(OnlineTable, AMinimizedMatchCatchesUpOrIsLeftAfterAMinute) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  for (const int seconds : {60, 61}) {
    SCOPED_TRACE(seconds);
    Application::SetPaused(true);
    Clock::Jump(TimeSpan::FromSeconds(seconds));
    Application::SetPaused(false);
    StepSeconds(1);
    EXPECT_EQ(ServiceLocator::Navigator()->IsOpen(kGameTablePanel), seconds == 60);
  }
  EXPECT_EQ(multiplayer->leaves, 1);
}

/// At the table, with the surroundings that `install` makes, whose screens refuse to open as many
/// times as `screenRefusals` says.
template <void (*install)(AppBuilder&)>
class OnlineTableRefusing : public OnlineTable {
 public:
  void SetUp() override {
    screenRefusals = 0;
    StartWith(install);
  }
};

using OnlineTableWithRefusingTables = OnlineTableRefusing<InstallRefusingTables>;
INSTANTIATE_TEST_SUITE_P(Direct, OnlineTableWithRefusingTables,
                         ::testing::Values(TransportKind::Direct));

// A Leave from the menu whose way off fails, the tables refusing to open, leaves the player at the
// table, which is on its way out no more: a minute away from it leaves it, as from any other.
TEST_P(OnlineTableWithRefusingTables, ALeaveThatFailsLeavesTheTableAsBeforeItsAsk) {
  Sit(0, {}, 100);
  ASSERT_TRUE(WaitUntilDealt());
  screenRefusals = 2;
  LeaveByTheMenu();
  StepSeconds(3);
  TakeScreenRefusals(*this);
  ASSERT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel)) << "still at the table";
  EXPECT_FALSE(room->Leaving());
  Application::SetPaused(true);
  Clock::Jump(TimeSpan::FromSeconds(61));
  Application::SetPaused(false);
  EXPECT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen("ChooseTablePanel"); }))
      << "left after a minute away";
}

using OnlineTableWithRefusingScreens = OnlineTableRefusing<InstallRefusingTablesAndHome>;
INSTANTIATE_TEST_SUITE_P(Direct, OnlineTableWithRefusingScreens,
                         ::testing::Values(TransportKind::Direct));

// Against the bots that a match without a first move went on with, the player's turn runs out while
// her leave is on its way, as behind its ad, and nobody plays it for a table on its way out. The
// leave then fails, the tables and home refusing to open: the table that she stays at plays that
// turn for her, where it waited for her tap with no clock running.
TEST_P(OnlineTableWithRefusingScreens, ATurnThatRanOutUnderALeaveThatFailedIsPlayedForThePlayer) {
  data::RemoteConfig()->SynchMatchesConfig()->multiToOfflineRoomEnabled = true;
  Sit(1);
  ASSERT_TRUE(WaitUntilDealt());
  for (int turn = 1; turn <= 2; ++turn) match->timer->TurnChanged.Raise({turn, 20});
  StepSeconds(2.5);
  ASSERT_EQ(room->GetRoomType(), typeid(SingleplayerRoom));
  ASSERT_TRUE(StepUntil([&] { return MyTurn() && screen->cardsManager->IsIdle(); }, 30));
  const int played = game->MatchState->currentTurn;
  room->LeaveAsked();
  StepSeconds(data::RemoteConfig()->SyncGameTimeoutsConfig()->normalTurn + 2.0);
  ASSERT_EQ(game->MatchState->currentTurn, played) << "played for a table on its way out";

  screenRefusals = 2;
  const Promise<> leave = room->LeaveGame();
  ASSERT_TRUE(StepUntil([&] { return leave.State() != PromiseState::Pending; }, 5));
  TakeScreenRefusals(*this);
  ASSERT_EQ(leave.State(), PromiseState::Rejected);
  ASSERT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel)) << "still at the table";
  EXPECT_TRUE(StepUntil([&] { return game->MatchState->currentTurn > played; }, 5))
      << "the turn whose time ran out waits for a tap";
}

TEST_P(OnlineTable, ThePresenceCheckWantsTheNumbersInOrder) {
  Sit();
  ASSERT_TRUE(WaitUntilDealt());
  Await(ServiceLocator::Navigator()->Open(kBotCaptchaPopup));
  const auto filler = Scenes::FindComponent<CaptchaPopupFiller>();
  ASSERT_TRUE(filler);
  int failed = 0, completed = 0;
  filler->onSequenceFailed.Subscribe(this, [&] { ++failed; });
  filler->onSequenceCompleted.Subscribe(this, [&] { ++completed; });
  const auto buttonShowing = [&](int number) {
    return filler->buttons.FindIndex([&](const auto& b) { return b.SequenceValue == number; });
  };
  const auto shown = [&] {
    return filler->buttons.Select([](const auto& b) { return std::stoi(b.label->GetText()); });
  };
  EXPECT_EQ(shown().OrderBy(), (List<int>{1, 2, 3, 4}));

  filler->OnClick_Btn(buttonShowing(2));
  EXPECT_EQ(failed, 1);
  filler->OnClick_Btn(buttonShowing(1));
  const int first = buttonShowing(1);
  filler->OnClick_Btn(first);
  EXPECT_EQ(failed, 2) << "a selected button is no longer the one expected";
  for (int number = 1; number <= 3; ++number) filler->OnClick_Btn(buttonShowing(number));
  StepSeconds(0.5);
  Shot("captcha_en");
  Localization::SetLanguage("it");
  Step(2);
  Shot("captcha_it");
  filler->OnClick_Btn(buttonShowing(4));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kBotCaptchaPopup); }));

  Await(ServiceLocator::Navigator()->Open(kBotPanel));
  StepSeconds(0.5);
  Shot("bot_panel_it");
  Localization::SetLanguage("en");
  Step(2);
  Shot("bot_panel_en");
}

TEST_P(OnlineTable, TheSearchPassesThroughTheWaitingTextsOfItsTable) {
  const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
  table->maxPlayers = 4;
  table->id = "Table_0";
  table->matchmakingGroup = "tresk_4";
  const Promise<> join =
      ServiceLocator::JoinRoomController()->Join({.table = table, .currentUser = Me()});
  Await(ServiceLocator::Navigator()->Open(kJoinRoomSpinner));
  const auto texts = Scenes::FindComponent<MatchmakingWaitingAnimation>();
  ASSERT_TRUE(texts);
  const auto expected = data::RemoteConfig()->SyncMatchmakingAnimationConfig()->fourPlayers;
  ASSERT_GE(expected.Count(), 2);
  StepSeconds(1);
  EXPECT_EQ(texts->waitingText->GetText(), Localization::Text(expected[0].leanKey));
  Shot("waiting_en");
  StepSeconds(expected[0].duration);
  EXPECT_EQ(texts->waitingText->GetText(), Localization::Text(expected[1].leanKey));
  Localization::SetLanguage("it");
  StepSeconds(expected[1].duration);
  Shot("waiting_it");
  ServiceLocator::JoinRoomController()->AbortCurrent();
  multiplayer->pending.Reject(CancelledError());
  EXPECT_TRUE(StepUntil([&] { return join.State() != PromiseState::Pending; }));
}

// Who accepts an invite waits for the friend who sent it, not for some opponent.
TEST_P(OnlineTable, AnAcceptedInviteWaitsForTheFriend) {
  const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
  table->id = "Table_0";
  table->matchmakingGroup = "tresk_2";
  auto invite = MakeRef<InviteData>();
  invite->inviteId = "party";
  invite->position = 1;
  invite->user = MakeRef<data::TreskUser>();
  invite->user->UserId = "friend";
  Await(ServiceLocator::Navigator()->Open(navigation::kHomePanel));
  for (const char* language : {"en", "it"}) {
    Localization::SetLanguage(language);
    multiplayer->pending = {};
    const Promise<> join =
        ServiceLocator::JoinRoomController()->Join({.table = table,
                                                    .inviteData = invite,
                                                    .inviteType = InviteType::Incoming,
                                                    .currentUser = Me()});
    StepSeconds(1);
    const auto texts = Scenes::FindComponent<MatchmakingWaitingAnimation>();
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->waitingText->GetText(), Localization::Text("Matchmaking_WaitingFriend"));
    // The invite's own screen runs this join, so there is nothing to cancel here.
    EXPECT_FALSE(Scenes::FindComponent<JoinRoomSpinnerPopupFiller>()->cancelButton.ActiveSelf());
    Shot(Format("waiting_friend_{0}", language));
    ServiceLocator::JoinRoomController()->AbortCurrent();
    multiplayer->pending.Reject(CancelledError());
    EXPECT_TRUE(StepUntil([&] { return join.State() != PromiseState::Pending; }));
    StepSeconds(1);
  }
}

// A Cancel that comes as the table is found either ends the search before anything is paid, or
// comes too late and the match opens: never the stake taken without a match.
TEST_P(OnlineTable, ACancelAsTheTableIsFoundKeepsTheCoinsOrOpensTheMatch) {
  const auto navigator = ServiceLocator::Navigator();
  Await(navigator->Open("ChooseTablePanel"));
  const auto serverCoins = [&] {
    int64_t coins = 0;
    Arrange([&](server::Player& player) { coins = player.Balance("coins"); });
    return coins;
  };
  // Frames between the table's arrival and the tap; -1 taps first.
  for (const int lag : {-1, 1, 2, 3, 6}) {
    SCOPED_TRACE(lag);
    const int64_t before = serverCoins();
    ASSERT_EQ(Me()->Coins(), before);
    multiplayer->pending = {};
    const auto me = MakeRef<FakePlayer>(Me()->UserId, Me()->name, 0, Me()->ToMatchCustomData());
    match.Emplace(List{me, MakeRef<FakePlayer>("rival", "Rita", 1)}, 0, 4242,
                  Format("cancel-{0}", lag + 1));
    const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
    table->maxPlayers = 2;
    table->id = "Table_1";
    table->matchmakingGroup = "tresk_2";
    const auto context =
        MakeRef<JoinOperationContext>(JoinOperationArgs{.table = table, .currentUser = Me()});
    navigator->Open(kJoinRoomSpinner, context).Forget();
    StepSeconds(2);
    const auto filler = Scenes::FindComponent<JoinRoomSpinnerPopupFiller>();
    ASSERT_TRUE(filler);
    bool offered = true;
    const auto tap = [&] {
      offered = filler->cancelButton.Get<CanvasGroup>()->interactable;
      filler->OnBackAction();
    };
    if (lag < 0) tap();
    multiplayer->pending.Fulfill(Ref<multiplayer::IGameSession>(match->session));
    if (lag >= 0) {
      Step(lag);
      tap();
    }
    ASSERT_TRUE(StepUntil([&] { return context->Result().State() != PromiseState::Pending; }, 30));
    StepSeconds(2);
    const bool opened = navigator->IsOpen(kGameTablePanel);
    EXPECT_EQ(opened, context->Result().State() == PromiseState::Fulfilled);
    // A Cancel on show is one that acts; one that is gone has come too late.
    EXPECT_EQ(opened, !offered);
    if (lag < 0) EXPECT_FALSE(opened);
    const int64_t after = serverCoins();
    EXPECT_EQ(Me()->Coins(), after);
    EXPECT_EQ(after, opened ? before - 100 : before);
    if (!opened) {
      EXPECT_FALSE(match->session->Alive());
      continue;
    }
    FindTable();
    room->LeaveGame();
    ASSERT_TRUE(StepUntil([&] { return !navigator->IsOpen(kGameTablePanel); }, 15));
    StepSeconds(1);
  }
}

}  // namespace
}  // namespace tresk::match

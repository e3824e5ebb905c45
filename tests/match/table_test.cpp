/*
 * Plays hands at a table in a running game, with a signed-in player, and compares what the screen
 * shows with what the rules hold. A test sits down through the join controller, picks up the
 * screen, its cards, the game and the room, then taps, steps the clock until a condition holds,
 * and looks at zones, sheets, panels and logs. Those handles belong to one built table and are
 * picked up again when the table is built anew. Further fixtures change what is installed around
 * it: refusing servers, endless searches, ads, gains, or a home that does not open.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <sstream>

#include "analytics/install.h"
#include "app/audio/audio_controller.h"
#include "app/bundles/decks_manager.h"
#include "bots/greedy_bot.h"
#include "bots/old_tresk_bot.h"
#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/play_settings.h"
#include "data/tables/tables_service.h"
#include "foundation/async/promise_timer.h"
#include "foundation/device/native_utils.h"
#include "home/training/single_player_panel_filler.h"
#include "match/bots/idle_bot_handler.h"
#include "match/captures/capture_recorder.h"
#include "match/cards/card_generator.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "match/cards/tresk_cards_manager_mono.h"
#include "match/driver/match_commands.h"
#include "match/end_game/end_game_ui.h"
#include "match/install.h"
#include "match/join/i_online_joins.h"
#include "match/join/join_room_controller.h"
#include "match/join/offline_join_random_operation.h"
#include "match/popups/bot_popups.h"
#include "match/popups/player_left_match_popup.h"
#include "match/scene/deck_generator.h"
#include "match/scene/game_installer.h"
#include "match/scene/game_player.h"
#include "match/scene/game_settings_controller.h"
#include "match/scene/game_ui.h"
#include "match/table/table_ui.h"
#include "match/zones/pile_zones.h"
#include "monetization/ads/ads_manager.h"
#include "monetization/ads/interstitial_manager.h"
#include "monetization/install.h"
#include "navigation/install.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/background.h"
#include "platform/base/delay.h"
#include "platform/engine/audio/speakers.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/driver/driver.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/scenes.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/services/screen.h"
#include "platform/engine/text/text.h"
#include "server/settlement/settlement.h"
#include "server/telemetry/telemetry.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "store/install.h"
#include "support/engine/touch_test.h"
#include "support/game/signed_in_test.h"
#include "table_surroundings.h"
#include "ui/badge/user_info_panel.h"
#include "ui/effects/particles_controller.h"
#include "ui/install.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/toast/toast.h"

namespace tresk::match {
namespace {

using rules::GameZone;

// Keeps two views of one table: `game` is the state by the rules, `cards` is what the player sees
// of it. The second lags behind the first while moves are being shown, so a test waits until the
// cards are idle before it compares them.
class TableScreen : public SignedInTest {
 public:
  // Returns once the join is done, which can be in the middle of the deal: call WaitForTurn before
  // tapping a card. With `points` at 1 the tests reach the match's end sheet after one hand, where
  // the default of 11 leads on to a next hand.
  void Sit(int seats, rules::GameMode mode = {}, data::PlayMode kind = data::PlayMode::SinglePlayer,
           int points = 11) {
    // Set before the join, so that the speed is in place when the table starts its deal.
    Singleton<data::PlaySettings>().AnimationsSpeed.SetValue(2);
    const auto table = data::TableConfig::CreateTreskBaseConfig(kind);
    table->maxPlayers = seats;
    table->pointsToWin = points;
    table->rules = mode;
    table->id = "Table_0";
    Await(ServiceLocator::JoinRoomController()->Join({.table = table, .currentUser = Me()}));
    FindTable();
  }

  /// At a table of its own look (a material), which has the piggy and the jackpot.
  void SitAtAPaidTable(int seats) {
    Singleton<data::PlaySettings>().AnimationsSpeed.SetValue(2);
    const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::SinglePlayer);
    table->maxPlayers = seats;
    // One name serves as the id and as the material; Sit sets the id alone.
    table->id = table->material = "Table_1";
    Await(ServiceLocator::JoinRoomController()->Join({.table = table, .currentUser = Me()}));
    FindTable();
  }

  // Call it again after the table has been built anew, for a next hand or on the way back from
  // another screen: that table is another GameUI, and its container holds another game and room.
  // The handle of a table that is gone tests false, which is how tests see that it was left.
  void FindTable() {
    screen = Scenes::FindComponent<GameUI>();
    cards = screen->cardsManager;
    ContainerOf(screen->GetNode()).Fill(game, room);
  }

  // The derived fixtures that install other folders call SignedInTest::SetUp themselves and not
  // this method, because it would start the game with this list before they could give their own.
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn(
        {navigation::Install, ui::Install, analytics::Install, InstallTableSurroundings, Install});
  }

  /// False when the hand is over.
  bool WaitForTurn() {
    // A reference, so the condition below reads the state as it is at each step and not as it was
    // on entry.
    const rules::GameState& state = game->GameState;
    EXPECT_TRUE(StepUntil(
        [&] {
          // Seat 0 is the player's. Its turn by the rules is not enough: the cards must be idle
          // too, or a tap would fall on a table that still shows an earlier move. When the 60
          // seconds run out the test is marked as failed but goes on, which is why the loops
          // around this call ask HasFailure as well.
          return state.Started() && cards->IsIdle() &&
                 (state.FinishedGame || state.CurrentPlayer->Id == 0);
        },
        60));
    return !state.FinishedGame;
  }

  void Tap(const Node& node, Vector2 offset = {}) { TapOn(*this, node, offset); }
  /// By its corner, which is all that a long hand shows.
  void TapCard(int card) { Tap(cards->ViewsOf(card).First()->GetNode(), {-50, 70}); }
  // Looks through the whole world, popups included. The node it gives tests false where nothing
  // has the name, so `!!Find("Capture0")` asks whether the list of captures is up.
  static Node Find(std::string_view name) { return Scenes::World().FindDescendant(name); }

  // Needs a table at rest, since a card in flight is off its place. A failed ASSERT leaves this
  // helper only, and the test that called it goes on.
  void ExpectCardsWhereTheRulesSay() {
    for (const rules::Zone& zone : game->GameState.UsedZones()) {
      const auto shown = cards->GetZoneByID(zone.Id);
      // Both sides are sorted, so this compares which cards a zone holds and not their order; the
      // places are checked card by card below.
      ASSERT_EQ(shown->HeldCards().OrderBy(), IdsOf(zone.Cards).OrderBy()) << zone.Id;
      for (const int card : zone.Cards) {
        const auto view = cards->ViewsOf(card).First();
        // A card lies face down exactly where its zone is hidden, takes input only in the player's
        // own hand, zone 0, and is not left raised by half of kElevation or more.
        EXPECT_EQ(view->CardAnimator().IsFlipped(), shown->isHidden) << card;
        EXPECT_EQ(view->graphics.ActiveSelf(), !view->DisableCard(shown)) << card;
        EXPECT_EQ(view->InputEnabled(), zone.Id == 0) << card;
        EXPECT_LT(view->Depth(), kElevation / 2) << card;
        // Within one unit of the pose that the zone gives for this card, so a move that stopped
        // short or a layout not brought up to date is caught.
        EXPECT_LT(Distance(view->GetNode().Position().XY(), shown->PoseOf(card).position), 1);
      }
    }
    // A pile counts all that its team took, the sweeps that lie face up beside it too.
    for (const int team : {0, 1}) {
      // The rules keep sweeps in a zone of their own, so the counter is held to the sum of two
      // zones: 6 captured cards and 1 sweep must read 7.
      const auto pile = cards->GetZoneByID(GameZone::CapturedOf(team)).As<SpriteZoneController>();
      const int taken = game->GameState.ZoneById(GameZone::CapturedOf(team)).Cards.Count() +
                        game->GameState.ZoneById(GameZone::TreskeOf(team)).Cards.Count();
      EXPECT_EQ(pile->counter->GetText(), ToText(taken)) << "team " << team;
    }
  }

  /// A choice of captures where there is one; otherwise it fills the table, to bring one about.
  rules::PlayCard NextMove() const {
    // The captures are asked of a clone, and the live game is left as it is.
    const auto captures = [&](int card) { return game->Clone()->GetPossibilities(card); };
    const List<int> hand = IdsOf(game->GameState.Player0().Cards);
    // The first held card with more than one capture wins. Failing that, the card with the fewest
    // goes, one that takes nothing if there is one, so that the table fills up. Hands whose cards
    // have 1, 3 and 0 captures play the second card; with 1, 0 and 1 they also play the second,
    // and it stays on the table.
    const int card = hand.Find([&](int held) { return captures(held).size() > 1; })
                         .ValueOr(hand.MinBy([&](int held) { return captures(held).size(); }));
    // Of several captures the last is named, which is the bottom row of the list that the player
    // is offered. A card that takes nothing goes with an empty list.
    return {0, card, captures(card).empty() ? rules::CardList() : captures(card).back()};
  }

  /// Plays the hand out quickly, by taps, where the player's turns are.
  void TapUntilTheHandEnds() {
    // HasFailure ends the loop when a wait has timed out; without it a stuck table would be waited
    // for again and again.
    while (WaitForTurn() && !HasFailure()) {
      const rules::PlayCard move = NextMove();
      TapCard(move.PlayedCard);
      const auto played = [&] { return game->GetCardZoneId(move.PlayedCard) != 0; };
      if (game->Clone()->GetPossibilities(move.PlayedCard).size() > 1) {
        // Waits for whichever comes first, the list or the card leaving the hand, since there is
        // nothing to tap in the second case. The first row is taken, whatever capture NextMove
        // named: the callers need a hand that ends and not a certain course of it.
        ASSERT_TRUE(StepUntil([&] { return played() || !!Find("Capture0"); }));
        if (!played()) Tap(Find("Capture0"));
      }
      ASSERT_TRUE(StepUntil(played));
    }
  }

  // Unlike TapUntilTheHandEnds, this compares the whole table before each of the player's moves
  // and taps the very capture that NextMove named. `picture` begins the names of the shots taken
  // on the first turn, on the eighth and at each sweep of the player's.
  void PlayHand(const std::string& picture) {
    int sweeps = 0;
    for (int turn = 0; WaitForTurn() && !HasFailure(); ++turn) {
      ExpectCardsWhereTheRulesSay();
      if (turn == 0 || turn == 7) Shot(Format("{0}_{1}", picture, turn));
      const rules::PlayCard move = NextMove();
      const auto captures = game->Clone()->GetPossibilities(move.PlayedCard);
      // Asked before the tap, while the table still holds the cards that the move would take. The
      // sum is compared at the end with the sweeps that were recorded.
      sweeps += game->GameState.WillBeTresk(move.PlayedCard, move.TakenCards);
      TapCard(move.PlayedCard);
      if (captures.size() > 1) {
        StepSeconds(1.2);
        // The place of the capture in the list names its node: the last of three is at index 2 and
        // is tapped as "Capture2".
        const auto row = std::ranges::find(captures, move.TakenCards) - captures.begin();
        Tap(Find(Format("Capture{0}", static_cast<int>(row))));
      }
      ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(move.PlayedCard) != 0; }));
      for (const int card : move.TakenCards) {
        EXPECT_EQ(game->GetCardZoneId(card), GameZone::Captured0);
      }
      // The card that makes a sweep goes to a zone apart from the cards it took. Any other move is
      // finished here, without the wait and the picture.
      if (game->GetCardZoneId(move.PlayedCard) != GameZone::Treske0) continue;
      StepSeconds(0.7);
      Shot(picture + "_sweep");
    }
    ExpectCardsWhereTheRulesSay();
    // The recorder's last match is the one just played, and its first list is the player's own
    // side. It must mark as many sweeps as were foreseen move by move.
    const cloud::CaptureList own = CaptureRecorder::MatchesCaptures().Last().captures.First();
    EXPECT_EQ(own.captures.Count(&cloud::CaptureList::Capture::isTresk), sweeps);
  }

  Handle<GameUI> screen;
  Handle<TreskCardsManagerMono> cards;
  Handle<rules::Game> game;
  Handle<ICurrentRoom> room;
};
// A parameterised suite has no tests to run until it is instantiated, and that does not pass on to
// derived fixtures: each of them below has a line of its own.
INSTANTIATE_TEST_SUITE_P(Direct, TableScreen, testing::Values(TransportKind::Direct));

TEST_P(TableScreen, PlaysAHandForTwo) {
  Screen::Resize({450, 800});
  Sit(2, {.Napola = true, .GoldKing = true, .AceTakesAll = true});
  // The deck's mark is the back of the deck in play.
  const auto deck = cards->deckZone.As<TreskDeckZone>();
  Step();
  EXPECT_EQ(deck->mark->GetSprite(), deck->stack->GetSprite());
  PlayHand("table_two");
}

TEST_P(TableScreen, PlaysAHandForFourInWhichCardsKeepTheirPlaces) {
  Screen::Resize({768, 1024});
  // Set before the table is built. The checks in PlayHand hold a card to the pose that its zone
  // gives, so they serve a hand that is not reordered as they do one that is.
  Singleton<data::PlaySettings>().ReorderHand.SetValue(false);
  Sit(4);
  PlayHand("table_four");
}

TEST_P(TableScreen, PlaysTenCardHands) {
  Screen::Resize({1080, 2400});
  Sit(4, {.Treskone = true});
  ASSERT_TRUE(WaitForTurn());
  Shot("table_ten_tall");
  // Resized with the cards already dealt: from here on the whole hand is checked against places
  // worked out for the narrow window.
  Screen::Resize({450, 800});
  Step(3);
  PlayHand("table_ten");
}

TEST_P(TableScreen, ARivalsCaptureStaysOnTheTableLongEnoughToBeRead) {
  Sit(2);
  // How long each capture lies gathered on the table: from its consume to the next one.
  List<std::pair<bool, double>> gathered;
  Optional<std::pair<bool, double>> capture;
  // Each change that the screen takes up closes the time of the capture before it. One taken up at
  // 10.0 and followed at 10.9 lay for 0.9 seconds, long enough for a rival's and too long for the
  // player's own. A capture that no further change follows is not counted.
  cards->GameStateChangeConsume.Subscribe(this, [&](const rules::GameStateChangedEventArgs& args) {
    if (capture) gathered.Add({capture->first, Clock::Time() - capture->second});
    capture = {};
    const auto* played = args.GameStateChange.As<rules::TreskCardStateChange>();
    if (played && !played->takenCards.IsEmpty()) {
      // Any card that did not come from the player's hand counts as a rival's. Cards laid without
      // taking anything start no time.
      capture = std::pair{played->fromZone != GameZone::Player0, Clock::Time()};
    }
  });
  TapUntilTheHandEnds();
  const auto rivals = gathered.Where([](const auto& each) { return each.first; });
  const auto own = gathered.Where([](const auto& each) { return !each.first; });
  // Without a single capture by a rival the loop below would check nothing and pass.
  ASSERT_FALSE(rivals.IsEmpty());
  for (const auto& [rival, seconds] : rivals) EXPECT_GE(seconds, 0.8);
  for (const auto& [rival, seconds] : own) EXPECT_LT(seconds, 0.8);
}

// The rim is a dozen units wide; the tallest and the narrowest windows alike.
TEST_P(TableScreen, EveryHandLiesWithinTheRim) {
  Screen::Resize({768, 1024});
  Sit(4, {.Treskone = true});
  ASSERT_TRUE(WaitForTurn());
  // The rim is taken off the felt on the left and the right: a felt from -200 to 200 leaves -188
  // to 188 for the cards. Heights are not compared.
  const auto expectWithin = [&](const std::string& size) {
    const Rect felt = Find("Rim").Parent().WorldRect();
    for (int seat = 0; seat < 4; ++seat) {
      for (const int card : IdsOf(game->GameState.ZoneById(seat).Cards)) {
        const Rect shown = cards->ViewsOf(card).First()->GetNode().WorldRect();
        EXPECT_GE(shown.Min().x, felt.Min().x + 12) << size << " seat " << seat;
        EXPECT_LE(shown.Max().x, felt.Max().x - 12) << size << " seat " << seat;
      }
    }
  };
  expectWithin("768x1024");
  Screen::Resize({450, 800});
  Step(3);
  expectWithin("450x800");
}

TEST_P(TableScreen, TheChatButtonLeavesTheSideHandsOfTenCardsClear) {
  Sit(4, {.Treskone = true});
  ASSERT_TRUE(WaitForTurn());
  const Node chat = Find("ChatButton");
  for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    Screen::Resize(size);
    Step(3);
    // Seat 0, the player's own hand, is left out; the other three are compared with the button
    // card by card, at each of the window sizes.
    for (int seat = 1; seat < 4; ++seat) {
      for (const int card : IdsOf(game->GameState.ZoneById(seat).Cards)) {
        EXPECT_FALSE(cards->ViewsOf(card).First()->GetNode().WorldRect().Overlaps(chat.WorldRect()))
            << size.x << "x" << size.y << " seat " << seat;
      }
    }
    for (const char* below : {"Pile0", "Pile1"}) {
      EXPECT_FALSE(Find(below).WorldRect().Overlaps(chat.WorldRect()))
          << size.x << "x" << size.y << " " << below;
    }
  }
}

/// The room above the advertising banner, in world units, when the banner is that many pixels.
Rect RoomAboveTheBanner(const Node& screen, float bannerPixels) {
  // Dividing by the canvas's scale turns pixels into world units, with the origin in the middle of
  // the window. At a scale of 2 a window 800 pixels high spans -200 to 200, and a banner of 100
  // pixels raises the lower edge to -150.
  const float scale = screen.GetInParent<Canvas>()->ScaleFactor();
  const Rect whole = Rect::FromCenter({}, Screen::Size() / scale);
  return Rect::FromMinMax(whole.Min() + Vector2{0, bannerPixels / scale}, whole.Max());
}

// The player's own cards, the seats, the piles, the deck, the buttons and every place in the
// middle, at every size, with the banner and without it (a player who sees no ads).
void ExpectNothingUnderTheBanner(TableScreen& table, const std::string& kind) {
  const auto expectInRoom = [&](const std::string& size, const std::string& banner) {
    // Without ads the height is one pixel, so that the room is all but the whole window. The same
    // height goes to the container manager and to the room measured below; with two different ones
    // the check would mean nothing.
    const float pixels = banner == "banner" ? NativeUtils::SmartBannerHeightInPixels() : 1;
    ui::NewContainerManager::SetBannerHeight(pixels);
    table.Step(3);
    // Half a unit is granted on every side, so that rounding alone does not fail a part that
    // stands right at the edge.
    const Rect room = RoomAboveTheBanner(table.screen->GetNode(), pixels).Expanded(0.5f);
    const auto expectIn = [&](const Rect& shown, const std::string& what) {
      // The intersection equals the shown rectangle only when that lies wholly inside the room, so
      // a part that sticks out on any side fails, not only one that reaches under the banner.
      EXPECT_TRUE(room.Intersection(shown) == shown)
          << size << ", " << banner << ": " << what << " at " << shown.y << " to " << shown.YMax()
          << " (" << shown.x << " to " << shown.XMax() << "), the room " << room.y << " to "
          << room.YMax();
    };
    for (const Handle<GamePlayer>& seat : table.screen->players) {
      // Seats that this table does not use are inactive and have no place to check.
      if (!seat->GetNode().ActiveInHierarchy()) continue;
      for (const char* part : {"Badge/Portrait", "Badge/Plate"}) {
        expectIn(seat->GetNode().Find(part).WorldRect(), seat->GetNode().Name() + " " + part);
      }
    }
    const rules::GameState& state = table.game->GameState;
    for (const rules::Zone& zone : state.UsedZones()) {
      for (const int card : IdsOf(zone.Cards)) {
        const auto view = table.cards->ViewsOf(card).First();
        // Cards whose graphics are switched off are not drawn, so where they lie does not matter.
        if (view->graphics.ActiveInHierarchy()) {
          expectIn(view->GetNode().WorldRect(), Format("card {0} of zone {1}", card, zone.Id));
        }
      }
    }
    // The places that the middle has not filled yet, each as large as a card on the table.
    const auto middle = table.cards->GetZoneByID(GameZone::Table);
    // The size of a card as it lies in the middle: its own size, by the zone's scale, by the world
    // scale of the container that holds the cards. The empty places are measured with it, because
    // a place has no card yet to measure.
    const Vector2 card =
        kCardSize * middle->GetPivotScale(0) * table.screen->cardsContainer.WorldScale().x;
    for (const Node& place : TableScreen::Find("Middle").Children()) {
      expectIn(Rect::FromCenter(place.Position().XY(), card), "place " + place.Name());
    }
    for (const char* name : {"Deck", "Pile0", "Pile1", "Menu", "ChatButton"}) {
      const Node node = TableScreen::Find(name);
      // A button that is hidden in this layout is passed over, not counted as a failure.
      if (node.ActiveInHierarchy()) expectIn(node.WorldRect(), name);
    }
  };
  // From tall and narrow through square to wide, each with the banner and without: twelve layouts
  // of one and the same deal. The table is not left in between, so a layout must also recover from
  // the one before it.
  for (const Vector2 size : {Vector2{450, 800}, Vector2{720, 1280}, Vector2{768, 1024},
                             Vector2{1000, 1000}, Vector2{1080, 2400}, Vector2{1280, 720}}) {
    Screen::Resize(size);
    for (const char* banner : {"banner", "no ads"}) {
      expectInRoom(Format("{0}, {1}x{2}", kind, size.x, size.y), banner);
    }
  }
}

TEST_P(TableScreen, NothingAtATableOfTwoLiesUnderTheBanner) {
  Sit(2);
  // The deal has to be over first, or cards still in flight would be measured off their places.
  ASSERT_TRUE(WaitForTurn());
  ExpectNothingUnderTheBanner(*this, "two");
}

TEST_P(TableScreen, NothingAtATableOfFourWithTenCardHandsLiesUnderTheBanner) {
  Sit(4, {.Treskone = true});
  ASSERT_TRUE(WaitForTurn());
  ExpectNothingUnderTheBanner(*this, "treskone");
}

TEST_P(TableScreen, OffersEveryCaptureAndPlaysTheChosenOne) {
  Screen::Resize({450, 800});
  Sit(2);
  // A seed stands for one deal. The hand found below on a scratch game can therefore be dealt
  // again at the real table. Naming seat 1 as the last starter gives the start to the player, so
  // the captures found at the deal are those of the player's first turn.
  const auto handOf = [](int seed) {
    const auto match = MakeRef<rules::MatchState>(rules::GameMode(), 2, 11);
    match->startingPlayerId = 1;  // of the hand before
    return rules::GameInitializer(match, seed);
  };
  // One deal for two captures and one for three. Seeds are tried from 1 upwards until the player's
  // opening hand has a card with exactly that many.
  for (const size_t offers : {2, 3}) {
    int seed = 0;
    Optional<int> card;
    while (!card) {
      const auto dealt = rules::Game::CreateGame(handOf(++seed));
      dealt->Process(rules::StartGame());
      card = IdsOf(dealt->GameState.Player0().Cards).Find([&](int held) {
        return dealt->GetPossibilities(held).size() == offers;
      });
    }
    *GameHandOff::gameInitializer = handOf(seed);
    // The table is already open from Sit or from the round before. With reloadScene it is built
    // again, from the deal just placed in the hand-off, and the handles have to be picked up anew.
    Await(ServiceLocator::Navigator()->Open(kGameTablePanel, {.reloadScene = true}));
    FindTable();
    ASSERT_TRUE(WaitForTurn());
    // Read before the tap, while the card is still in the hand and the table is as it was dealt.
    const rules::CardList last = game->GetPossibilities(*card).back();

    TapCard(*card);
    StepSeconds(1.2);
    Shot(Format("table_choice_{0}", static_cast<int>(offers)));
    // Rows count from 0, so the last of three offers is "Capture2", the same capture that `last`
    // holds.
    Tap(Find(Format("Capture{0}", static_cast<int>(offers) - 1)));
    ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(*card) != 0; }));
    // What the player took is the chosen capture and the card that made it.
    EXPECT_EQ(game->GameState.TakenBy(0), last.ToSet() | rules::CardSet::Of(*card));
    ASSERT_TRUE(WaitForTurn());
    ExpectCardsWhereTheRulesSay();
  }
}

// The list of captures shows two rows and a part of a third: the driver drags a row further down
// into its view to tap it, and one further up, once the list is down, as a player would; the row
// tapped is the capture taken.
TEST_P(TableScreen, TheDriverDragsACaptureBelowTheChoicesViewIntoItToTapIt) {
  Screen::Resize({450, 800});
  Sit(2);
  ASSERT_TRUE(WaitForTurn());
  rules::Possibilities captures;
  // Eight made-up captures of two cards, {0, 1}, {2, 3} and so on to {14, 15}. No two share a
  // card, so what comes back tells which row was tapped.
  for (int card = 0; card < 16; card += 2) captures.push_back(rules::CardList{card, card + 1});
  Optional<rules::CardList> taken;
  const Action<rules::CardList> take{kNoOwner,
                                     [&](rules::CardList cards) { taken = std::move(cards); }};
  std::istringstream in;
  std::ostringstream out;
  Driver driver(in, out, 1);
  for (const int row : {7, 0}) {
    // The list is shown straight on the screen with a callback of the test's own, so nothing is
    // played and one table serves both rows.
    screen->ShowCapturesChoice(captures, game->GameState.Player0().Cards[0], take);
    match::TapCapture(driver, row);
    ASSERT_TRUE(StepUntil([&] { return taken.HasValue(); }));
    EXPECT_EQ(taken->ToSet(), captures[row].ToSet()) << "row " << row;
    // Emptied for the second row; otherwise its wait would end at once on the capture taken by the
    // first.
    taken = {};
  }
}

// The bot's notice goes at a sheet, which covers the table, though the bot keeps the seat.
TEST_P(TableScreen, AnIdlePlayersSeatGoesToTheBotUntilACardIsTapped) {
  Sit(2, {}, data::PlayMode::Multiplayer);
  // Nobody taps, so each turn passes by itself within 30 seconds. At the start of the first three
  // turns the seat is still the player's; once the third has run out the bot has it.
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(WaitForTurn());
    EXPECT_FALSE(*IdleBotHandler::BotActive);
    ASSERT_TRUE(StepUntil([&] { return game->GameState.CurrentPlayer->Id != 0; }, 30));
  }
  EXPECT_TRUE(*IdleBotHandler::BotActive);
  const auto navigator = ServiceLocator::Navigator();
  ASSERT_TRUE(StepUntil([&] { return navigator->IsOpen(kBotPanel); }));
  const auto sheets = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  rules::TreskEndGame end;
  // The sheet's event is raised by hand in the middle of the hand, which spares the test playing
  // on to a real one. It must close the notice and leave the bot in its seat.
  sheets->onEndMatchShown.Raise(end);
  EXPECT_TRUE(StepUntil([&] { return !navigator->IsOpen(kBotPanel); })) << "a hand's sheet";
  EXPECT_TRUE(*IdleBotHandler::BotActive);

  // One click on a card of the player's view is enough to take the seat back.
  cards->ViewsOf(0).First()->CardClicked();
  EXPECT_FALSE(*IdleBotHandler::BotActive);
}

// The table is built anew for each hand: the notice comes back over it while the bot plays on, and
// no sheet shows it through.
TEST_P(TableScreen, TheBotsNoticeIsOverEveryHandTheBotPlaysAndUnderNoSheet) {
  Sit(2, {}, data::PlayMode::Multiplayer);
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(WaitForTurn());
    ASSERT_TRUE(StepUntil([&] { return game->GameState.CurrentPlayer->Id != 0; }, 30));
  }
  const auto navigator = ServiceLocator::Navigator();
  // Exactly two panels are visible, the table and the notice above it, and the navigator is at
  // rest. A sheet or menu opened as a panel of its own would make the count three.
  const auto noticeOnTop = [&] {
    const auto visible = navigator->GetCurrentVisiblePanels();
    return !navigator->IsNavigating() && visible.Count() == 2 && visible.Last() == kBotPanel;
  };
  ASSERT_TRUE(StepUntil(noticeOnTop));
  // Kept because `screen` is about to be replaced: the wait below needs the old table to tell the
  // new one from it.
  const Handle<GameUI> firstHand = screen;
  ASSERT_TRUE(StepUntil([&] { return game->GameState.FinishedGame; }, 120));
  EXPECT_TRUE(StepUntil([&] { return !navigator->IsOpen(kBotPanel); })) << "the hand's sheet";
  EXPECT_TRUE(*IdleBotHandler::BotActive);
  // The bot plays, and nobody taps the sheet away. The next table has come when another GameUI is
  // found and the navigator has the table's panel open.
  ASSERT_TRUE(StepUntil(
      [&] {
        const auto table = Scenes::FindComponent<GameUI>();
        return table && table != firstHand && navigator->IsOpen(kGameTablePanel);
      },
      180))
      << "the next hand opens by itself";
  FindTable();
  ASSERT_TRUE(StepUntil([&] { return game->GameState.Started(); }));
  EXPECT_TRUE(StepUntil(noticeOnTop, 3)) << "the notice is over the second hand";
  EXPECT_TRUE(*IdleBotHandler::BotActive);
  // Looks again after a while, so that a notice which only flashes up and goes does not pass.
  StepSeconds(4);
  EXPECT_TRUE(noticeOnTop());
  EXPECT_TRUE(*IdleBotHandler::BotActive);
  Shot("table_bot_notice_second_hand");
  // One notice for as long as the bot keeps the seat, though each hand shows it again.
  const auto told = [&](const std::string& action) {
    Json stored;
    // Reads the events that the server has stored, not those that the game believes it sent, and
    // counts the ones with the given action.
    server.Run("", [&](server::Call& call) { stored = server::CollectedEvents(call); });
    return stored.Items().Count(
        [&](const Json& event) { return event["data"]["action"].AsString() == action; });
  };
  // Time for events still on their way to reach the server. Two hands have shown the notice and a
  // sheet has covered it, yet one showing and no closing are told, since the player never
  // dismissed it.
  StepSeconds(8);
  EXPECT_EQ(told("show bot popup"), 1);
  EXPECT_EQ(told("close bot popup"), 0);

  // A result that ends the match this time, where the earlier sheet was only a hand's. The bot
  // keeps the seat here too.
  rules::TreskEndGame end;
  end.Result = rules::MatchResult::Won1;
  ContainerOf(screen->GetNode()).Resolve<EndGameUI>()->onEndMatchShown.Raise(end);
  EXPECT_TRUE(StepUntil([&] { return !navigator->IsOpen(kBotPanel); }));
  EXPECT_TRUE(*IdleBotHandler::BotActive) << "an idle player is not signed up for a rematch";
}

TEST_P(TableScreen, ImBackTappedAsTheHandEndsHolds) {
  Sit(2, {}, data::PlayMode::Multiplayer);
  for (int turn = 0; turn < 3; ++turn) {
    ASSERT_TRUE(WaitForTurn());
    ASSERT_TRUE(StepUntil([&] { return game->GameState.CurrentPlayer->Id != 0; }, 30));
  }
  const auto navigator = ServiceLocator::Navigator();
  ASSERT_TRUE(
      StepUntil([&] { return navigator->IsOpen(kBotPanel) && !navigator->IsNavigating(); }));
  // "I'm back" tapped just as the hand's end takes the notice away still gives the seat back.
  const Node back = Find(kBotPanel).FindDescendant("Back");
  rules::TreskEndGame hand;
  hand.Result = rules::MatchResult::Unfinished;
  ContainerOf(screen->GetNode()).Resolve<EndGameUI>()->onEndMatchShown.Raise(hand);
  // No step of the game lies between the two events, so the button is pressed when the notice has
  // been told to go and is not gone yet. The closing must not swallow the player's return.
  back.Get<Button>()->onClick.Raise();
  EXPECT_TRUE(StepUntil([&] { return !navigator->IsOpen(kBotPanel); }));
  EXPECT_FALSE(*IdleBotHandler::BotActive) << "the player is back";
}

TEST_P(TableScreen, TheRematchTimeRunsOutToTheTablesWithoutANewStake) {
  // A table that plays online, against bots here: its end screen counts the rematch down.
  Sit(2, {}, data::PlayMode::Multiplayer, 1);
  const auto jrc = ServiceLocator::JoinRoomController();
  // Kept for comparison: a rematch would put a join of its own in this place.
  const auto join = jrc->LastJoinOperation();
  TapUntilTheHandEnds();
  const auto navigator = ServiceLocator::Navigator();
  const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  ASSERT_TRUE(StepUntil([&] { return sheet->rematchButton.ActiveInHierarchy(); }, 60));
  const int seconds = data::RemoteConfig()->SyncGameTimeoutsConfig()->rematch;
  // The countdown's length comes from the configuration, with five seconds more for the way off
  // the table. The player makes no choice in that time.
  EXPECT_TRUE(StepUntil([&] { return !navigator->IsOpen(kGameTablePanel); }, seconds + 5));
  EXPECT_EQ(jrc->LastJoinOperation(), join) << "no rematch was joined";
  EXPECT_FALSE(jrc->CurrentJoinOperation());
}

// A deal against a bot plays out the same whatever else the game drew before it.
TEST_P(TableScreen, ADealAgainstABotPlaysTheSameWhateverElseTheGameDraws) {
  const auto play = [&](int unrelatedDraws) {
    // Draws from the shared generator that have nothing to do with the table. If the bot or the
    // deal drew from it too, the seven draws of the second run would change the hand.
    for (int i = 0; i < unrelatedDraws; ++i) Random::Shared().Next();
    DealNextFrom(11);
    Sit(2, {}, data::PlayMode::Multiplayer, 1);
    TapUntilTheHandEnds();
    // The cards of the rival's side stand for the whole course of the hand. The player's taps
    // follow from the state alone, so they are the same in both runs as long as the bot's moves
    // are.
    const List<int> taken = IdsOf(game->GameState.ZoneById(GameZone::CapturedOf(1)).Cards);
    const int seconds = data::RemoteConfig()->SyncGameTimeoutsConfig()->rematch;
    // The table has to close by itself before the next call sits down, or the second run would
    // begin with the first still open.
    EXPECT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); },
                          seconds + 5));
    return taken;
  };
  const List<int> first = play(0);
  EXPECT_FALSE(first.IsEmpty());
  EXPECT_EQ(play(7), first);
}

TEST_P(TableScreen, TheTablesBarStaysInReachOverTheEndScreenWithTheFinalScore) {
  Sit(2, {}, data::PlayMode::Multiplayer, 1);
  TapUntilTheHandEnds();
  const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  ASSERT_TRUE(StepUntil([&] { return sheet->rematchButton.ActiveInHierarchy(); }, 60));
  const auto sums = game->MatchState->TotalScoreSums();
  const Node score = Find("Strip").FindDescendant("Score");
  // The rival's side is at index 1, and its sum must be the last thing in the text. The space
  // before it keeps a sum of 3 from matching a text that ends in 13.
  EXPECT_THAT(score.FindDescendant("Other").Get<Text>()->GetText(),
              testing::EndsWith(" " + ToText(sums.at(1))));
  Shot("table_end_strip");
  // The sheet stands whole in the room that the bar leaves above the banner, so that the outcome
  // is read below the bar and the choices above the banner.
  const Node card = Find("EndGameSheet").Parent().Parent();
  ui::NewContainerManager::SetBannerHeight(NativeUtils::SmartBannerHeightInPixels());
  for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
    Screen::Resize(size);
    StepSeconds(1);
    const Rect sheet = card.WorldRect();
    // The room shrinks about its middle where it is short of the sheet: what it stands for is its
    // extent at its own size.
    const Rect shrunk = card.Parent().WorldRect();
    // Dividing by the scale gives the height before shrinking, and the foot is measured from the
    // middle, which stays where it is. A room shown 400 high at a scale of 0.8 stands for 500, and
    // its foot lies 50 below the shown one.
    const float room = shrunk.height / card.Parent().LocalScale().y;
    const float roomFoot = shrunk.y + shrunk.height / 2 - room / 2;
    // The sheet's top must stay below the strip and within the room, and its foot must not sink
    // below the room's; one unit either way is granted.
    EXPECT_LE(sheet.y + sheet.height, Find("Strip").WorldRect().y + 1) << size.x << "x" << size.y;
    EXPECT_LE(sheet.y + sheet.height, roomFoot + room + 1) << size.x << "x" << size.y;
    EXPECT_GE(sheet.y, roomFoot - 1) << size.x << "x" << size.y;
  }
  // The bar can be seen over the end screen; this shows that it can be tapped there as well.
  Tap(Find("Strip").FindDescendant("Menu"));
  EXPECT_TRUE(StepUntil([] { return ServiceLocator::Navigator()->IsOpen(kGameSettingsPanel); }));
}

TEST_P(TableScreen, TheStripNamesTheMatchsLengthInTheSingularForOnePoint) {
  Sit(2, {}, data::PlayMode::Multiplayer, 1);
  const auto strip = Find("Strip").Get<TableUI>();
  const struct {
    const char* language;
    int points;
    const char* caption;
  } cases[] = {{"en", 1, "MATCH TO 1 POINT"},
               {"en", 11, "MATCH TO 11 POINTS"},
               {"it", 1, "PARTITA A 1 PUNTO"},
               {"it", 21, "PARTITA A 21 PUNTI"}};
  for (const auto& each : cases) {
    Localization::SetLanguage(each.language);
    game->MatchState->Points = each.points;
    // Switching the strip off and on makes it write its caption again, now that the language and
    // the length have changed beneath it.
    strip->SetEnabled(false);
    strip->SetEnabled(true);
    EXPECT_EQ(strip->matchLengthText->GetText(), each.caption);
    if (each.points == 1) Shot(Format("table_strip_one_point_{0}", each.language));
  }
  // The language holds for the whole game and not for this strip alone, so it is put back.
  Localization::SetLanguage("en");
}

// Has the store installed as well, which the test of the gains needs for the controller that
// animates them.
class TableScreenWithGains : public TableScreen {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, InstallTableSurroundings,
                   store::Install, Install});
  }
};
INSTANTIATE_TEST_SUITE_P(Direct, TableScreenWithGains, testing::Values(TransportKind::Direct));

/// As a server that refuses a match's start at any table once `refuse` is set.
class RefusedStarts : public TableScreen {
 public:
  // Set in the constructor because the server has to have the hook before SetUp starts the game.
  // The hook reads `refuse` at each start, so a test can let one match begin and turn the next
  // away.
  RefusedStarts() {
    server.install = [this](server::ServerBuilder& builder) {
      builder.Use<server::MatchHooks>().admitting.push_back(
          [this](server::Call&, const server::MatchReport&) { return !refuse; });
    };
  }

  static List<std::string> Toasts() {
    return Scenes::World().GetAllInChildren<ui::Toast>().Select(
        [](const Handle<ui::Toast>& toast) { return toast->textComp->PlainText(); });
  }

  // Atomic because the server's calls read it while the test may be setting it.
  std::atomic<bool> refuse = false;
};
INSTANTIATE_TEST_SUITE_P(Direct, RefusedStarts, testing::Values(TransportKind::Direct));

// A start that the server refuses is no fault of the game's (the fixture fails on an error): the
// player is told so as at the tables, for a rematch against bots, taken back to the tables, and
// for a training table, which stays shut.
TEST_P(RefusedStarts, ARefusedRematchAgainstBotsIsToldAndLeadsBackToTheTables) {
  Singleton<data::PlaySettings>().AnimationsSpeed.SetValue(2);
  const auto listed = Services::Get<data::ITreskKorvexTablesService>()->GetFromId(0, "TableT_2");
  ASSERT_TRUE(listed);
  // A copy: seats and points are changed for this match, and the listed table keeps its own.
  const auto table = MakeRef<data::TableConfig>(*listed);
  table->maxPlayers = 2;
  table->pointsToWin = 1;
  Await(ServiceLocator::JoinRoomController()->Join({.table = table, .currentUser = Me()}));
  FindTable();
  TapUntilTheHandEnds();
  const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  ASSERT_TRUE(StepUntil([&] { return sheet->rematchButton.ActiveInHierarchy(); }, 60));
  // Only now, with the first match admitted and played to its end, so that it is the rematch that
  // is refused.
  refuse = true;
  room->AskRematch();
  EXPECT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }, 30));
  // The whole list is compared, so a second toast about the same refusal would fail as well.
  EXPECT_EQ(Toasts(), List{Localization::Text("JoinRoomError")});
  EXPECT_TRUE(
      Logged(LogSeverity::Warning).Contains("[ROOM] The server refused the rematch's start"));
}

TEST_P(RefusedStarts, ARefusedTrainingTableIsToldAndStaysShut) {
  refuse = true;
  Node panel = Scenes::World().AddChild("Training");
  {
    // The scope covers the building of the panel only and has ended when the panel is filled and
    // used.
    const BuildScope scope;
    home::BuildTrainingPanel(panel);
  }
  auto& training = *panel.GetInChildren<home::SinglePlayerPanelFiller>();
  training.Fill();
  const Promise<> played = training.Play2();
  // Either outcome of the promise will do. What counts is that the attempt ends, that no table
  // opens, and that the player is told.
  ASSERT_TRUE(StepUntil([&] { return played.State() != PromiseState::Pending; }, 30));
  Step();
  EXPECT_FALSE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
  EXPECT_EQ(Toasts(), List{Localization::Text("JoinRoomError")});
  EXPECT_TRUE(
      Logged(LogSeverity::Warning).Contains("[TRAINING] The server refused the start at TableT_2"));
}

/// A search for other players that finds nobody: it runs until it is called off.
struct EndlessSearch : JoinOperation {
  data::PlayMode OpMode() const override { return data::PlayMode::Multiplayer; }
  Promise<JoinOperationResult> ConnectToRoom() override {
    // Long enough to stand for no end: the tests call the search off while it is still waiting.
    co_await ServiceLocator::PromiseTimer()->WaitFor(600);
    co_return JoinOperationResult{};
  }
};

// Takes the place of the online joins. It is always available and counts the random searches asked
// of it, so that a test can tell a search that was turned away from one that began. Invitations
// and rematches give an empty operation.
struct EndlessOnline : RefCounted, IOnlineJoins {
  bool Available() const override { return true; }
  Ref<JoinOperation> CreateRandomSearch() override {
    ++searches;
    return MakeRef<EndlessSearch>();
  }
  Ref<JoinOperation> CreateInvite(const JoinOperationArgs&) override { return {}; }
  Ref<JoinOperation> CreateRematch() override { return {}; }
  bool IsRandomSearch(const JoinOperation& op) const override {
    // Compares the exact type; an operation of a type derived from EndlessSearch would not count
    // as a random search.
    return typeid(op) == typeid(EndlessSearch);
  }
  bool IsRematch(const JoinOperation&) const override { return false; }
  Optional<std::string> SessionId() const override { return {}; }
  Promise<> Leave() override { return Promise<>::Fulfilled(); }

  int searches = 0;
};

class TableScreenWithSearches : public TableScreen {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, InstallTableSurroundings,
                   Install, [](AppBuilder& app) {
                     app.AddBindings([](Container& container) {
                       // One object behind two bindings: the game reaches it through the
                       // interface, and the test resolves the class to read `searches` from the
                       // same instance.
                       container.BindSingle<EndlessOnline>();
                       container.BindAlias<IOnlineJoins, EndlessOnline>();
                     });
                   }});
  }
};
INSTANTIATE_TEST_SUITE_P(Direct, TableScreenWithSearches, testing::Values(TransportKind::Direct));

// A match handed to the screen that opens its table, as the tournament's is: while that table
// comes in, another search is no longer held off by the hand-off. Taken and called off there, it
// would be the last join that the table reads its players and its kind of room from: the seat
// across would keep a hand that the rules of two do not have.
TEST_P(TableScreenWithSearches, NoSearchBeginsWhileTheTableOfAHandedMatchComesIn) {
  Singleton<data::PlaySettings>().AnimationsSpeed.SetValue(2);
  const auto jrc = ServiceLocator::JoinRoomController();
  const auto navigator = ServiceLocator::Navigator();
  const auto table = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::SinglePlayer);
  table->maxPlayers = 2;
  table->id = "Table_0";
  Ref<JoinOperation> handed;
  // Receives the finished join in place of a table being opened, so the test can choose for itself
  // when the table comes in.
  const JoinRoomController::DoneCallback later{
      kNoOwner, [&](Ref<JoinOperation> op, JoinOperationArgs) { handed = op; }};
  Await(jrc->Join({.table = table, .currentUser = Me()}, true, later));
  ASSERT_TRUE(handed);

  const Promise<> opened = navigator->Open(kGameTablePanel);
  // The moment under test: the join is over, so it no longer holds others off, and the table that
  // is to read it is not open yet. The two ASSERTs make sure that the second join falls in that
  // gap.
  ASSERT_TRUE(StepUntil([&] { return !jrc->IsJoining(); }));
  ASSERT_FALSE(navigator->IsOpen(kGameTablePanel));
  const auto other = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
  other->id = "Table_1";
  const Promise<> second = jrc->Join({.table = other, .currentUser = Me()});
  // Turned away at once, before any search is made, as the count on the next line shows.
  EXPECT_TRUE(second.RejectedReason().Is<MatchInProgressError>());
  EXPECT_EQ(Scenes::Persistent()->GetContainer().Resolve<EndlessOnline>()->searches, 0);
  // With the second join refused there is nothing to call off. The last join must still be the one
  // handed over, because the table takes its players from it.
  jrc->AbortCurrent();
  Await(opened);
  EXPECT_EQ(jrc->LastJoinOperation(), handed);

  FindTable();
  TapUntilTheHandEnds();
  EXPECT_TRUE(game->GameState.FinishedGame);
}

// A search begun on a screen that covers the table, and called off there, finds no match: back at
// the table, which is built again, the hand is the one that it held, with its own players.
TEST_P(TableScreenWithSearches, ASearchCalledOffOverTheTableLeavesItItsMatch) {
  const auto jrc = ServiceLocator::JoinRoomController();
  const auto navigator = ServiceLocator::Navigator();
  Sit(2);
  ASSERT_TRUE(WaitForTurn());
  // The join that brought the player here; the table must find it again when it is built anew.
  const auto match = jrc->LastJoinOperation();
  Await(navigator->Open(navigation::kHomePanel));
  const auto other = data::TableConfig::CreateTreskBaseConfig(data::PlayMode::Multiplayer);
  other->id = "Table_1";
  const Promise<> search = jrc->Join({.table = other, .currentUser = Me()});
  Step(2);
  // This search does begin, unlike one made while a table comes in. Otherwise calling it off would
  // prove nothing.
  ASSERT_EQ(Scenes::Persistent()->GetContainer().Resolve<EndlessOnline>()->searches, 1);
  jrc->AbortCurrent();
  EXPECT_EQ(jrc->LastJoinOperation(), match);

  // Going back builds the table again, so the handles are found afresh before the hand is played
  // out.
  Await(navigator->Back());
  ASSERT_TRUE(navigator->IsOpen(kGameTablePanel));
  FindTable();
  TapUntilTheHandEnds();
  EXPECT_TRUE(game->GameState.FinishedGame);
}

// Adds the store and the ads to the usual folders. The leaves in its tests can be held up for a
// full-screen ad, so they are given up to kLongestHold to finish.
class TableScreenWithAds : public TableScreen {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, InstallTableSurroundings,
                   store::Install, monetization::Install, Install});
  }
};
INSTANTIATE_TEST_SUITE_P(Direct, TableScreenWithAds, testing::Values(TransportKind::Direct));

TEST_P(TableScreenWithAds, AFullScreenAdHoldsTheTableUntilItCloses) {
  Sit(2);
  ASSERT_TRUE(WaitForTurn());
  // Makes sure that moves were being taken up before the ad, so that the ad is what stops them.
  ASSERT_TRUE(cards->ConsumeEvents());
  const auto interstitials = ServiceLocator::AdsManager()->interstitialManager;
  ASSERT_TRUE(interstitials);
  // The manager's events are raised directly and no ad is shown. Opening must stop the screen from
  // taking up moves, and closing must let it go on.
  interstitials->OnInterstitialShown.Raise();
  EXPECT_FALSE(cards->ConsumeEvents()) << "nothing moves under the ad";
  interstitials->OnInterstitialClosed.Raise();
  EXPECT_TRUE(cards->ConsumeEvents());
}

// The points that a match earned show for a moment on its end screen: a player who leaves at once
// meets the full-screen ad only once they have shown.
TEST_P(TableScreenWithAds, LeavingWaitsForWhatTheEndScreenHoldsTheAdFor) {
  Sit(2);
  ASSERT_TRUE(WaitForTurn());
  const auto end = Scenes::FindComponent<EndGameUI>();
  ASSERT_TRUE(end);
  end->HoldTheAdFor(Promise<>(Delay(3)));
  Tap(Find("Menu"));
  StepSeconds(0.8);
  Tap(Find(kGameSettingsPanel).FindDescendant("Leave"));
  // With the 0.8 seconds for the menu this makes 2.3, less than the hold of 3 that began before
  // the menu was opened, so the table must still be there. The next wait covers the rest of the
  // hold.
  StepSeconds(1.5);
  EXPECT_TRUE(screen) << "still showing them";
  EXPECT_TRUE(StepUntil([&] { return !screen; }, 3));
  // A hold that never ends keeps nobody at the table.
  Sit(2);
  ASSERT_TRUE(WaitForTurn());
  // The promise is given a function that neither fulfils nor rejects it, so it stays pending for
  // good and only kLongestHold can end the wait.
  Scenes::FindComponent<EndGameUI>()->HoldTheAdFor(Promise<>([](auto, auto) {}));
  Tap(Find("Menu"));
  StepSeconds(0.8);
  Tap(Find(kGameSettingsPanel).FindDescendant("Leave"));
  EXPECT_TRUE(StepUntil([&] { return !screen; }, EndGameUI::kLongestHold + 2));
}

// A leave chosen while the match's result is on its way waits for the full-screen ad: the result
// that lands meanwhile shows the sheet with the leave's spinner and offers nothing else to tap.
TEST_P(TableScreenWithAds, AResultThatLandsAfterALeaveOffersNothingBesideItsSpinner) {
  Sit(2, {}, data::PlayMode::SinglePlayer, 1);
  const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  // Keeps the leave waiting for as long as it may, so that the result can land in the meantime.
  sheet->HoldTheAdFor(Promise<>([](auto, auto) {}));
  TapUntilTheHandEnds();
  // The sheet is up and still loading: the leave has to be chosen before the result shows.
  ASSERT_TRUE(StepUntil([&] { return sheet->loading.ActiveInHierarchy(); }));
  sheet->LeaveMatch();
  ASSERT_TRUE(StepUntil([&] { return sheet->content.ActiveInHierarchy(); }, 5)) << "the result";
  StepSeconds(0.5);
  ASSERT_TRUE(screen) << "the leave waits for the ad";
  EXPECT_TRUE(sheet->spinner.ActiveInHierarchy());
  EXPECT_FALSE(sheet->rematchButton.ActiveInHierarchy());
  EXPECT_FALSE(sheet->continueButton.ActiveInHierarchy());
  // The leave made before the result still goes through, once the longest hold is over.
  EXPECT_TRUE(StepUntil([&] { return !screen; }, EndGameUI::kLongestHold + 2));
}

// The right side of a narrow table has no room to spare beside a full middle: the piggy and the
// chat button stand there until a card lies under them, and come back when the table is cleared.
TEST_P(TableScreenWithAds, ThePiggyAndTheChatButtonStepAsideForTheCardsOfAFullMiddle) {
  SitAtAPaidTable(2);
  ASSERT_TRUE(WaitForTurn());
  // The screen stays on this turn while the cards are laid by hand.
  cards->LockConsume();
  const Node piggy = Find("PiggyButton");
  const Node chat = Find("ChatButton");
  // The piggy fades by its parent's group and the chat button by its own. More than half opaque
  // counts as shown, so a fade need not have reached its end.
  const auto shown = [](const Node& node) {
    const Node faded = node.Name() == "PiggyButton" ? node.Parent() : node;
    return faded.Get<CanvasGroup>()->alpha > 0.5f;
  };
  const auto middle = cards->GetZoneByID(GameZone::Table);
  const List<int> dealt = middle->HeldCards();
  // Taken from the rules' deck and laid in the shown zone alone. The game itself does not learn of
  // these cards, so its state stays that of the player's turn.
  List<int> spare = IdsOf(game->GameState.ZoneById(GameZone::Deck).Cards);
  // Adds cards until the middle holds `count`, those dealt at the start included, and takes them
  // from the end of `spare`. Asking for no more than already lie there adds none.
  const auto lay = [&](int count) {
    while (middle->HeldCards().Count() < count) {
      middle->AddCard(spare.Last());
      spare.RemoveAt(spare.Count() - 1);
    }
  };
  // Four degrees, in radians.
  const float tilt = 4 * std::numbers::pi_v<float> / 180;
  for (const Vector2 size : {Vector2{450, 800}, Vector2{720, 1280}, Vector2{768, 1024},
                             Vector2{1000, 1000}, Vector2{1080, 2400}, Vector2{1280, 720}}) {
    Screen::Resize(size);
    const std::string at = Format("{0}x{1}", size.x, size.y);
    lay(9);
    StepSeconds(1);
    for (const Node& node : {piggy, chat}) {
      EXPECT_TRUE(shown(node)) << at << ", " << node.Name() << ": nine cards leave its place free";
    }
    lay(12);
    StepSeconds(1);
    const Vector2 card =
        kCardSize * middle->GetPivotScale(0) * screen->cardsContainer.WorldScale().x;
    // The upright box around a card turned by the tilt. A card of 100 by 150 needs about 110 by
    // 157, so the corners of a tilted card count as covering too.
    const Vector2 tilted{card.x * std::cos(tilt) + card.y * std::sin(tilt),
                         card.y * std::cos(tilt) + card.x * std::sin(tilt)};
    for (const Node& node : {piggy, chat}) {
      bool covers = false;
      for (const int held : middle->HeldCards()) {
        covers |= Rect::FromCenter(middle->GetPivotPosition(held).XY(), tilted)
                      .Overlaps(node.WorldRect());
      }
      // A button fails only if it is shown and covered at once. In a window where no card reaches
      // it, it may stay.
      EXPECT_FALSE(shown(node) && covers) << at << ", " << node.Name();
    }
    // The picture has the twelve cards on their places.
    for (const int held : middle->HeldCards()) {
      const auto view = cards->ViewsOf(held).First();
      view->SetVisible(true);
      view->GetNode().SetPosition(middle->GetPivotPosition(held));
      view->GetNode().SetLocalScale(middle->GetPivotScale(held));
    }
    Shot("table_piggy_" + at);
    for (const int held : middle->HeldCards()) {
      // The cards of the deal stay. The others go back to `spare`, which the next window size lays
      // out again.
      if (dealt.Contains(held)) continue;
      middle->RemoveCard(held);
      spare.Add(held);
    }
    StepSeconds(1);
    for (const Node& node : {piggy, chat}) {
      EXPECT_TRUE(shown(node)) << at << ", " << node.Name() << ": back once the table is cleared";
    }
  }
  // Without bundles there are no piggy's pictures here, only its button.
  while (TakeError("No pictures of the piggy")) {
  }
}

// The rival's pile and its count stand in the top right corner, and the piggy below them: neither
// hides the other, nor does the piggy hide the right-hand seat of a table for four.
TEST_P(TableScreenWithAds, ThePiggyStandsClearOfTheRivalsPileAndTheRightHandSeat) {
  for (const int seats : {2, 4}) {
    SitAtAPaidTable(seats);
    ASSERT_TRUE(WaitForTurn());
    const Node piggy = Find("PiggyButton");
    const Node pile = Find("Pile1");
    // Seats are numbered from the player's own, and at a table of four the one at index 1 sits on
    // the right.
    const Node right = screen->players[1]->GetNode();
    for (const Vector2 size : {Vector2{450, 800}, Vector2{768, 1024}, Vector2{1080, 2400}}) {
      Screen::Resize(size);
      Step(3);
      const std::string at = Format("{0} seats, {1}x{2}", seats, size.x, size.y);
      const Rect button = piggy.WorldRect();
      // The count is compared as well as the pile, since its text can reach beyond the pile's own
      // rectangle.
      for (const Node& part : {pile, pile.FindDescendant("Count")}) {
        const Rect shown = part.WorldRect();
        EXPECT_FALSE(button.Overlaps(shown))
            << at << ": the piggy " << button.y << " to " << button.YMax() << ", the pile's "
            << part.Name() << " " << shown.y << " to " << shown.YMax();
      }
      if (seats == 4) {
        EXPECT_FALSE(button.Overlaps(right.Find("Badge/Portrait").WorldRect())) << at;
      }
    }
    Tap(Find("Menu"));
    StepSeconds(0.8);
    Tap(Find(kGameSettingsPanel).FindDescendant("Leave"));
    // The table has to be gone before the next round sits down. Leaving may wait for an ad, so the
    // longest hold is allowed for.
    ASSERT_TRUE(StepUntil([&] { return !screen; }, EndGameUI::kLongestHold + 2));
  }
  while (TakeError("No pictures of the piggy")) {
  }
}

TEST_P(TableScreenWithGains, TheEndScreensGainsRiseFromAboveTheScoreTable) {
  Sit(2, {}, data::PlayMode::Multiplayer, 1);
  TapUntilTheHandEnds();
  const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  ASSERT_TRUE(StepUntil([&] { return sheet->rematchButton.ActiveInHierarchy(); }, 60));
  // The node from which gains of XP would rise at this moment. It must exist, and its middle must
  // lie above the upper edge of the details.
  const Node source = ServiceLocator::CurrencyGainedAnimationsController()->GetCurrentSource(
      data::CurrencyType::XP);
  ASSERT_TRUE(source);
  const Rect table = Find("EndGameSheet").FindDescendant("Details").WorldRect();
  EXPECT_GT(source.WorldRect().Center().y, table.YMax()) << "it starts over the score table";
}

TEST_P(TableScreen, OnlyAtATableOfFourIsTheSeatAcrossMarkedAsThePartner) {
  Sit(4);
  ASSERT_TRUE(WaitForTurn());
  ASSERT_EQ(screen->players.Count(), 4);
  for (int local = 1; local < 4; ++local) {
    // Seats count from the player's own at 0, so at a table of four the one across is 2; those at
    // 1 and 3 are rivals.
    EXPECT_EQ(screen->players[local]->partnerMark.ActiveInHierarchy(), local == 2) << local;
  }
  // This asks for the mark itself and not whether it is active: the player's own seat is built
  // without one.
  EXPECT_FALSE(screen->players[0]->partnerMark) << "the player's own seat has none";
}

TEST_P(TableScreen, AtATableOfTwoTheRivalAcrossIsNoPartner) {
  Sit(2);
  ASSERT_TRUE(WaitForTurn());
  ASSERT_EQ(screen->players.Count(), 2);
  EXPECT_FALSE(screen->players[1]->partnerMark.ActiveInHierarchy());
}

TEST_P(TableScreen, NoTwoSeatsAtATableOfFourWearTheSameFace) {
  // Faces may come out differently from match to match, so six are tried. The set drops
  // duplicates, so four entries mean four different faces, and `worn` names them all when the
  // check fails.
  for (int match = 0; match < 6 && !HasFailure(); ++match) {
    Sit(4);
    std::set<std::string> faces;
    std::string worn;
    for (const auto& seat : screen->players) {
      faces.insert(seat->userInfo->userPic->GetSprite()->Name());
      worn += seat->userId + "=" + seat->userInfo->userPic->GetSprite()->Name() + " ";
    }
    EXPECT_EQ(faces.size(), 4u) << worn;
    ServiceLocator::Navigator()->Open(navigation::kHomePanel);
    StepSeconds(2);
  }
}

TEST_P(TableScreen, AQuickTapInALongFrameIsKept) {
  Screen::Resize({1080, 2400});
  DealNextFrom(2);
  Sit(2, {}, data::PlayMode::Multiplayer);
  const rules::GameState& state = game->GameState;
  ASSERT_TRUE(WaitForTurn());
  const int card = IdsOf(state.Player0().Cards).First();
  const Node view = cards->ViewsOf(card).First()->GetNode();
  // The corner that TapCard uses, turned into a pixel of the window, since the pointer below is
  // pressed without the help of Tap.
  const Vector2 pixel = View::WorldToScreen(view.LocalToWorld({-50, 70}));
  bool tapped = false;
  cards->CardTapped.Subscribe(this, [&] { tapped = true; });
  // A long frame: the finger is down and up again before the game looks.
  Input::PressPointer(pixel);
  Input::ReleasePointer(pixel);
  // Either outcome shows that the tap was kept: the card was played, or the list of its captures
  // came up.
  EXPECT_TRUE(StepUntil(
      [&] { return game->GetCardZoneId(card) != 0 || static_cast<bool>(Find("Capture0")); }, 20))
      << "the tap was lost";
  EXPECT_TRUE(tapped);
}

TEST_P(TableScreen, OfTwoTapsOnCardsStillBeingDealtOnlyTheLatestIsPlayed) {
  Sit(2, {}, data::PlayMode::Multiplayer);
  const rules::GameState& state = game->GameState;
  // Cards that the rules have already dealt to the player and whose views do not take input yet.
  // At least two are needed for an earlier and a later tap.
  const auto inFlight = [&] {
    return IdsOf(state.Player0().Cards).Where([&](int card) {
      return !cards->ViewsOf(card).First()->InputEnabled();
    });
  };
  ASSERT_TRUE(StepUntil(
      [&] { return state.Started() && state.CurrentPlayer->Id == 0 && inFlight().Count() >= 2; }));
  // Kept as a list of its own, because inFlight gives fewer cards as they land.
  const auto flying = inFlight();
  // Both clicks come in the same step, before either card can be played. The later must replace
  // the earlier and not queue up behind it.
  for (const int card : {flying[0], flying[1]}) cards->ViewsOf(card).First()->CardClicked();
  ASSERT_TRUE(StepUntil(
      [&] { return game->GetCardZoneId(flying[1]) != 0 || static_cast<bool>(Find("Capture0")); }));
  EXPECT_EQ(game->GetCardZoneId(flying[0]), 0) << "the earlier tap gave way to the later";
}

TEST_P(TableScreen, ATapMadeBeforeTheRivalsCardIsShownPlaysNothing) {
  Screen::Resize({1080, 2400});
  DealNextFrom(2);  // one that the rival starts
  Sit(2, {}, data::PlayMode::Multiplayer);
  const rules::GameState& state = game->GameState;
  // By the rules the rival has laid a card and the turn is the player's; the table that the
  // player sees does not show that card yet.
  ASSERT_TRUE(StepUntil([&] {
    return state.Started() && state.CurrentPlayer->Id == 0 && !state.Player0().Cards.IsEmpty() &&
           !cards->IsIdle();
  }));
  // Holds the screen at this point: by the rules it is the player's turn, while the rival's card
  // stays unseen for as long as the lock is on.
  cards->LockConsume();
  const int card = IdsOf(state.Player0().Cards).First();
  const Node view = cards->ViewsOf(card).First()->GetNode();
  const Vector2 pixel = View::WorldToScreen(view.LocalToWorld({-50, 70}));
  Input::PressPointer(pixel);
  Input::ReleasePointer(pixel);
  StepSeconds(1);
  EXPECT_EQ(game->GetCardZoneId(card), 0) << "it was played on a table that the player never saw";
  EXPECT_FALSE(Find("Capture0"));
  // The screen now catches up. The two seconds after the turn comes round would show a tap that
  // had only been put off until then.
  cards->UnlockConsume();
  ASSERT_TRUE(WaitForTurn());
  StepSeconds(2);
  EXPECT_EQ(game->GetCardZoneId(card), 0) << "nor once the table showed it";
}

TEST_P(TableScreen, AGuestsNameIsShownWholeInEveryLanguage) {
  auto& badge = Scenes::World().AddChild("Badge").Add<ui::UserInfoPanel>();
  badge.userName = badge.GetNode().AddChild("Name").Add<Text>();
  auto guest = MakeRef<data::TreskUser>();
  guest->UserId = "g1";
  // The marker gives way to the language's own word for a player, and the number after it stays
  // whole. An ordinary name has its surname cut to an initial, as "Gina D." shows below, which
  // must not happen to the number.
  guest->name = "$GUEST$ 9475";
  auto named = MakeRef<data::TreskUser>();
  named->UserId = "n1";
  named->name = "Gina Dossi";
  Localization::SetLanguage("it");
  badge.Fill(guest);
  EXPECT_EQ(badge.userName->GetText(), "Giocatore 9475");
  badge.Fill(named);
  EXPECT_EQ(badge.userName->GetText(), "Gina D.") << "a surname is still kept short";
  Localization::SetLanguage("en");
}

TEST_P(TableScreen, PlayersWithoutAPictureDrawDifferentStockPortraits) {
  std::set<std::string> portraits;
  for (const char* id : {"a1", "b22", "c333", "d4444", "e5", "f66", "g777", "h8888"}) {
    auto& badge = Scenes::World().AddChild(id).Add<ui::UserInfoPanel>();
    badge.userPic = badge.GetNode().Add<Image>();
    auto player = MakeRef<data::TreskUser>();
    player->UserId = id;
    player->name = "Giocatore";
    badge.Fill(player);
    Step();
    portraits.insert(badge.userPic->GetSprite()->Name());
  }
  // Two players may draw the same portrait, so eight of them are asked for only four different
  // ones.
  EXPECT_GE(portraits.size(), 4u);
  for (const auto& portrait : portraits) EXPECT_THAT(portrait, testing::StartsWith("ui/avatars/"));
}

TEST_P(TableScreen, EverySeatKeepsItsPictureIntoTheNextHand) {
  Sit(2, {}, data::PlayMode::Multiplayer);
  ASSERT_TRUE(WaitForTurn());
  StepSeconds(1);
  const auto pictures = [&] {
    return screen->players.Select(
        [](const auto& seat) { return seat->userInfo->userPic->GetSprite(); });
  };
  const auto shown = pictures();
  // The two must differ to begin with, or pictures that changed places in the next hand would go
  // unnoticed.
  EXPECT_NE(shown[0], shown[1]);
  TapUntilTheHandEnds();
  const Handle<GameUI> firstHand = screen;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Besides being another table, it must have its last seat filled in, or the pictures would
        // be read before the players are there.
        const auto table = Scenes::FindComponent<GameUI>();
        return table && table != firstHand && !table->players.IsEmpty() &&
               !table->players.Last()->userId.empty();
      },
      60));
  FindTable();
  // The function reads `screen` anew at each call, so this looks at the seats of the second table,
  // in the same order as before.
  EXPECT_EQ(pictures(), shown);
}

TEST_P(TableScreen, ABeginnerGetsOneHintWhenTheTurnRunsLow) {
  const auto config = data::RemoteConfig()->SyncGameTimeoutsConfig();
  // Changed before sitting down, so that the table starts with the hints switched on.
  config->hintSystemEnabled = true;
  config->hintSystemActiveForDays = 1;
  Sit(2, {}, data::PlayMode::Multiplayer);
  ASSERT_TRUE(WaitForTurn());
  // Counts the cards shown larger than their zone scales them. Two seconds into the turn there
  // must be none, and as it runs on exactly one.
  const auto pulsing = [&] {
    const auto hand = cards->GetZoneByID(0);
    return hand->Cards().Count([&](int card) {
      return cards->ViewsOf(card).First()->GetNode().LocalScale().x > hand->GetPivotScale(card);
    });
  };
  StepSeconds(2);
  EXPECT_EQ(pulsing(), 0);
  EXPECT_TRUE(StepUntil([&] { return pulsing() == 1; }, 12));
}

TEST_P(TableScreen, ABotThatNeverAnswersPlaysItsFallback) {
  // Keeps work sent to the background from finishing, so that the bot's calculation gives no
  // answer and its turns have to be played without one.
  Background::Hold();
  Sit(2);
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(WaitForTurn());
    // The player's moves are worked out here and sent straight to the room, with no card tapped.
    room->Send(*bots::GreedyBot().CalculateMove(0, *game->Clone()));
    Step(2);
  }
  // Its late answers are for turns that are over.
  Background::Release();
  ASSERT_TRUE(WaitForTurn());
  ExpectCardsWhereTheRulesSay();
}

TEST_P(TableScreen, TakesBackAPredictedMoveThatDoesNotCome) {
  Sit(2);
  ASSERT_TRUE(WaitForTurn());
  const rules::PlayCard move = *bots::GreedyBot().CalculateMove(0, *game->Clone());
  // A card other than the one that will really be played, so that the prediction and the game are
  // bound to disagree.
  const int other = IdsOf(game->GameState.Player0().Cards).First([&](int card) {
    return card != move.PlayedCard;
  });
  // Shows the card moving from the hand, zone 0, to the table, while the rules still have it in
  // the hand.
  cards->Predict({{{other}, 0, GameZone::Table}});
  StepSeconds(1);
  EXPECT_TRUE(cards->GetZoneByID(GameZone::Table)->Cards().Contains(other));

  room->Send({1, other});  // refused, and dropped
  // The true move makes the screen follow the rules again: the predicted card has to be back in
  // the hand when the zones are compared.
  room->Send(move);
  Step(3);
  ASSERT_TRUE(WaitForTurn());
  ExpectCardsWhereTheRulesSay();
}

TEST_P(TableScreen, CanBeLeftDuringTheDeal) {
  Screen::Resize({450, 800});
  Sit(4, {.Treskone = true});
  Tap(Find("Menu"));
  StepSeconds(0.8);
  Shot("table_menu");
  // Checked after the wait for the menu, so that the leave really falls in the deal.
  ASSERT_FALSE(cards->IsIdle());
  Tap(Find(kGameSettingsPanel).FindDescendant("Leave"));
  EXPECT_TRUE(StepUntil([&] { return !screen; }));
  // Goes on past the leave, to give anything of the deal that is still pending the time to show
  // itself once the table is gone.
  StepSeconds(3);
  EXPECT_EQ(ServiceLocator::Navigator()->CurrentPanel, navigation::kHomePanel);
}

TEST_P(TableScreen, TheBotLevelPicksTheBotOnlyAtASinglePlayerTable) {
  const auto botAt = [&](data::PlayMode kind, int level) {
    Singleton<data::PlaySettings>().Level.SetValue(level);
    Sit(2, {}, kind);
    // The bot is looked up in the container of the table. The result is empty when it is of
    // another type than OldTreskBot, so a wrong type fails the comparison too.
    const auto bot = ContainerOf(screen->GetNode()).Resolve<bots::IBot>().As<bots::OldTreskBot>();
    const Optional<bots::BotLevel> chosen =
        bot ? Optional<bots::BotLevel>(bot->level) : Optional<bots::BotLevel>();
    Tap(Find("Menu"));
    StepSeconds(0.8);
    Tap(Find(kGameSettingsPanel).FindDescendant("Leave"));
    EXPECT_TRUE(StepUntil([&] { return !screen; }));
    // Time to arrive home before the next call sits down at a table.
    StepSeconds(3);
    return chosen;
  };
  using enum bots::BotLevel;
  const List<std::pair<int, bots::BotLevel>> levels = {
      {0, Easy}, {1, Medium}, {2, Hard}, {7, Easy}};
  for (const auto& [setting, level] : levels) {
    EXPECT_EQ(botAt(data::PlayMode::SinglePlayer, setting), level) << setting;
  }
  // The settings 0 and 2 gave Easy and Hard above; at a training table they must make no
  // difference.
  EXPECT_EQ(botAt(data::PlayMode::Training, 0), botAt(data::PlayMode::Training, 2));
}

TEST_P(TableScreen, SaysWhoHasLeftTheMatch) {
  Screen::Resize({450, 800});
  Sit(2);
  const auto rival = room->GetPlayers()[1];
  // The popup takes the player as a parameter, wrapped for the navigator. It is opened by hand,
  // with the rival still seated.
  ServiceLocator::Navigator()->Open(kPlayerLeftMatchPopup,
                                    MakeRef<navigation::NavigationParametersWrapper>(
                                        MakeRef<TreskPlayerNavigationParameter>(rival)));
  StepSeconds(1.5);
  Shot("player_left");
  Screen::Resize({1080, 2400});
  Step(2);
  Shot("player_left_tall");
  const Node popup = Find(kPlayerLeftMatchPopup);
  // The name is expected in the short form that the game shows, not as it is stored.
  EXPECT_EQ(popup.FindDescendant("PlayerName").Get<Text>()->PlainText(),
            data::TreskUser::FormatUserName(rival->name));
  Tap(popup.FindDescendant("Confirm"));
  EXPECT_TRUE(
      StepUntil([&] { return !ServiceLocator::Navigator()->IsOpen(kPlayerLeftMatchPopup); }));
  EXPECT_TRUE(ServiceLocator::Navigator()->IsOpen(kGameTablePanel));
}

/// A screen that opens over the table, as a tapped notification's does.
void InstallElsewhere(AppBuilder& app) {
  navigation::AddScreen(app, "Elsewhere", [](Node panel) { kit::PanelFrame(panel); });
}

// The next hand is chosen, as its countdown does by itself, while a screen opens over the sheet,
// here the menu, which the navigator is busy with: the next hand waits for it, and comes.
TEST_P(TableScreen, TheNextHandChosenAsAScreenOpensOverTheSheetComes) {
  Sit(2);
  TapUntilTheHandEnds();
  const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  ASSERT_TRUE(StepUntil([&] { return sheet->continueButton.ActiveInHierarchy(); }, 60));
  const auto navigator = ServiceLocator::Navigator();
  // Not waited for, because the navigator has to be still busy when the next hand is chosen two
  // lines below. The check after it makes sure that it is.
  navigator->Open(kGameSettingsPanel).Forget();
  ASSERT_TRUE(navigator->IsNavigating());
  sheet->ContinueButton();
  // The old table goes first and the new one comes after it, so the two are waited for in that
  // order before the handles are picked up.
  ASSERT_TRUE(StepUntil([&] { return !screen; })) << "the table was not built for the next hand";
  ASSERT_TRUE(
      StepUntil([&] { return Scenes::FindComponent<GameUI>() && !navigator->IsNavigating(); }));
  FindTable();
  EXPECT_TRUE(WaitForTurn());
}

// A shut-out win throws confetti over the whole game from its sheet: they go with the sheet, and
// none fall over the screen that comes next.
TEST_P(TableScreen, TheConfettiOfAShutOutWinGoWithItsSheet) {
  DealNextFrom(81);  // a hand won 4 to 0
  Sit(2, {}, data::PlayMode::SinglePlayer, 1);
  TapUntilTheHandEnds();
  const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
  ASSERT_TRUE(StepUntil([&] { return sheet->rematchButton.ActiveInHierarchy(); }, 60));
  const auto confetti = ServiceLocator::ParticlesController();
  ASSERT_TRUE(confetti);
  // True while any system on the left or on the right is playing.
  const auto falling = [&] {
    return confetti->confettiL.Concat(confetti->confettiR).Count([](const auto& system) {
      return system->IsPlaying();
    }) > 0;
  };
  ASSERT_TRUE(falling()) << "a shut-out win throws confetti";
  Tap(sheet->leaveButton);
  ASSERT_TRUE(StepUntil([] { return !ServiceLocator::Navigator()->IsOpen(kGameTablePanel); }));
  EXPECT_FALSE(falling()) << "they fall over the screen that came next";
}

void InstallARefusingHome(AppBuilder& app) {
  InstallTableSurroundingsWithHome(app, [](Node panel) {
    kit::PanelFrame(panel);
    // The component that turns entries away while `screenRefusals` is above zero; at zero this
    // home opens like the usual one.
    panel.Add<RefusingScreen>();
  });
}

class TableScreenWithARefusingHome : public TableScreen {
 public:
  void SetUp() override {
    // The count is shared by the whole program, so what an earlier test left is cleared before the
    // home can first be entered.
    screenRefusals = 0;
    SignedInTest::SetUp();
    StartSignedIn(
        {navigation::Install, ui::Install, analytics::Install, InstallARefusingHome, Install});
  }

  void TakeTheRefusals() { TakeScreenRefusals(*this); }
};
INSTANTIATE_TEST_SUITE_P(Direct, TableScreenWithARefusingHome,
                         testing::Values(TransportKind::Direct));

// A Leave whose way off the table fails, the way back and then home refusing to open, leaves the
// player at the table, during the match or on its end screen: that Leave is no choice made, and
// is offered again, from the menu and on the end screen, and takes the player home once the way
// is open.
TEST_P(TableScreenWithARefusingHome, ALeaveThatFailsToLeaveTheTableIsOfferedAgain) {
  const auto navigator = ServiceLocator::Navigator();
  // The same failed leave from both places. The second round sits down anew, after the first has
  // reached home.
  for (const bool atTheEnd : {false, true}) {
    SCOPED_TRACE(atTheEnd ? "on the end screen" : "during the match");
    Sit(2, {}, data::PlayMode::SinglePlayer, 1);
    const auto sheet = ContainerOf(screen->GetNode()).Resolve<EndGameUI>();
    if (atTheEnd) {
      TapUntilTheHandEnds();
      ASSERT_TRUE(StepUntil([&] { return sheet->rematchButton.ActiveInHierarchy(); }, 60));
    } else {
      ASSERT_TRUE(WaitForTurn());
    }
    // One refusal for the way back and one for home, which is tried next. At the third attempt,
    // the leave made further down, home opens.
    screenRefusals = 2;
    Tap(Find("Menu"));
    StepSeconds(0.8);
    Tap(Find(kGameSettingsPanel).FindDescendant("Leave"));
    StepSeconds(3);
    // The refusals are logged as errors, which would fail the fixture if they were left.
    TakeTheRefusals();
    ASSERT_TRUE(screen) << "the way off opened";
    EXPECT_FALSE(room->Leaving()) << "the table is on its way out no more";
    EXPECT_FALSE(navigator->IsOpen(kGameSettingsPanel)) << "the menu stays with its spinner";
    EXPECT_TRUE(sheet->leaveButton.ActiveSelf());
    EXPECT_FALSE(sheet->spinner.ActiveSelf());
    if (atTheEnd) {
      EXPECT_FALSE(sheet->rematchButton.ActiveSelf()) << "only the Leave is offered again";
      // Waits past the whole time for a rematch: having chosen to leave, the player must not be
      // signed up for another match while the Leave stands open again.
      StepSeconds(data::RemoteConfig()->SyncGameTimeoutsConfig()->rematch + 2.0);
      EXPECT_TRUE(screen) << "no rematch was chosen for the player meanwhile";
      Tap(sheet->leaveButton);
    } else {
      Tap(Find("Menu"));
      StepSeconds(0.8);
      Tap(Find(kGameSettingsPanel).FindDescendant("Leave"));
    }
    EXPECT_TRUE(StepUntil([&] { return !screen; }, 5));
    StepSeconds(1);
    EXPECT_EQ(navigator->CurrentPanel, navigation::kHomePanel);
  }
}

class TableBuiltAgain : public TableScreen {
 public:
  void SetUp() override {
    SignedInTest::SetUp();
    StartSignedIn({navigation::Install, ui::Install, analytics::Install, InstallTableSurroundings,
                   Install, InstallElsewhere});
  }

  // Cards in the order in which the zones hold them. Two of these compare equal only if the order
  // agrees too, which ExpectCardsWhereTheRulesSay does not ask.
  List<List<int>> Zones() const {
    List<List<int>> zones;
    for (const rules::Zone& zone : game->GameState.UsedZones()) zones.Add(IdsOf(zone.Cards));
    return zones;
  }
  int Plays() const { return static_cast<int>(game->GameHistory.PlayStack().size()); }
};
INSTANTIATE_TEST_SUITE_P(Direct, TableBuiltAgain, testing::Values(TransportKind::Direct));

// A screen opened over the table mid-hand, and left: the table is built again for its hand, and
// shows it as it stood, each seat's moves played again at once and silently. The bot plays on from
// there, and the captures that the end of the hand reports hold those made before.
TEST_P(TableBuiltAgain, ItShowsTheHandAsItStoodAtOnceAndSilently) {
  Sit(2);
  for (int move = 0; move < 3; ++move) {
    ASSERT_TRUE(WaitForTurn());
    const rules::PlayCard next = NextMove();
    TapCard(next.PlayedCard);
    if (game->Clone()->GetPossibilities(next.PlayedCard).size() > 1) {
      ASSERT_TRUE(StepUntil([&] { return !!Find("Capture0"); }));
      Tap(Find("Capture0"));
    }
    ASSERT_TRUE(StepUntil([&] { return game->GetCardZoneId(next.PlayedCard) != 0; }));
  }
  ASSERT_TRUE(WaitForTurn());
  const List<List<int>> before = Zones();
  const int plays = Plays();
  // Three moves of the player's, each answered by the rival, make six.
  ASSERT_GE(plays, 6);
  const auto navigator = ServiceLocator::Navigator();
  navigator->Open("Elsewhere");
  ASSERT_TRUE(
      StepUntil([&] { return navigator->IsOpen("Elsewhere") && !navigator->IsNavigating(); }));
  int sounds = 0;
  // Subscribed once the other screen is open and before going back, so that only sounds made by
  // the rebuilding are counted.
  Speakers::Played().Subscribe(this, [&] { ++sounds; });
  navigator->Back();
  const Handle<GameUI> left = screen;
  // Another table than the one left, and one that takes up moves again: from then on it has to be
  // complete.
  ASSERT_TRUE(StepUntil([&] {
    const auto shown = Scenes::FindComponent<GameUI>();
    return shown && shown != left && shown->cardsManager->ConsumeEvents();
  }));
  FindTable();
  // A single step, which leaves no time to animate. If the earlier moves were shown one after
  // another, the cards would not be idle here.
  Step();
  EXPECT_EQ(Plays(), plays);
  EXPECT_EQ(Zones(), before);
  EXPECT_TRUE(cards->IsIdle());
  ExpectCardsWhereTheRulesSay();
  EXPECT_EQ(game->GameState.CurrentPlayer->Id, 0);
  EXPECT_EQ(sounds, 0);
  // The rest of the hand is played with its sounds, which are of no interest to the count.
  Speakers::Played().Unsubscribe(this);

  TapUntilTheHandEnds();
  const cloud::CaptureList own = CaptureRecorder::MatchesCaptures().Last().captures.First();
  int recorded = 0;
  for (const auto& capture : own.captures) {
    // A capture adds the cards taken and the one that took them; what is left over at the end has
    // no such card. A capture of 3 and leftovers of 2 make 4 + 2 = 6, and the sum must equal the
    // cards in the player's two piles.
    recorded += capture.capture.Count() + (capture.card == capture.kLeftovers ? 0 : 1);
  }
  EXPECT_EQ(recorded, game->GameState.ZoneById(GameZone::Captured0).Cards.Count() +
                          game->GameState.ZoneById(GameZone::Treske0).Cards.Count());
}

// The first matches' deck is stacked by chance: a table built again for its hand deals that deck.
TEST_P(TableBuiltAgain, ItDealsAStackedDeckAgainAlike) {
  Sit(2);
  // A reference to the hand-off itself: what is assigned to it is what CreateGame deals from.
  auto& handOff = *GameHandOff::gameInitializer;
  // The next seed gives a deal of its own for this test. The two games made from it must agree in
  // the deck and in who starts.
  handOff = rules::GameInitializer(handOff->MatchState, handOff->RandomSeed + 1);
  const Ref<rules::Game> first = GameInstaller::CreateGame(true);
  const Ref<rules::Game> again = GameInstaller::CreateGame(true);
  EXPECT_EQ(IdsOf(again->GameState.Deck().Cards), IdsOf(first->GameState.Deck().Cards));
  EXPECT_EQ(again->GameState.StartingPlayer->Id, first->GameState.StartingPlayer->Id);
  // One seed further the deck must be another, so the likeness above comes from the seed and not
  // from a deck that is always the same.
  handOff = rules::GameInitializer(handOff->MatchState, handOff->RandomSeed + 1);
  EXPECT_NE(IdsOf(GameInstaller::CreateGame(true)->GameState.Deck().Cards),
            IdsOf(first->GameState.Deck().Cards));
}

TEST(DeckGenerator, StacksWholeDecksThatFavourThePosition) {
  // These decks are drawn by chance; the fixed seed makes each run draw the same ones.
  const Runtime runtime({.seed = 7});
  for (const int position : {0, 1}) {
    for (const auto& deck : {DeckGenerator().generateEasyDeck(position),
                             DeckGenerator().generateVeryEasyDeck(position)}) {
      ASSERT_TRUE(GameInstaller::checkConsistencyDeck(deck));
      // Even places in the deck belong to position 0 and odd ones to position 1, and the favoured
      // position must be the one that gets this card.
      EXPECT_EQ(deck.IndexOf(rules::kGoldSeven) % 2, position);
    }
  }
  // Forty times the same card is right in number and still no whole deck, so counting alone would
  // not do.
  EXPECT_FALSE(GameInstaller::checkConsistencyDeck(List<int>::Repeat(1, 40)));
}

}  // namespace
}  // namespace tresk::match

/*
 * Checks the rules of the card game: the deal, the search for captures, the validation of moves,
 * the effects of a play and the end of a hand. Most tests start from a fresh hand made by
 * NewHand() or a set table loaded from a Position, pass an action to Process() and compare the
 * resulting zones or the state changes raised on the way. Cards are plain ids from 0 to 39, ten to
 * a suit, so id % 10 gives the rank counted from 0: 4 and 14 are both fives. Expected lists often
 * depend on order, as the search may sort the table.
 */
#include <gmock/gmock.h>

#include <climits>
#include <random>

#include "bots/legal_moves.h"
#include "rules/captures.h"
#include "rules/cards/seeded_random.h"
#include "rules/play/change_executors.h"
#include "rules/position.h"

namespace tresk::rules {
namespace {

using testing::ThrowsMessage;

constexpr GameMode kAceTakesAll{.AceTakesAll = true};

// Runs one action and returns the changes it raised, in order. The subscriber writes to a local
// list by reference, so it has to go before the function returns; Clear() also drops every other
// subscriber of the game.
std::vector<IGameStateChange> ChangesOf(const Ref<Game>& game, const GameAction& action) {
  std::vector<IGameStateChange> changes;
  game->GameStateChange.Subscribe(game, [&](IGame&, const GameStateChangedEventArgs& args) {
    changes.push_back(args.GameStateChange);
  });
  game->Process(action);
  game->GameStateChange.Clear();
  return changes;
}

TEST(Cards, AreLookedUpByIdOrByRankAndSuit) {
  EXPECT_EQ(&Card::Get(Ranks::Ace, Suits::Golds), &Card::GoldAce());
  EXPECT_EQ(Card::GoldSeven().ToString(), "Seven of Golds");
  EXPECT_THAT([] { Card::Get(40); },
              ThrowsMessage<ArgumentOutOfRangeError>("must be between 0 and 39"));
  EXPECT_THAT([] { Card::Get(Ranks::Six, Suits(4)); },
              ThrowsMessage<ArgumentOutOfRangeError>("suit is not valid"));
}

// Pins the shuffle and the deal for fixed seeds, so a change to the generator, or to how often it
// is drawn from, shows up here.
TEST(Deal, IsTheSameOnEveryDevice) {
  const auto game = NewHand({}, 2, 12345);
  // A reference, not a copy: the checks after StartGame() see the dealt cards through it.
  const GameState& state = game->GameState;
  EXPECT_EQ(state.Deck().Cards, (CardList{15, 17, 13, 18, 27, 32, 1,  26, 24, 35, 23, 20, 34, 14,
                                          22, 31, 9,  12, 28, 10, 39, 38, 33, 21, 4,  37, 3,  0,
                                          6,  11, 7,  16, 8,  25, 5,  36, 29, 19, 30, 2}));
  const auto changes = ChangesOf(game, StartGame());
  // Three cards for each of two players and four for the table make ten changes, and the turn
  // change comes last. Its -1 means that nobody was on turn before.
  ASSERT_EQ(changes.size(), 11u);
  EXPECT_EQ(changes.back().As<TurnStateChange>()->previousPlayer, -1);
  // Hands are dealt from the deck's end, one card at a time in turn: 2 to player 0, 30 to player
  // 1, then 19, 29, 36 and 5.
  EXPECT_EQ(state.Player0().Cards, (CardList{2, 19, 36}));
  EXPECT_EQ(state.Player1().Cards, (CardList{30, 29, 5}));
  EXPECT_EQ(state.Table().Cards, (CardList{25, 8, 15, 17}));

  const auto other = NewHand({}, 2, 0);
  other->Process(StartGame());
  EXPECT_EQ(other->GameState.CurrentPlayer->Id, 1);
  EXPECT_EQ(other->GameState.Table().Cards, (CardList{15, 39, 5, 22}));
  // A new hand on the same match state passes the start on: player 1 is on turn after the deal
  // above, and player 0 starts here.
  EXPECT_EQ(Game::CreateGame({other->MatchState, 0})->GameState.StartingPlayer->Id, 0);
}

// All 40 cards are dealt, and the turn change makes 41. Hands are sorted by rank alone: 36, 16 and
// 26 are three sevens and stay in the order in which they were dealt.
TEST(Deal, OfTreskoneSortsEveryHand) {
  const auto game = NewHand({.Treskone = true}, 2, 12345);
  EXPECT_EQ(ChangesOf(game, StartGame()).size(), 41u);
  EXPECT_EQ(game->GameState.Player0().Cards, (CardList{0, 10, 20, 21, 31, 2, 36, 16, 26, 18}));
  EXPECT_EQ(game->GameState.Player1().Cards, (CardList{30, 1, 22, 3, 33, 23, 13, 5, 7, 28}));
  EXPECT_EQ(game->GameState.Player3().Cards, (CardList{4, 34, 24, 15, 6, 27, 8, 29, 39, 9}));
}

TEST(Deal, TheGeneratorStaysInRangeOnExtremeSeeds) {
  // INT_MIN has no positive counterpart in an int, so negating it would overflow. It is expected
  // to draw the same numbers as INT_MAX.
  SeededRandom lowest(INT_MIN);
  SeededRandom highest(INT_MAX);
  for (int i = 0; i < 500; ++i) {
    const int draw = lowest.Next(40);
    ASSERT_EQ(draw, highest.Next(40));
    ASSERT_TRUE(Card::IsCardId(draw));
  }
}

TEST(Deal, APreparedDeckMustHoldEachCardOnce) {
  const GameInitializer initializer(MakeRef<MatchState>(GameMode(), 2, 11), 0);
  std::vector<int> deck(Card::AllCardsId.rbegin(), Card::AllCardsId.rend());
  // Captures the deck by reference, so each call sees the changes made to it below.
  const auto create = [&] { return Game::CreateSpecificGame(initializer, 1, deck); };
  EXPECT_EQ(create()->GameState.Deck().Cards.Last(), 0);
  // The chosen starting player is written back to the shared match state.
  EXPECT_EQ(initializer.MatchState->startingPlayerId, 1);
  // Seven is already in the deck, so it would be there twice; 40 and -1 lie just outside the ids.
  for (const int wrong : {7, 40, -1}) {
    deck[0] = wrong;
    EXPECT_THROW(create(), ArgumentError);
  }
  // The first entry is still -1, so this message also shows that the length is checked before the
  // ids.
  deck.pop_back();
  EXPECT_THAT(create, ThrowsMessage<ArgumentError>("deck must have 40 cards"));
}

TEST(Possibilities, PreferTheSameRankThenSums) {
  // A card of the same rank comes before any sum: 14, a five, takes 4 and not 1 with 2, although 2
  // + 3 is also five. When aces take all, an ace takes the whole table, but just the ace if one
  // lies there. On an empty table that gives one capture of no cards, which differs from having no
  // capture at all.
  const struct {
    GameMode mode;
    CardList table;
    int card;
    Possibilities expected;
    CardList tableAfter;
  } cases[] = {
      {{}, {4, 1, 2}, 14, {{4}}, {4, 1, 2}},
      {{}, {21, 11}, 31, {{21}, {11}}, {21, 11}},
      {{}, {3, 2, 1, 0}, 5, {{0, 1, 2}, {1, 3}}, {0, 1, 2, 3}},
      {{}, {31, 1, 10, 11}, 3, {{1, 31}, {11, 31}, {1, 11}}, {10, 31, 1, 11}},
      {{}, {9, 8}, 6, {}, {8, 9}},
      {kAceTakesAll, {7, 3, 6}, 0, {{7, 3, 6}}, {7, 3, 6}},
      {kAceTakesAll, {7, 10}, 0, {{10}}, {7, 10}},
      {kAceTakesAll, {}, 0, {CardList()}, {}},
  };
  for (const auto& test : cases) {
    const auto game = Position{.table = test.table, .mode = test.mode}.Load();
    EXPECT_EQ(game->GetPossibilities(test.card), test.expected);
    // The table is sorted by rank when sums have to be searched, even if none is found, and keeps
    // its order when a single card or an ace settles the matter. Equal ranks keep their order: 31,
    // 1, 10, 11 becomes 10, 31, 1, 11.
    EXPECT_EQ(game->GameState.Table().Cards, test.tableAfter);
  }
}

TEST(Possibilities, AreCountedAsTheyAreListed) {
  // Tables of every length up to 16 cards, each the start of a shuffled deck, and the low cards
  // that give the most sets of one sum, against every other card, whether aces take all or not.
  std::vector<CardList> tables{
      {0, 10, 20, 30, 1, 11}, {0, 10, 20, 30, 1, 11, 21}, {0, 10, 20, 30, 1, 11, 21, 31, 2, 12}};
  // A fixed seed gives the same tables on each run, so a failure can be repeated.
  SeededRandom random(7);
  for (int length = 0; length <= 16; ++length) {
    CardList deck;
    for (int card = 0; card < Card::NumberOfCards; ++card) deck.Add(card);
    // A Fisher-Yates shuffle: Next(i + 1) picks from 0 to i, so a card may also stay where it is.
    for (int i = Card::NumberOfCards - 1; i > 0; --i) {
      std::swap(deck.begin()[i], deck.begin()[random.Next(i + 1)]);
    }
    tables.emplace_back();
    for (int i = 0; i < length; ++i) tables.back().Add(deck.begin()[i]);
  }
  for (const CardList& table : tables) {
    for (const bool acesTakeAll : {false, true}) {
      // Each search sorts the table it is given, so each gets its own copy. Sharing one would hide
      // a count that relies on a listing having sorted it first.
      CardList counted = table;
      CardList listed = table;
      CaptureSearch counting(counted, acesTakeAll);
      CaptureSearch listing(listed, acesTakeAll);
      for (int card = 0; card < Card::NumberOfCards; ++card) {
        // A card on the table cannot be in a hand as well.
        if (table.Contains(card)) continue;
        std::vector<CardSet> all;
        listing.ForEach(card, [&](CardSet takens) { all.push_back(takens); });
        SCOPED_TRACE(testing::Message() << "table " << table.ToString() << ", card " << card);
        ASSERT_EQ(counting.Count(card), std::ssize(all));
        // Nth() must follow the order of ForEach(), not merely find the same sets.
        for (int n = 0; n < std::ssize(all); ++n) EXPECT_EQ(counting.Nth(card, n), all[n]);
        EXPECT_EQ(counted, listed);  // sorted alike
      }
    }
  }
}

TEST(Validation, GivesTheFirstFailure) {
  using enum ActionValidity;
  // Several moves break more than one rule, and the expected value is the first to be checked:
  // player 1 with a card not in hand gets NotYourTurn. The id 270 would turn into 14 if cut to a
  // byte, and 68 into 4 if taken modulo 64, so both must be refused by their full value. Taking 1
  // twice adds up to the four played but names one card two times. Laying 14 down without its
  // possible capture is allowed.
  const struct {
    GameMode mode;
    CardList table;
    PlayCard move;
    ActionValidity expected;
  } cases[] = {
      {{}, {}, {1, 39}, NotYourTurn},
      {{}, {}, {0, 39}, CardNotInHand},
      {{}, {}, {0, 256 + 14}, CardNotInHand},
      {{}, {4}, {0, 14, {24}}, TakenCardNotInTable},
      {{}, {4}, {0, 14, {68}}, TakenCardNotInTable},
      {{}, {1}, {0, 13, {1, 1}}, TakenCardNotInTable},
      {{}, {4, 1, 2}, {0, 14, {1, 2}}, TakeSingleNotValid},
      {{}, {4, 1, 2}, {0, 14, {4}}, Ok},
      {{}, {4, 1, 2}, {0, 14}, Ok},
      {{}, {1, 3}, {0, 14, {1, 3}}, TakenSumNotCorrect},
      {kAceTakesAll, {0, 3}, {0, 10, {0, 3}}, AceTakesAllMustTakeAnAce},
      {kAceTakesAll, {1, 2, 4}, {0, 10, {1, 2}}, TakeSingleNotValid},
      {kAceTakesAll, {1, 2, 4}, {0, 10, {1}}, Ok},
  };
  for (const auto& test : cases) {
    const auto game = Position{.hand = {10, 13, 14}, .table = test.table, .mode = test.mode}.Load();
    EXPECT_EQ(game->Validate(test.move), test.expected) << test.move.ToString();
  }
  EXPECT_EQ(NewHand({}, 2, 1)->Validate(PlayCard()), NotYourTurn);
}

// The seven, 16, takes a three and a four and empties the table. It goes to the Treske zone while
// the taken cards go to the captures, in the order that the move named them.
TEST(Play, ASweepFilesItsCardApart) {
  const auto game = Position{.hand = {16}, .table = {2, 3}}.Load();
  const auto changes = ChangesOf(game, PlayCard{0, 16, {3, 2}});
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_TRUE(changes[0].As<TreskCardStateChange>()->isTresk);
  EXPECT_EQ(changes[1].As<CardStateChange>()->affectedCards, (CardList{3, 2}));
  EXPECT_EQ(changes[2].As<ConsecutiveCardStateChange>()->toZone, GameZone::Treske0);
  // The sweep card lies open even to the other player, while a captured card is hidden even from
  // the one who took it.
  EXPECT_TRUE(game->IsCardVisible(16, 1));
  EXPECT_FALSE(game->IsCardVisible(3, 0));
  EXPECT_EQ(game->GameHistory.PlayStack().front().takens, (CardList{3, 2}));
  // One entry for each rank, set while an odd number of its cards has been seen: here a three, a
  // four and a seven, at 2, 3 and 6.
  EXPECT_THAT(game->GameHistory.unpaired, testing::ElementsAre(0, 0, 1, 1, 0, 0, 1, 0, 0, 0));

  // Each undo expects the state that its change left behind, so the changes are taken back from
  // last to first. The cards return in the order of the move, 3 before 2.
  for (const auto& change : changes | std::views::reverse) {
    change.Accept(UndoExecutor::GetUndoExecutor(), game->GameState);
  }
  EXPECT_EQ(game->GameState.CurrentHand(), CardList{16});
  EXPECT_EQ(game->GameState.Table().Cards, (CardList{3, 2}));
}

TEST(Play, AnAceThatTakesAllCapturesEvenAnEmptyTable) {
  const auto game = Position{.hand = {0}, .mode = kAceTakesAll}.Load();
  EXPECT_EQ(ChangesOf(game, PlayCard{0, 0}).size(), 3u);
  // No sweep is made of an empty table: the ace is filed with the captures, and its team still
  // counts as the last to take.
  EXPECT_EQ(game->GameState.Captured0().Cards, CardList{0});
  EXPECT_EQ(game->GameState.lastTakenTeamId, 0);
}

TEST(Play, TheLastCardNeverSweepsAndLeftoversGoToTheLastCapturer) {
  // With no next hand and the other cards already captured by team 1, 16 is the last card, so one
  // Process() call plays it and ends the hand.
  const Position last{.hand = {16}, .table = {2, 3}, .nextHand = {}, .rest = GameZone::Captured1};
  const auto captured = last.Load();
  const auto changes = ChangesOf(captured, PlayCard{0, 16, {2, 3}});
  // The capture empties the table, yet 16 joins the ordinary captures and earns no sweep point.
  EXPECT_EQ(captured->GameState.Captured0().Cards, (CardList{2, 3, 16}));
  EXPECT_THAT(changes.back().As<EndGame>()->score.TotalScores, testing::ElementsAre(0, 4));
  EXPECT_EQ(changes.back().As<TreskEndGame>()->PreviousScores.size(), 1u);
  EXPECT_TRUE(captured->GameState.FinishedGame);
  EXPECT_TRUE(captured->GameHistory.PlayStack().empty());

  for (const auto [lastTaken, zone] :
       {std::pair(0, GameZone::Captured0), {-1, GameZone::Captured1}}) {
    const auto laid = last.Load();
    laid->GameState.lastTakenTeamId = lastTaken;
    laid->Process(PlayCard{0, 16});
    EXPECT_EQ(laid->GetCardZoneId(16), zone);
  }
}

// At Treskone the table starts empty and nothing is dealt again: a capture of the whole table is a
// sweep worth a point, also with a seat's last card while another seat still holds cards, but not
// with the last card of the hand.
TEST(Play, ATreskoneSweepScoresAPointUnlessItIsTheHandsLastCard) {
  constexpr GameMode kTreskone{.Treskone = true};
  const Position sweep{.hand = {16},
                       .table = {2, 3},
                       .nextHand = {39},
                       .mode = kTreskone,
                       .rest = GameZone::Captured1};
  const auto game = sweep.Load();
  ASSERT_EQ(game->GameState.SeatCount(), 4);
  // Moves 38 from the captures to player 2, so each card still exists once and one seat holds a
  // card after players 0 and 1 have played their last.
  game->GameState.ZoneById(GameZone::Captured1).RemoveCards({38});
  game->GameState.ZoneById(GameZone::Player2).AddCards({38});
  EXPECT_TRUE(ChangesOf(game, PlayCard{0, 16, {2, 3}})[0].As<TreskCardStateChange>()->isTresk);
  EXPECT_EQ(game->GameState.ZoneById(GameZone::Treske0).Cards, CardList{16});
  game->Process(PlayCard{1, 39});
  // Two hands are empty by now, but 38 is still to be played.
  EXPECT_FALSE(game->GameState.FinishedGame);
  const auto end = ChangesOf(game, PlayCard{2, 38});
  ASSERT_TRUE(game->GameState.FinishedGame);
  const GameScore& score = end.back().As<TreskEndGame>()->score;
  EXPECT_EQ(score.teamScores[0]->Treske, CardList{16});
  EXPECT_TRUE(score.teamScores[1]->Treske.IsEmpty());
  // The same capture scores 0 to 4 as the hand's last card further down; the one point more is the
  // sweep.
  EXPECT_THAT(score.TotalScores, testing::ElementsAre(1, 4));

  Position last = sweep;
  last.nextHand = {};
  const auto lastCard = last.Load();
  EXPECT_FALSE(ChangesOf(lastCard, PlayCard{0, 16, {2, 3}})[0].As<TreskCardStateChange>()->isTresk);
  ASSERT_TRUE(lastCard->GameState.FinishedGame);
  EXPECT_TRUE(lastCard->GameState.ZoneById(GameZone::Treske0).Cards.IsEmpty());
  EXPECT_EQ(lastCard->MatchState->previousScore.back().TotalScores, (std::vector<int>{0, 4}));
}

TEST(Game, RefusesInvalidAndRecursiveActions) {
  const auto game = NewHand({}, 2, 1);
  // Tries to start an action from inside another. The matcher catches the error within the
  // subscriber, so the outer StartGame() runs to its end.
  game->GameStateChange.Subscribe(game, [&] {
    EXPECT_THAT([&] { game->Process(StartGame()); },
                ThrowsMessage<InvalidOperationError>("Cannot call Process() recursively"));
  });
  game->Process(StartGame());
  // The second attempt shows that a refused action releases the guard against recursion; otherwise
  // its message would be the recursive one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT([&] { game->Process(StartGame()); },
                ThrowsMessage<InvalidOperationError>("Expecting a valid action, received "
                                                     "GameAlreadyStarted (Tresk.Logic.StartGame)"));
  }
  EXPECT_FALSE(game->CanUndo());
}

TEST(Game, ACloneLeavesItsSourceAlone) {
  const auto game = Position{.hand = {16}, .table = {2, 3}}.Load();
  // Fails if the clone raises its changes to the source's subscribers.
  game->GameStateChange.Subscribe(game, [] { ADD_FAILURE(); });
  const std::string before = game->ToString();
  game->Clone()->Process(PlayCard{0, 16, {2, 3}});
  EXPECT_EQ(game->ToString(), before);
  // The match state must be cloned too, or the clone's move would advance the turn of the source.
  EXPECT_EQ(game->MatchState->currentTurn, 0);
}

// Random play takes its moves from the legal ones and skips their second check: the hands end as
// those that every move was checked in.
TEST(Game, AListedMovePlaysAsACheckedOne) {
  for (const GameMode mode :
       {GameMode{}, kAceTakesAll, GameMode{.Napola = true, .Treskone = true}}) {
    for (const int seed : {1, 2, 3}) {
      const int seats = mode.Treskone ? 4 : 2;
      // The same seed deals both games the same cards, so they can be compared move by move.
      const auto checked = NewHand(mode, seats, seed);
      const auto listed = NewHand(mode, seats, seed);
      checked->Process(StartGame());
      listed->ProcessListed(StartGame());
      std::mt19937 draw(static_cast<unsigned>(seed));
      while (!checked->GameState.FinishedGame) {
        // Each lists its own moves, as listing may sort the table.
        const auto movesOf = [](Game& game) {
          std::vector<PlayCard> moves;
          bots::ForEachLegalMove(game.GameState, [&](int card, const CardList& takens) {
            moves.push_back({game.GameState.CurrentPlayer->Id, card, takens});
          });
          return moves;
        };
        const auto moves = movesOf(*checked);
        // Both lists are made before either game plays. They must agree in order as well, since
        // one index picks the move for both.
        ASSERT_EQ(movesOf(*listed), moves);
        const size_t chosen = draw() % moves.size();
        checked->Process(moves[chosen]);
        listed->ProcessListed(moves[chosen]);
        // Comparing after each move stops the test at the first play that differs, not at the end
        // of the hand.
        ASSERT_EQ(listed->ToString(), checked->ToString());
      }
      EXPECT_TRUE(listed->GameState.FinishedGame);
      EXPECT_FALSE(listed->CanUndo());
    }
  }
}

}  // namespace
}  // namespace tresk::rules

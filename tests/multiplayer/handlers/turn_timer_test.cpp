#include "multiplayer/handlers/online_match.h"

namespace tresk::multiplayer {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kTurn = 20;
constexpr int kTurnTimerCode = 27;
/// A device's table hidden under the game's own ad, or in sight again.
constexpr int kTableCode = 4;

class TurnClock : public OnlineMatch {
 protected:
  void SetUp() override {
    OnlineMatch::SetUp();
    turnTimer->TurnChanged.Subscribe(this, [this](const TurnChangedEventArgs& turn) {
      heard.Add(Format("turn {0} {1}", turn.TurnId, turn.Timeout));
    });
    turnTimer->Countdown.Subscribe(this, [this](int left) { heard.Add(Format("{0}", left)); });
    turnTimer->TurnTimeout.Subscribe(this, [this] { heard.Add("timeout"); });
  }

  List<std::string> heard;
};
TRESK_OVER_BOTH_TRANSPORTS(TurnClock);

TEST_P(TurnClock, CountsDownAndTimesOutOnce) {
  EXPECT_FALSE(turnTimer->LastValueReceived());
  EXPECT_TRUE(Await(turnTimer->SetTurnTimeout(1, 3)));
  EXPECT_FALSE(Await(turnTimer->SetTurnTimeout(1, 3)));
  EXPECT_FALSE(Await(turnTimer->SetTurnTimeout(0, 3)));
  BrunoSends(kTurn, R"(["",1,3])");  // the other device reached the turn too
  StepSeconds(4);
  Settle();
  EXPECT_THAT(heard, ElementsAre("turn 1 3", "2", "1", "0", "timeout"));
  EXPECT_EQ(turnTimer->LastValueReceived(), 0);
  // The server tells a time that is up again while the turn goes no further: it ends nothing twice.
  StepSeconds(3);
  Settle();
  const auto told = BrunoGot(kTurnTimerCode).Select([](const KorvexData& tick) {
    return tick.GetInt(2).ValueOr(-1);
  });
  EXPECT_THAT(told, ElementsAre(2, 1, 0, 0));
  EXPECT_THAT(heard, ElementsAre("turn 1 3", "2", "1", "0", "timeout"));

  heard.Clear();
  BrunoSends(kTurn, R"(["",2,5])");
  Settle();
  EXPECT_FALSE(Await(turnTimer->SetTurnTimeout(2, 5)));
  EXPECT_THAT(heard, ElementsAre("turn 2 5"));
}

// Bruno's rematch shows its ad while the new match is dealt: the clock stands until his table is in
// sight, whoever's turn it is, and so once a match, however often he says it.
TEST_P(TurnClock, StandsWhileAPlayersTableIsHiddenUnderTheGamesOwnAdOnceAMatch) {
  BrunoSends(kTableCode, R"(["",0])");
  EXPECT_TRUE(Await(turnTimer->SetTurnTimeout(1, 3)));
  StepSeconds(6);
  Settle();
  EXPECT_THAT(heard, ElementsAre("turn 1 3"));
  BrunoSends(kTableCode, R"(["",1])");
  StepSeconds(4);
  Settle();
  EXPECT_THAT(heard, ElementsAre("turn 1 3", "2", "1", "0", "timeout"));

  heard.Clear();
  BrunoSends(kTableCode, R"(["",0])");
  BrunoSends(kTurn, R"(["",2,2])");
  StepSeconds(3);
  Settle();
  EXPECT_THAT(heard, ElementsAre("turn 2 2", "1", "0", "timeout"));
}

// A table that never comes in sight holds the others no longer than the server's wait for it.
TEST_P(TurnClock, StandsForAHiddenTableNoLongerThanItsWait) {
  BrunoSends(kTableCode, R"(["",0])");
  EXPECT_TRUE(Await(turnTimer->SetTurnTimeout(1, 3)));
  StepSeconds(29);
  Settle();
  EXPECT_THAT(heard, ElementsAre("turn 1 3"));
  StepSeconds(5);
  Settle();
  EXPECT_THAT(heard, ElementsAre("turn 1 3", "2", "1", "0", "timeout"));
}

// The others hear whose hidden table the clock waits for, and hear it no more once it waits no
// longer: his table in sight, his wait run out, or he gone. He hears nothing of his own.
TEST_P(TurnClock, TellsTheOthersWhoseHiddenTableItWaitsFor) {
  int changes = 0;
  players->HiddenTablesChanged.Subscribe(this, [&] { ++changes; });
  BrunoSends(kTableCode, R"(["",0])");
  Settle();
  EXPECT_THAT(players->HiddenTables(), ElementsAre(bruno->Id()));
  BrunoSends(kTableCode, R"(["",0])");  // his one wait is spent
  BrunoSends(kTableCode, R"(["",1])");
  Settle();
  EXPECT_THAT(players->HiddenTables(), IsEmpty());
  EXPECT_EQ(changes, 2);
  EXPECT_THAT(BrunoGot(kTableCode), IsEmpty());
}

TEST_P(TurnClock, TellsTheOthersAHiddenTableNoMoreOnceItsWaitRunsOut) {
  BrunoSends(kTableCode, R"(["",0])");
  StepSeconds(29);
  Settle();
  EXPECT_THAT(players->HiddenTables(), ElementsAre(bruno->Id()));
  StepSeconds(2);
  Settle();
  EXPECT_THAT(players->HiddenTables(), IsEmpty());
}

// Anna's socket is down as Bruno says his table hidden: she is told as she joins the match again.
TEST_P(TurnClock, TellsAHiddenTableToOneWhoJoinsAfter) {
  CutAnna([&] { BrunoSends(kTableCode, R"(["",0])"); });
  Settle();
  EXPECT_THAT(players->HiddenTables(), ElementsAre(bruno->Id()));
}

TEST_P(TurnClock, TellsTheOthersAHiddenTableNoMoreOnceItsPlayerHasLeft) {
  BrunoSends(kTableCode, R"(["",0])");
  Settle();
  Await(bruno->socket->LeaveMatchAsync(matchId));
  Settle();
  EXPECT_THAT(players->HiddenTables(), IsEmpty());
}

// A table said hidden by one who then leaves the match holds the clock no longer: the turn runs
// out as it would without him.
TEST_P(TurnClock, AHiddenTableOfOneWhoLeftHoldsNoClock) {
  BrunoSends(kTableCode, R"(["",0])");
  Settle();
  Await(bruno->socket->LeaveMatchAsync(matchId));
  EXPECT_TRUE(Await(turnTimer->SetTurnTimeout(1, 3)));
  StepSeconds(4);
  Settle();
  EXPECT_THAT(heard, ElementsAre("turn 1 3", "2", "1", "0", "timeout"));
}

TEST_P(TurnClock, TakesOnlyTimesThatFallForTheTurnItIsIn) {
  Deliver(kTurn, KorvexData().SetInt(1, 3).SetInt(2, 20), "bruno");
  Deliver(kTurn, KorvexData().SetInt(1, 3).SetInt(2, 50), "bruno");
  Deliver(kTurn, KorvexData().SetInt(1, 2).SetInt(2, 50), "bruno");
  for (int left : {19, 19, 18, 25})
    Deliver(kTurnTimerCode, KorvexData().SetInt(1, 3).SetInt(2, left), "");
  Deliver(kTurnTimerCode, KorvexData().SetInt(1, 2).SetInt(2, 5), "");
  Deliver(kTurnTimerCode, KorvexData().SetInt(1, 3), "");
  Deliver(kTurn, KorvexData().SetInt(1, 4), "bruno");  // no allowance: the last time stays
  EXPECT_THAT(heard, ElementsAre("turn 3 20", "19", "18", "turn 4 18"));
  EXPECT_FALSE(Await(turnTimer->SetTurnTimeout(3, 20)));

  turnTimer->Dispose();
  Deliver(kTurnTimerCode, KorvexData().SetInt(1, 4).SetInt(2, 0), "");
  EXPECT_THAT(heard, ElementsAre("turn 3 20", "19", "18", "turn 4 18"));
}

TEST_P(TurnClock, NoTurnBeginsOnceTheMatchIsOver) {
  Await(matchState->EndMatch(10));
  Deliver(kTurn, KorvexData().SetInt(1, 1).SetInt(2, 20), "bruno");
  EXPECT_THAT(heard, IsEmpty());
  EXPECT_FALSE(turnTimer->LastValueReceived());
}

}  // namespace
}  // namespace tresk::multiplayer

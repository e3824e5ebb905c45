#include "support/journey/online_table.h"

namespace tresk {
namespace {

class OnlineTurns : public OnlineTable {
 public:
  /// Who is to move now, on every device's reckoning.
  /// All sit at the first table of a server whose multiplayer settings hold `content`; the seat
  /// whose turn it is then.
  int SitDownWhereTheServerHas(const std::string& content) {
    online.server.WriteConfig("multiplayer_server.json",
                              R"({"type": "multiplayerServer", "content": )" + content + "}");
    StartAt("Table_1");
    SitDown();
    return Mover();
  }

  int Mover() {
    for (int round = 0; round < 600; ++round) {
      const auto turns = online.Turns();
      for (int i = 0; i < online.Count(); ++i) {
        // A popup that opens over the table holds it up for a moment.
        if (turns[i]["atTable"].AsBool() && turns[i]["mine"].AsBool()) return i;
      }
      online[0].Step(0.1);
    }
    throw TimeoutError("Nobody's turn came");
  }

  /// The cards in the player's hand, once their table is settled.
  int Held(int player) {
    for (int round = 0; round < 100; ++round) {
      const Json turn = online[player].Do("turn");
      if (turn["atTable"].AsBool()) return turn["held"].AsInt();
      online[0].Step(0.1);
    }
    throw TimeoutError("The table never settled");
  }

  /// Once the player's turn has come, waits for their seat to move without them; gives the seconds
  /// that it took.
  double WaitForTheSeatToMove(int seat) {
    while (Mover() != seat) online[0].Step(0.1);
    const int held = Held(seat);
    for (double waited = 0; waited < 40; waited += 0.5) {
      online[0].Step(0.5);
      if (Held(seat) == held) continue;
      online[0].Step(1);  // for the move to reach the other device too
      Held(seat);
      const auto turns = online.Turns();
      EXPECT_EQ(turns[seat]["held"].AsInt(), held - 1) << "one move for the idle seat";
      EXPECT_EQ(turns[0]["deal"], turns[1]["deal"]);
      return waited;
    }
    throw TimeoutError("The seat never moved");
  }

  /// Once the idle player's turn has come, lets it run out; gives the seconds that it took.
  double LetTimeRunOut(int idle) { return WaitForTheSeatToMove(idle); }

  void PlayOthersTurn(int idle) {
    const int other = 1 - idle;
    while (Mover() != other) online[0].Step(0.1);
    online[other].Do("move");
  }
};

// Every device moves for a seat whose time is up, and the server keeps the first.
TEST_F(OnlineTurns, AnExpiredTurnGivesExactlyOneMoveEachTime) {
  StartAt("Table_1");
  SitDown();
  const int idle = Mover();
  for (int timeouts = 0; timeouts < 2; ++timeouts) {
    EXPECT_GE(LetTimeRunOut(idle), 15);
    EXPECT_FALSE(online.Turns()[idle]["mine"].AsBool());
    PlayOthersTurn(idle);
  }
  PlayItOut();
}

// A time-up that is lost on its way to both devices is told again a few seconds on, and the clock
// plays the idle seat once all the same, where the table stood still for good.
TEST_F(OnlineTurns, AnExpiredTurnWhoseTimeUpIsLostStillGivesOneMove) {
  const int idle = SitDownWhereTheServerHas(R"({"loseTimeUps": 2})");
  for (int timeouts = 0; timeouts < 2; ++timeouts) {
    const double waited = LetTimeRunOut(idle);
    EXPECT_GE(waited, 15);
    EXPECT_LT(waited, 31) << "the first and the normal turn, and the time-up told again";
    PlayOthersTurn(idle);
  }
}

// The turn that begins as the server moves the match to a new id is announced while both devices
// change over to it, and so is lost on its way: it is sent again once they are over, and runs out,
// and the clock plays the idle seat, where the table stood still for good.
TEST_F(OnlineTurns, TheTurnThatBeginsAsTheMatchMovesRunsOut) {
  const int first = SitDownWhereTheServerHas(R"({"migrateAtMove": 1})");
  // Each device's join of the new id is held back a moment, as a slow network holds it.
  for (Player* player : online.All()) player->Do("stall JoinMatch 1");
  online[first].Do("move");
  online[0].Step(1);
  for (Player* player : online.All()) player->Do("heal JoinMatch");
  EXPECT_LT(LetTimeRunOut(1 - first), 31);
}

// Three turns in a row that run out hand the seat to its bot on the idle player's own device, which
// says so, until the player takes the seat back there.
TEST_F(OnlineTurns, AnIdleSeatGoesToTheBotAndComesBack) {
  StartAt("Table_1");
  SitDown();
  const int idle = Mover();
  for (int timeouts = 0; timeouts < 3; ++timeouts) {
    EXPECT_FALSE(online[idle].Sees("BotPanel"));
    EXPECT_GE(LetTimeRunOut(idle), 15);
    PlayOthersTurn(idle);
  }
  online[idle].WaitFor("BotPanel");
  EXPECT_FALSE(online[1 - idle].Sees("BotPanel"));
  for (int moves = 0; moves < 2; ++moves) {
    EXPECT_LT(WaitForTheSeatToMove(idle), 10) << "the bot plays, long before the time is up";
    PlayOthersTurn(idle);
  }
  EXPECT_TRUE(online[idle].Sees("BotPanel"));

  online[idle].Tap("BotPanel/Back");
  online[idle].WaitUntilGone("BotPanel");
  while (Mover() != idle) online[0].Step(0.1);
  online[0].Step(10);
  EXPECT_TRUE(online.Turns()[idle]["mine"].AsBool()) << "no bot moves for the player any more";
  const int held = Held(idle);
  EXPECT_TRUE(online[idle].Do("move")["played"].AsBool());
  online[0].Step(1);
  const auto turns = online.Turns();
  EXPECT_EQ(turns[0]["deal"], turns[1]["deal"]);
  if (turns[idle]["held"].AsInt() != 0) EXPECT_EQ(turns[idle]["held"].AsInt(), held - 1);
  PlayItOut();
}

// A player who taps a second card while the first is on its way, or while the first's choice of
// captures shows, plays one card: every screen comes to rest on the rules' table, and the turn
// goes on, to the other player or, once its time is up, to the clock's move. The second round of
// the ways holds the first card's send back until the second tap has come, as a slow network
// does. Three hands, or fewer where one of them ends the match.
TEST_F(OnlineTurns, TwoCardsTappedAtOnceLetTheTurnGoOn) {
  StartAt("Table_1", R"({"points": 11})");
  SitDown();
  const int hasty = Mover();
  const char* const ways[] = {"",        "same", "2",       "same 2", "5",       "same 5",
                              "same 10", "10",   "same 20", "20",     "same 30", "30"};
  int hands = 0;
  int taps = 0;
  const auto over = [&] {
    return online.Turns().Any(
        [](const Json& turn) { return !turn["atTable"].AsBool() || turn["over"].AsBool(); });
  };
  while (hands < 3) {
    if (over()) {
      ++hands;
      // A match to 11 points may end in any hand, and then no hand is dealt after it.
      bool finished = false;
      for (int round = 0; round < 100 && over() && !finished; ++round) {
        finished = online.Turns().Any(
            [](const Json& turn) { return turn["score"]["finished"].BoolOr(false); });
        for (Player* player : online.All()) {
          if (!finished && player->CanTap("Choices/Continue")) player->Tap("Choices/Continue");
        }
        online[0].Step(0.2);
      }
      if (finished) break;
      WaitForTheDeal();
      continue;
    }
    const int mover = Mover();
    const int held = Held(mover);
    const Json deal = online.Turns()[mover]["deal"];
    if (mover == hasty) {
      const bool holds = taps / 12 % 2 == 1;
      if (holds) online[hasty].Do("stall SendMatchState 1");
      online[hasty].Do(std::string("tap-two ") + ways[taps++ % 12]);
      if (holds) online[hasty].Do("heal SendMatchState");
    } else {
      online[mover].Do("move");
    }
    bool moved = false;
    for (double waited = 0; waited < 40 && !moved; waited += 0.5) {
      online[0].Step(0.5);
      const auto turns = online.Turns();
      moved = turns.All([&](const Json& each) {
        return !each["atTable"].AsBool() || each["over"].AsBool() ||
               (each["shown"].AsBool() && each["deal"] != deal);
      });
    }
    ASSERT_TRUE(moved) << "the turn of seat " << mover << " stood still, holding " << held;
  }
  bool ended = hands == 3;
  for (int round = 0; round < 50 && !ended; ++round) {
    ended = online.Turns().All(
        [](const Json& turn) { return turn["score"]["finished"].BoolOr(false); });
    if (!ended) online[0].Step(0.2);
  }
  EXPECT_TRUE(ended) << "every device's sheet ends the match";
}

/// The hand's last card, its seat's move asked for in the turn's last moments, when the turn's
/// clock may play it first, or under the tap.
class LastCardLate : public OnlineTurns, public testing::WithParamInterface<double> {};

// The move is done with the card on the table, whether the tap or the clock played it: the hand's
// sheet that follows still offers its choices, and no card of the next hand is played.
TEST_P(LastCardLate, TheMoveIsDoneWithTheClocksPlayOfTheCard) {
  StartAt("Table_1", R"({"points": 31})");
  SitDown();
  int mover = Mover();
  for (int plays = 0; plays < 35; ++plays) {
    online[mover].Do("move");
    mover = Mover();
  }
  Player& late = online[mover];
  ASSERT_EQ(late.Do("turn")["held"].AsInt(), 1);
  late.Step(GetParam());
  late.Do("move");
  const Json turn = late.Do("turn");
  ASSERT_TRUE(turn["over"].AsBool()) << "the hand that the card ended: " << turn.ToString();
  for (double waited = 0; waited < 5 && !late.CanTap("Choices/Leave"); waited += 0.1)
    late.Step(0.1);
  EXPECT_TRUE(late.CanTap("Choices/Continue"));
}

INSTANTIATE_TEST_SUITE_P(Seconds, LastCardLate,
                         testing::Values(19.3, 19.5, 19.6, 19.7, 19.8, 19.9));

}  // namespace
}  // namespace tresk

#include "support/journey/online_table.h"

namespace tresk {
namespace {

class OnlineTurns : public OnlineTable {
 public:
  /// Who is to move now, on every device's reckoning.
  int Mover() {
    for (int round = 0; round < 600; ++round) {
      const auto turns = online.Turns();
      for (int i = 0; i < online.Count(); ++i) {
        if (turns[i]["mine"].AsBool()) return i;
      }
      online[0].Step(0.1);
    }
    throw TimeoutError("Nobody's turn came");
  }

  /// Once the idle player's turn has come, lets it run out; gives the seconds that it took.
  double LetTimeRunOut(int idle) {
    while (Mover() != idle) online[0].Step(0.1);
    const int held = online[idle].Do("turn")["held"].AsInt();
    for (double waited = 0; waited < 40; waited += 0.5) {
      online[0].Step(0.5);
      if (online[idle].Do("turn")["held"].AsInt() == held) continue;
      online[0].Step(1);  // for the move to reach the other device too
      const auto turns = online.Turns();
      EXPECT_EQ(turns[idle]["held"].AsInt(), held - 1) << "one move for the idle seat";
      EXPECT_EQ(turns[0]["deal"], turns[1]["deal"]);
      return waited;
    }
    throw TimeoutError("The turn never ran out");
  }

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

}  // namespace
}  // namespace tresk

#include <gmock/gmock.h>

#include "support/journey/online_table.h"

namespace tresk {
namespace {

using testing::HasSubstr;

/// After an online match: the time to ask for a rematch, and what ends it.
class OnlineEnd : public OnlineTable {
 protected:
  void SetUp() override {
    StartAt("Table_1");
    SitDown();
    PlayItOut();
  }

  /// The seconds that the rematch button counts; none while it shows no count.
  static Optional<int> RematchSeconds(Player& player) {
    const std::string text = player.Text("Choices/Rematch");
    const auto open = text.find('(');
    if (open == std::string::npos) return {};
    return std::stoi(text.substr(open + 1));
  }

  Player& anna = online[0];
  Player& bruno = online[1];
};

TEST_F(OnlineEnd, WhenNobodyAsksInTimeTheButtonGoesAndTheMatchGoesOnByItself) {
  anna.Step(1.5);
  const auto left = RematchSeconds(anna);
  ASSERT_TRUE(left && *left > 5) << anna.Text("Choices/Rematch");
  // Each player's end of match starts a count of its own, a little apart from the others: the
  // screen follows the first, which is the one that decides.
  const auto matchId = anna.Do("match-id")["matchId"].AsString();
  anna.Do("send-state " + matchId + R"( 28 ["",30])");
  anna.Step(2.2);
  for (Player* player : online.All()) {
    const auto now = RematchSeconds(*player);
    ASSERT_TRUE(now);
    EXPECT_LE(*now, *left - 2);
  }

  anna.Step(*left - 3);
  while (anna.Sees("Choices/Rematch")) anna.Step(0.1);
  // Unless the next match is on its way already, the sheet waits for it, with a way out.
  if (anna.Sees("Choices")) {
    EXPECT_TRUE(anna.Sees("Choices/CancelRematch"));
    EXPECT_FALSE(anna.Sees("Choices/Leave"));
  }
  // Nobody asked, so both look for a match again, as they did at first, and meet.
  for (int round = 0; round < 300; ++round) {
    const auto turns = online.Turns();
    if (turns.All([](const Json& t) { return t["atTable"].AsBool() && !t["over"].AsBool(); })) {
      return;
    }
    anna.Step(0.2);
  }
  FAIL() << "They never sat down again";
}

TEST_F(OnlineEnd, ARivalWhoLeavesTakesTheRematchAway) {
  ASSERT_TRUE(anna.Sees("Choices/Rematch"));
  bruno.Tap("Choices/Leave");
  bruno.WaitFor("ChooseTablePanel");
  EXPECT_THAT(anna.Text("Toast"), HasSubstr("DECLINED THE REMATCH"));
  EXPECT_FALSE(anna.Sees("Choices/Rematch"));
  anna.Tap("Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
}

TEST_F(OnlineEnd, ARivalWhoLeavesEndsTheWaitOfOneWhoAsked) {
  anna.Tap("Choices/Rematch");
  ASSERT_TRUE(anna.Sees("Choices/CancelRematch"));
  bruno.Tap("Choices/Leave");
  bruno.WaitFor("ChooseTablePanel");
  EXPECT_THAT(anna.Text("Toast"), HasSubstr("DECLINED THE REMATCH"));
  anna.WaitFor("ChooseTablePanel");
  anna.Step(25);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

TEST_F(OnlineEnd, ACancelledRematchLeavesAndNoTableOpensLater) {
  anna.Tap("Choices/Rematch");
  anna.Tap("Choices/CancelRematch");
  anna.WaitFor("ChooseTablePanel");
  bruno.Step(30);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  EXPECT_TRUE(anna.Sees("ChooseTablePanel"));
}

}  // namespace
}  // namespace tresk

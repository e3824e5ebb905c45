#include "platform/base/files.h"
#include "support/journey/online_table.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

class OnlineMatch : public OnlineTable {
 protected:
  /// Plays hand after hand, each to its sheet, until one decides the match.
  void PlayUntilAHandDecidesTheMatch() {
    for (int hand = 0;; ++hand) {
      ASSERT_LT(hand, 20) << "no hand decided the match";
      if (online.PlayHandUntilTheSheetOf(1)["finished"].AsBool()) break;
      for (Player* player : online.All()) player->Tap("Choices/Continue");
      WaitForTheDeal();
    }
  }
};

TEST_F(OnlineMatch, TwoWhoTapOneTablePlayEachOtherAndTakeARematch) {
  StartAt("Table_1");
  SitDown();
  PlayItOut();
  Rematch();
  PlayItOut();
  LeaveAndCountCoins();
}

TEST_F(OnlineMatch, TheListingWayMeetsThemToo) {
  online.server.WriteConfig("matches.json", R"({"type": "matches", "tags": ["startup"],
      "content": {"multiToOfflineRoomEnabled": true, "matchmakingListingVersion": true}})");
  StartAt("Table_1");
  SitDown();
  PlayItOut();
  LeaveAndCountCoins();
}

TEST_F(OnlineMatch, FourSeatsTakeTwoPeopleAndTwoBots) {
  StartAt("TableS_1", R"({"points": 1, "players": 4, "treskone": true})");
  SitDown();
  PlayItOut();
  LeaveAndCountCoins();
}

class ThreeAtFourSeats : public OnlineTable {
 public:
  ThreeAtFourSeats() : OnlineTable(3) {}
};

// Three who tap one four-seat table within a second or two sit at it together, and a bot takes the
// fourth seat.
TEST_F(ThreeAtFourSeats, MeetAtOneTableWithABot) {
  StartAt("TableS_1", R"({"points": 1, "players": 4, "treskone": true})");
  SitDown(0.3);
  PlayItOut();
  LeaveAndCountCoins();
}

class FourAtFourSeats : public OnlineTable, public testing::WithParamInterface<bool> {
 public:
  FourAtFourSeats() : OnlineTable(4) {}
};

// Four who tap one four-seat table within two seconds all sit at it, each at a seat of their own,
// and no bot takes one: by the server's tickets, and by its listed matches.
TEST_P(FourAtFourSeats, MeetAtOneTableWithNoBot) {
  if (GetParam()) {
    online.server.WriteConfig("matches.json", R"({"type": "matches", "tags": ["startup"],
        "content": {"multiToOfflineRoomEnabled": true, "matchmakingListingVersion": true}})");
  }
  StartAt("TableS_1", R"({"points": 1, "players": 4, "treskone": true})");
  SitDown(0.6);
  const Json match = online[0].Do("match-id")["matchId"];
  ASSERT_FALSE(match.IsNull());
  for (Player* player : online.All()) EXPECT_EQ(player->Do("match-id")["matchId"], match);
  PlayItOut();
  LeaveAndCountCoins();
}

INSTANTIATE_TEST_SUITE_P(Ways, FourAtFourSeats, testing::Values(false, true),
                         [](const auto& way) { return way.param ? "Listed" : "Tickets"; });

// One of four who left three matches in a row, as many lost, is given bots for the next by the
// bot matchmaking of a player's first matches: he plays them at a table of his own, while the three
// others who tap the four-seat table with him meet there with a bot.
TEST(FourAtFourSeatsOneDueForBots, PlaysBotsWhileTheOthersMeet) {
  Online online(4, {.quickBots = true});
  online.SetTable("Table_1", R"({"points": 31})");
  online.SetTable("TableS_1", R"({"points": 1, "players": 4, "treskone": true})");
  online.StartAtHome();
  Player& dario = online[3];
  for (int left = 0; left < 3; ++left) {
    dario.Do("choose Table_1");
    dario.WaitFor("GameTablePanel");
    dario.Tap("Strip/Menu");
    dario.Tap("Main/Buttons/Leave");
    dario.Tap("ConfirmLeave");
    dario.WaitFor("ChooseTablePanel");
    dario.Step(1);
  }
  for (Player* player : online.All()) player->Do("centre TableS_1");
  for (Player* player : online.All()) {
    if (player != &online[0]) online[0].Step(0.6);
    player->Tap("TableS_1/PlayNow");
  }
  for (int round = 0; round < 300; ++round) {
    if (online.Turns().All([](const Json& turn) { return turn["atTable"].AsBool(); })) break;
    online[0].Step(0.2);
  }
  const Json match = online[0].Do("match-id")["matchId"];
  ASSERT_FALSE(match.IsNull());
  for (int met = 1; met < 3; ++met) EXPECT_EQ(online[met].Do("match-id")["matchId"], match);
  EXPECT_TRUE(dario.Do("match-id")["matchId"].IsNull()) << "no online match: bots";
  EXPECT_TRUE(dario.Sees("GameTablePanel"));
}

// Leaving waits for the server to let the player go; the screen shows that it is under way.
TEST_F(OnlineMatch, LeavingFromTheMenuShowsAtOnceThatItIsUnderWay) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  anna.Tap("Strip/Menu");
  anna.Tap("Main/Buttons/Leave");
  anna.Tap("ConfirmLeave");
  for (int frame = 0; !anna.Sees("ChooseTablePanel"); ++frame) {
    ASSERT_LT(frame, 60) << "still at the table";
    ASSERT_TRUE(anna.Sees("LoadingScreenDark/Spinner"))
        << "nothing shows the leave after " << frame << " frames";
    anna.Step(0.05);
  }
}

// The menu's Leave goes through its ad, which Anna closes early while Bruno plays on: the table
// being left catches up with nothing, and the tables tell nothing of it.
TEST_F(OnlineMatch, ATableLeftThroughItsAdTellsNothingAfterTheLeave) {
  Player& anna = online[0];
  Player& bruno = online[1];
  CreateDirectories(anna.ProfileFolder());
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"ads.seconds", "20"}}).ToString());
  AdsInTheFirstMatch(online.server);
  StartAt("Table_1");
  SitDown();
  anna.Tap("Strip/Menu");
  anna.Tap("Main/Buttons/Leave");
  anna.Tap("ConfirmLeave");
  anna.WaitFor("AdScreen");
  int moves = 0;
  for (int round = 0; round < 40 && moves < 2; ++round) {
    if (bruno.Do("turn")["mine"].BoolOr(false)) {
      bruno.Do("move");
      ++moves;
    }
    anna.Step(0.25);
  }
  ASSERT_GT(moves, 0) << "Bruno played nothing under her ad";
  anna.Tap("AdScreen/AdClose");
  std::string told;
  for (int frame = 0; frame < 60 && !anna.Sees("ChooseTablePanel"); ++frame) {
    if (anna.Sees("Toast/Plate/Message")) told += anna.Text("Toast/Plate/Message") + " ";
    anna.Step(0.05);
  }
  ASSERT_TRUE(anna.Sees("ChooseTablePanel"));
  told += anna.ToastsWithin(3);
  EXPECT_EQ(told, "") << "told after the leave";
}

// The last player to go on does so while the other's menu still comes in over the sheet: the next
// hand waits for the menu, where the navigator would refuse it and leave the sheet up, and deals.
TEST_F(OnlineMatch, TheNextHandThatComesWhileAMenuOpensIsDealtOnceTheMenuIsIn) {
  StartAt("Table_1", R"({"points": 31})");
  SitDown();
  Player& anna = online[0];
  Player& bruno = online[1];
  ASSERT_FALSE(online.PlayHand()[0]["finished"].AsBool());
  anna.Tap("Choices/Continue");
  anna.Do("tap-now Strip/Menu");
  bruno.Tap("Choices/Continue");
  const auto dealt = [&] {
    return online.Turns().All(
        [](const Json& turn) { return turn["atTable"].AsBool() && !turn["over"].AsBool(); });
  };
  for (int round = 0; round < 50 && !dealt(); ++round) anna.Step(0.2);
  EXPECT_TRUE(dealt()) << anna.Do("screen")["panels"].ToString();
}

// The balances come in over the table as the stakes fly: they only count there, as the store
// would leave the hand behind, and a table built again for it would deal another on that device.
TEST_F(OnlineMatch, TheBalancesOverTheTableKeepThePlayerAtTheHand) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  const std::string coins = "PlayerBar/Balances/Place/Content/Coins";
  for (int frame = 0; !anna.Sees(coins); ++frame) {
    ASSERT_LT(frame, 100) << "the balances never came in";
    anna.Step(0.05);
  }
  EXPECT_FALSE(anna.CanTap(coins));
  EXPECT_FALSE(anna.Sees(coins + "/Plus"));
  PlayItOut();
  // Back where the balances belong, they lead to the store again.
  LeaveAndCountCoins();
  EXPECT_TRUE(anna.CanTap(coins));
  EXPECT_TRUE(anna.Sees(coins + "/Plus"));
}

// A notification tapped at the table opens its screen mid-hand; back there, the table is built
// again: it deals the same hand and plays again the moves made before and meanwhile, so that both
// devices play the hand out alike.
TEST_F(OnlineMatch, ATableBuiltAgainMidHandDealsItAlikeAndPlaysItsMovesAgain) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  Player& bruno = online[1];
  const auto playOneMove = [&] {
    for (int round = 0; round < 300; ++round) {
      for (Player* player : online.All()) {
        const Json turn = player->Do("turn");
        if (!turn["atTable"].AsBool() || !turn["mine"].AsBool()) continue;
        player->Do("move");
        anna.Step(1);
        return;
      }
      anna.Step(0.1);
    }
    FAIL() << "nobody's turn came";
  };
  playOneMove();
  playOneMove();
  TapANotificationToTheStore(anna);
  if (bruno.Do("turn")["mine"].AsBool()) bruno.Do("move");
  anna.Step(1);
  anna.Back();
  anna.WaitFor("GameTablePanel");
  const auto alike = [&] {
    const auto turns = online.Turns();
    return turns[0]["atTable"].AsBool() && turns[0]["deal"] == turns[1]["deal"];
  };
  for (int round = 0; round < 100 && !alike(); ++round) anna.Step(0.1);
  EXPECT_TRUE(alike()) << online.Turns()[0].ToString() << " and " << online.Turns()[1].ToString();
  int starts = 0;
  const Json calls = anna.Do("sdk-calls analytics");
  for (const Json& call : calls["calls"].Items()) {
    starts += call.AsString().starts_with("GameStarted");
  }
  EXPECT_EQ(starts, 1) << "the match starts once";
  PlayItOut();
}

// Built again on the sheet of a finished match, the table plays the relay's moves of its last hand
// again at once and shows that sheet again, with no further hand dealt and the match settled once;
// its Rematch still meets the other player.
TEST_F(OnlineMatch, ATableBuiltAgainOnAFinishedMatchsSheetShowsItAgainAndItsRematchPlays) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  PlayItOut();
  anna.Step(1.5);
  const Json before = anna.Do("turn");
  BuildTheTableAgain(anna);
  anna.Step(1.5);
  anna.WaitFor("Choices/Rematch");
  const Json after = anna.Do("turn");
  EXPECT_TRUE(after["over"].AsBool()) << after.ToString();
  EXPECT_EQ(after["zones"], before["zones"]);
  EXPECT_EQ(after["score"], before["score"]);
  int ends = 0;
  const Json calls = anna.Do("sdk-calls analytics");
  for (const Json& call : calls["calls"].Items()) ends += call.AsString().starts_with("GameEnded ");
  EXPECT_EQ(ends, 1) << "the match is settled once";
  Rematch();
  PlayItOut();
  LeaveAndCountCoins();
}

// Built again while the server's answer to the match's end is awaited, the table asks again and
// shows the sheet once an answer comes, whether the server had done the call ("late") or not yet
// ("stall"), and whether the answer lands at the table or while a screen is over it: the match is
// settled once, its Rematch still meets the other player, and each is paid once.
TEST_F(OnlineMatch, ATableBuiltAgainWhileItsEndIsAwaitedSettlesItOnceAndItsRematchPlays) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  anna.Expect("RpcAsync(EndMatch)");
  anna.Expect("Request timeout");
  const auto playOutWithItsEndHeld = [&](const std::string& fault, bool answeredAway) {
    SCOPED_TRACE(fault);
    anna.Do(fault + " EndMatch always");
    // A drawn hand goes on to another, as the other's sheet tells: the last one ends with no sheet
    // on this device while its answer is held. Each hand has its own time, however many are drawn.
    ASSERT_NO_FATAL_FAILURE(PlayUntilAHandDecidesTheMatch());
    anna.Step(1);
    ASSERT_TRUE(anna.Do("turn")["over"].AsBool());
    ASSERT_FALSE(anna.Sees("Choices/Rematch")) << "the answer is held";
    HealTheHeldEnd(anna, answeredAway, 1, "Choices/Rematch");
    EXPECT_TRUE(anna.Do("turn")["over"].AsBool());
    PlayItOut();
  };
  playOutWithItsEndHeld("late", false);
  Rematch();
  playOutWithItsEndHeld("stall", true);
  int ends = 0;
  const Json calls = anna.Do("sdk-calls analytics");
  for (const Json& call : calls["calls"].Items()) ends += call.AsString().starts_with("GameEnded ");
  EXPECT_EQ(ends, 2) << "each match is settled once";
  LeaveAndCountCoins();
}

// Her device could not tell the server of the end of a match that the relay saw to its end, and
// the game closed: at the next start the end it kept is told, and home offers no stake back, then
// or at the start after.
TEST_F(OnlineMatch, AMatchTheRelaySawEndWhoseEndFailedIsSettledByItsKeptEndAtTheNextStart) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  anna.Expect("RpcAsync(EndMatch)");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail /v1/rpc/EndMatch always");
  ASSERT_NO_FATAL_FAILURE(PlayUntilAHandDecidesTheMatch());
  anna.Step(3);
  const int unsettled = online.ServerCoins()[0];
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("RefundTablePopup")) << "its end settled it";
  const int coins = online.ServerCoins()[0];
  EXPECT_GE(coins, unsettled);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("RefundTablePopup")) << "offered again";
  EXPECT_EQ(online.ServerCoins()[0], coins) << "settled once";
}

// Built again on a hand's sheet in a match that goes on, the table shows that sheet again from the
// relay's moves, and its Continue deals the next hand alike on both devices.
TEST_F(OnlineMatch, ATableBuiltAgainOnAHandsSheetShowsItAgainAndGoesOnWithTheOthers) {
  StartAt("Table_1", R"({"points": 31})");
  SitDown();
  Player& anna = online[0];
  ASSERT_FALSE(online.PlayHand()[0]["finished"].AsBool());
  anna.Step(1.5);
  const Json before = anna.Do("turn");
  BuildTheTableAgain(anna);
  anna.Step(1.5);
  anna.WaitFor("Choices/Continue");
  EXPECT_EQ(anna.Do("turn")["score"], before["score"]);
  for (Player* player : online.All()) player->Tap("Choices/Continue");
  const auto alike = [&] {
    const auto turns = online.Turns();
    return turns.All([](const Json& turn) {
      return turn["atTable"].AsBool() && !turn["over"].AsBool();
    }) && turns[0]["deal"] == turns[1]["deal"];
  };
  for (int round = 0; round < 100 && !alike(); ++round) anna.Step(0.1);
  ASSERT_TRUE(alike()) << online.Turns()[0].ToString() << " and " << online.Turns()[1].ToString();
  PlayItOut();
  LeaveAndCountCoins();
}

}  // namespace
}  // namespace tresk

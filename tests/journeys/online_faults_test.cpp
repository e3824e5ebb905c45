#include <random>

#include "support/journey/online_table.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

class OnlineFaults : public OnlineTable {
 protected:
  /// The game started again in place, back online: its new start stands at home, at no table.
  static void StartAgainInPlaceOnlineAndSeeHome(Player& player) {
    player.Do("reset");
    player.Do("online");
    player.Do("home");
    player.Step(3);
    EXPECT_TRUE(player.CanTap("New Home/TeamButton"));
    EXPECT_FALSE(player.Sees("GameTablePanel"));
  }
  /// The first, at Table_1 with the driver's `fault` set (the network's errors expected), taps its
  /// Play; she.
  Player& PlayAtTable1Under(const std::string& fault) {
    StartAt("Table_1");
    Player& anna = online[0];
    for (const char* text : {"onnect", "while calling Api"}) anna.Expect(text);
    anna.Do(fault);
    anna.Do("centre Table_1");
    anna.Tap("Table_1/PlayNow");
    return anna;
  }
  /// The first taps Table_1's Play with the network away; she, her search begun.
  Player& SearchOffline() {
    Player& anna = PlayAtTable1Under("offline");
    anna.WaitFor("JoinRoomSpinner");
    return anna;
  }
};

TEST_F(OnlineFaults, AKilledOpponentIsReplacedByABot) {
  StartAt("Table_1");
  SitDown();
  online[1].Kill();
  // The bot plays the killed player's seat to the end of the match: a drawn hand needs another.
  const Json hand = PlayTheMatchOut(online[0], 5);
  EXPECT_TRUE(hand["finished"].AsBool()) << hand.ToString();
  EXPECT_TRUE(online[0].Sees("EndGameSheet"));
}

TEST_F(OnlineFaults, AMigratedMatchGoesOn) {
  online.server.WriteConfig("multiplayer_server.json",
                            R"({"type": "multiplayerServer", "content": {"migrateAtMove": 3}})");
  StartAt("Table_1");
  SitDown();
  PlayItOut();
  LeaveAndCountCoins();
}

// While the one is cut off, the other's device moves for them when their time is up.
TEST_F(OnlineFaults, ASocketCutForThreeMovesCatchesUp) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  Player& bruno = online[1];
  bruno.Expect("onnect");
  bruno.Do("offline");
  for (int moves = 0; moves < 3;) {
    const Json before = anna.Do("turn");
    if (!before.Contains("mine")) {
      // Between two hands the table is rebuilt, and for a moment there is no turn to tell.
      anna.Step(1);
      continue;
    }
    if (before["mine"].AsBool()) {
      anna.Do("move");
    } else {
      anna.Step(1);
    }
    if (anna.Do("turn")["deal"] != before["deal"] || anna.Do("turn")["held"] != before["held"]) {
      ++moves;
    }
  }
  bruno.Do("online");
  anna.Step(5);
  const auto turns = online.Turns();
  EXPECT_EQ(turns[0]["deal"], turns[1]["deal"]);
  PlayItOut();
}

// Both are told at once that the server is away; when it is back without the match, the match
// ends with a word on both, nobody is left at a table that cannot go on, and home offers the
// stake back.
TEST_F(OnlineFaults, AServerThatGoesAwayIsToldAndAMatchItLostEndsCleanly) {
  StartAt("Table_1");
  const auto before = online.ServerCoins();
  SitDown();
  for (Player* player : online.All()) {
    player->Expect("onnect");
    // The server that comes back has no match to rejoin.
    for (const char* text : {"Match not found", "JoinMatchAsync", "Cannot rejoin match"}) {
      player->Expect(text);
    }
  }
  online.server.Kill();
  for (Player* player : online.All()) {
    player->Step(2);
    EXPECT_TRUE(player->Sees("LostConnection"));
  }
  online.server.Start();
  for (Player* player : online.All()) {
    player->WaitFor("Toast/Plate/Message");
    EXPECT_EQ(player->Text("Toast/Plate/Message"), "The match could not go on without the server.");
    player->WaitFor("ChooseTablePanel");
    EXPECT_FALSE(player->Sees("GameTablePanel"));
  }
  EXPECT_NE(online.ServerCoins(), before) << "the stake was paid";
  for (Player* player : online.All()) {
    player->Tap("Back");
    player->Tap("RefundTablePopup/Refund");
    player->WaitUntilGone("RefundTablePopup");
  }
  online[0].Step(1);
  EXPECT_EQ(online.ServerCoins(), before);
}

// Cut off mid-match, and the way back fails too: the rejoin and the search for the match moved
// elsewhere are both refused. The match is lost to Anna, who is told so, is brought out of the
// table and is offered her stake back, and Bruno's table goes on.
TEST_F(OnlineFaults, ACutWhoseWayBackFailsTellsThatTheMatchIsLostAndLeavesTheTable) {
  StartAt("Table_1");
  SitDown();
  Player& anna = online[0];
  for (const char* text : {"onnect", "cut", "JoinMatchAsync", "ListMatchesAsync",
                           "[MULTIPLAYER] Cannot rejoin match"}) {
    anna.Expect(text);
  }
  anna.Do("fail JoinMatch 1");
  anna.Do("fail ListMatches 1");
  anna.Do("cut");
  anna.WaitFor("Toast/Plate/Message");
  EXPECT_EQ(anna.Text("Toast/Plate/Message"), "The match could not go on without the server.");
  anna.WaitFor("ChooseTablePanel");
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  Player& bruno = online[1];
  bruno.Step(3);
  EXPECT_TRUE(bruno.Sees("GameTablePanel"));
  // On the way home the stake of the match that could not go on is offered back.
  anna.Tap("Back");
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup");
  anna.WaitFor("New Home");
}

// The match found comes just as the socket drops, and it cannot connect again: the join, which
// waits for the socket, ends at the search's time limit as when nobody is found (here with the
// table's bots), and the socket that comes back later changes nothing.
TEST_F(OnlineFaults, AMatchFoundAsTheSocketDropsIsWaitedForNoLongerThanTheSearchsTimeLimit) {
  online.server.WriteConfig("matches.json", R"({"type": "matches", "tags": ["startup"],
      "content": {"multiToOfflineRoomEnabled": true, "matchmakingListingVersion": true}})");
  Player& anna = PlayAtTable1Under("late SearchMatchToJoin");
  anna.Step(1);
  DropTheSocketAsTheAnswerComes(anna, "SearchMatchToJoin",
                                [&] { return anna.Sees("JoinRoomSpinner"); });
  anna.WaitFor("GameTablePanel");
  EXPECT_TRUE(SitsAtATableOnceTheSocketIsBack(anna)) << "the bots' table";
}

// A search that waits for the socket while the network is away, and a restart in place (the
// connection notice's Reconnect) that ends it: the restart disposes that socket, which is the end
// of the search's run and no error, and the game starts again at home with nobody searching.
TEST_F(OnlineFaults, ASearchThatARestartInPlaceEndsLeavesTheNewStartAtHome) {
  StartAt("Table_1");
  Player& anna = online[0];
  anna.Expect("onnect");
  anna.Do("offline");
  anna.Do("centre Table_1");
  anna.Tap("Table_1/PlayNow");
  anna.Step(2);
  StartAgainInPlaceOnlineAndSeeHome(anna);
}

// A search called off while the network is away leaves the withdrawal of its ticket waiting for the
// socket; a restart in place then disposes that socket, which ends the withdrawal with its run and
// no error, and the game starts again at home.
TEST_F(OnlineFaults, ASearchCalledOffOfflineAndThenARestartInPlaceLeaveNoError) {
  StartAt("Table_1");
  Player& anna = online[0];
  for (const char* text : {"onnect", "while calling Api"}) anna.Expect(text);
  anna.Do("centre Table_1");
  anna.Tap("Table_1/PlayNow");
  anna.Step(1);
  anna.Do("offline");
  anna.Do("cut");
  anna.Tap("JoinRoomSpinner/Cancel");
  anna.WaitUntilGone("JoinRoomSpinner");
  anna.Step(3);
  StartAgainInPlaceOnlineAndSeeHome(anna);
}

// A search started while the network is away waits for it no longer than for a match: at the
// time limit it ends, as when nobody is found, and the start against bots, which cannot be paid
// offline, is told and leaves the player at home.
TEST_F(OnlineFaults, ASearchStartedOfflineEndsAtItsTimeLimit) {
  Player& anna = SearchOffline();
  for (int second = 0; second < 20 && anna.Sees("JoinRoomSpinner"); ++second) anna.Step(1);
  EXPECT_FALSE(anna.Sees("JoinRoomSpinner")) << "the search is over";
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Toast"));
  EXPECT_TRUE(anna.CanTap("New Home/TeamButton"));
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

// The time that a search waited for the network counts against its limit: back before that limit,
// the network does not give it another one whole.
TEST_F(OnlineFaults, ASearchWhoseNetworkComesBackEndsAtItsOneTimeLimit) {
  Player& anna = SearchOffline();
  anna.Step(3);
  anna.Do("online");
  double searched = 3;
  for (; searched < 20 && anna.Sees("JoinRoomSpinner"); searched += 0.5) anna.Step(0.5);
  // The table's limit is 5 s; the bots' table then takes a moment to come.
  EXPECT_LE(searched, 7) << "the search is over at its limit";
}

// What a faulty peer or a stranger sends reaches nobody's table.
TEST_F(OnlineFaults, AnOutOfTurnDuplicateOrGarbageMoveChangesNothingAndAStrangersIsDropped) {
  StartAt("Table_1");
  Player carla({.server = online.server.Address(), .with = &online[0]});
  carla.StartAtHome();
  SitDown();
  online.PlayMoves(2);
  online[0].Step(3);
  const auto before = online.Turns();
  ASSERT_EQ(before[0]["deal"], before[1]["deal"]);
  const auto matchId = online[1].Do("match-id")["matchId"].AsString();
  const auto send = [&](Player& player, const std::string& state) {
    player.Do("send-state " + matchId + " 8 " + state);
  };
  send(online[1], R"(["",1,"a card","AAAA","not-the-first"])");
  send(online[1], R"(["",2,"a card","////","not-the-first"])");
  send(online[1], "not even JSON");
  // At the next id: taken for the real move, it would stall the match.
  send(online[1], R"(["",3,"a card","not Base64","garbage"])");
  send(carla, R"(["",3,"a card","AAAA","from-a-stranger"])");
  for (Player* player : online.All()) player->Expect("received NotYourTurn");
  const int waiting = online.Turns()[0]["mine"].AsBool() ? 1 : 0;
  online[waiting].Do("move-out-of-turn");
  online[0].Step(2);
  carla.Kill();  // her move has had its time to reach the table

  const auto after = online.Turns();
  for (int i = 0; i < online.Count(); ++i) {
    EXPECT_EQ(after[i]["deal"], before[i]["deal"]) << i;
    EXPECT_EQ(after[i]["held"], before[i]["held"]) << i;
  }
  PlayItOut();
}

// Cut off on a hand's sheet, Anna asks for the next hand, which cannot come to her, or her count
// asks for it at its end: the sheet gives her its Leave back, which forfeits the match once, and
// Bruno plays it out against the bot that takes her seat, paid by its outcome.
TEST_F(OnlineFaults, ANextHandAskedForOfflineGivesTheSheetsLeaveBackAndEachIsPaidOnce) {
  struct Case {
    const char* fault;
    bool taps;
  };
  for (const auto [fault, taps] :
       {Case{"offline", true}, Case{"cut", true}, Case{"offline", false}}) {
    SCOPED_TRACE(testing::Message()
                 << fault << (taps ? ", Continue tapped" : ", the count runs out"));
    StartAt("Table_1", R"({"points": 11})");
    const List<int> before = online.ServerCoins();
    SitDown();
    Player& anna = online[0];
    Player& bruno = online[1];
    for (const char* text : {"onnect", "Continue not sent", "cut", "JoinMatchAsync",
                             "ListMatchesAsync", "Cannot rejoin match"}) {
      anna.Expect(text);
    }
    ASSERT_FALSE(online.PlayHand()[0]["finished"].AsBool());
    if (std::string(fault) == "cut") {
      anna.Do("fail JoinMatch 1");
      anna.Do("fail ListMatches 1");
    }
    anna.Do(fault);
    if (taps) {
      anna.Tap("Choices/Continue");
    } else {
      // The server's count no longer comes: the sheet's goes on to its end, which asks.
      const std::string first = anna.Text("Choices/Continue/Label");
      anna.Step(3);
      EXPECT_NE(anna.Text("Choices/Continue/Label"), first);
      for (int tries = 0; tries < 50 && anna.CanTap("Choices/Continue"); ++tries) anna.Step(0.5);
      ASSERT_FALSE(anna.CanTap("Choices/Continue")) << anna.Text("Choices/Continue/Label");
    }
    double waited = 0;
    // Within the others' countdown, 20 s, and the time that their answers have after it.
    for (; waited < 30 && !anna.CanTap("Choices/Leave"); waited += 0.5) anna.Step(0.5);
    ASSERT_TRUE(anna.CanTap("Choices/Leave")) << "after " << waited << " s";
    anna.Tap("Choices/Leave");
    anna.WaitFor("ChooseTablePanel");
    anna.Do("online");

    const Json hand = PlayTheMatchOut(bruno, 12);
    ASSERT_TRUE(hand["finished"].AsBool()) << hand.ToString();
    bruno.Tap("Choices/Leave");
    bruno.WaitFor("ChooseTablePanel");
    const int ours = hand["Ours"]["MatchScore"].AsInt(),
              theirs = hand["Theirs"]["MatchScore"].AsInt();
    const int paid = hand["won"].AsBool() ? 100 : ours == theirs ? 0 : -100;
    anna.Step(2);
    EXPECT_EQ(online.ServerCoins(), (List<int>{before[0] - 100, before[1] + paid}));
    // Two wins open a new table, which celebrates itself over the chooser.
    for (Player* player : online.All()) HomeFromTheChooser(*player);
  }
}

// Cut off once the match is over, Anna asks for a rematch that cannot reach the match: the wait
// ends, told so, at the tables: at once when the rejoin has failed, at the rematch's time while
// the socket stays down (a rejoin could still send it).
TEST_F(OnlineFaults, ARematchAskedOfflineAfterTheMatchEndsItsWaitAtTheTables) {
  for (const auto [fault, within] : {std::pair{"cut", 5}, {"offline", 35}}) {
    SCOPED_TRACE(fault);
    StartAt("Table_1", R"({"points": 11})");
    SitDown();
    Player& anna = online[0];
    for (const char* text : {"onnect", "cut", "JoinMatchAsync", "ListMatchesAsync",
                             "Cannot rejoin match", "not connected"}) {
      anna.Expect(text);
    }
    for (auto scores = online.PlayHand(); !scores[0]["finished"].AsBool();) {
      for (Player* player : online.All()) player->Tap("Choices/Continue");
      scores = online.PlayHand();
    }
    if (std::string(fault) == "cut") {
      anna.Do("fail JoinMatch 1");
      anna.Do("fail ListMatches 1");
    }
    anna.Do(fault);
    anna.Step(3);
    anna.Tap("Choices/Rematch");
    double waited = 0;
    bool told = false;
    for (; waited < 60 && !anna.Sees("ChooseTablePanel"); waited += 0.5) {
      anna.Step(0.5);
      told |= anna.Sees("Toast");
    }
    EXPECT_TRUE(anna.Sees("ChooseTablePanel"));
    EXPECT_LT(waited, within);
    EXPECT_TRUE(told) << "the toast of a rematch that will not come";
    anna.Do("online");
    for (Player* player : online.All()) {
      if (player->CanTap("Choices/Leave")) player->Tap("Choices/Leave");
      player->WaitFor("ChooseTablePanel");
      HomeFromTheChooser(*player);
    }
  }
}

}  // namespace
}  // namespace tresk

namespace tresk {
namespace {

// Killed at any moment of the match, Bruno leaves his seat to the bot: Anna plays it out against
// the bot on her own device, and the server pays her by the outcome. She stays for the next match,
// against a Bruno who comes new to it each time.
TEST(OnlineKills, TheSurvivorOfAKilledOpponentPlaysOnAgainstTheBotAndIsPaid) {
  Online online(2);
  online.SetTable("Table_1", R"({"points": 1})");
  online.StartAtHome();
  Player& anna = online[0];
  std::mt19937 random(5);
  for (const int moves : {0, 2, 3, 5, 8, 11}) {
    const double late = std::uniform_real_distribution(0.0, 1.5)(random);
    const bool asHePlays = random() % 2 == 0;
    SCOPED_TRACE(testing::Message() << "killed after " << moves << " moves and " << late
                                    << " s, as he plays: " << asHePlays);
    if (!online[1].IsPlaying()) {
      // Killed in the last round, Bruno comes back new, while a table that Anna's wins have
      // opened celebrates itself over her chooser.
      online.Renew(1);
      anna.Step(1);
      CloseTheTablesUnlocked(anna);
    }
    const List<int> before = online.ServerCoins();
    for (Player* player : online.All()) player->Do("choose Table_1");
    for (int round = 0; round < 300 && !online.Turns().All([](const Json& turn) {
           return turn["atTable"].AsBool() && !turn["over"].AsBool();
         });
         ++round) {
      anna.Step(0.2);
    }
    online.PlayMoves(moves);
    if (asHePlays && online[1].Do("turn")["mine"].AsBool()) online[1].Do("move");
    anna.Step(late);
    online[1].Kill();
    const Json hand = PlayTheMatchOut(anna, 5);
    ASSERT_TRUE(hand["finished"].AsBool()) << hand.ToString();
    anna.Tap("Choices/Leave");
    anna.WaitFor("ChooseTablePanel");
    const int paid = hand["won"].AsBool() ? 100 : -100;
    EXPECT_EQ(online.ServerCoins()[0], before[0] + paid) << hand.ToString();
  }
}

}  // namespace
}  // namespace tresk

#include <gmock/gmock.h>

#include <random>
#include <string_view>

#include "journeys/kills.h"
#include "journeys/rough_play.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/journey/online_table.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

using testing::HasSubstr;
using testing::Not;

/// Of two who ask for a rematch, the one who makes the new match: the one whose id comes first.
Player& LeaderOf(Player& anna, Player& bruno) {
  return UserId(anna) < UserId(bruno) ? anna : bruno;
}

/// The seconds that a choice of the sheet counts; none while it shows no count.
Optional<int> SecondsCounted(Player& player, const std::string& choice) {
  const std::string text = player.Text(choice);
  const auto open = text.find('(');
  if (open == std::string::npos) return {};
  return std::stoi(text.substr(open + 1));
}

/// The answer of the rematch's join, held late for `player`, is let through as her socket drops
/// for good: she is back at the tables within the table's search limit, told of a connection error
/// rather than of a declined rematch, and sits at no table once the network is back.
void JoinsTheRematchAsTheSocketDropsAndIsBackAtTheTables(Player& player) {
  std::string told = DropTheSocketAsTheAnswerComes(
      player, "JoinMatch", [&] { return !player.Sees("ChooseTablePanel"); });
  told += player.ToastsWithin(2);
  EXPECT_THAT(told, HasSubstr("CONNECTION ERROR")) << "its own connection failed, nobody refused";
  EXPECT_THAT(told, Not(HasSubstr("DECLINED")));
  EXPECT_FALSE(SitsAtATableOnceTheSocketIsBack(player));
}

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
    return SecondsCounted(player, "Choices/Rematch");
  }

  /// Both ask for a rematch with the answer of `call` held late for `player`, who may log the
  /// errors of a socket that drops, and a second passes.
  void BothAskForARematchWithTheAnswerHeldFor(Player& player, const std::string& call) {
    for (const char* text : {"onnect", "while calling Api", "MatchNotFoundException"}) {
      player.Expect(text);
    }
    player.Do("late " + call);
    anna.Tap("Choices/Rematch");
    bruno.Tap("Choices/Rematch");
    player.Step(1);
  }

  /// Both ask for a rematch whose start Anna's game holds on its way to the server, and `seconds`
  /// pass.
  void BothAskForARematchWithItsStartHeld(int seconds) {
    anna.Do("stall StartMatch 1");
    anna.Tap("Choices/Rematch");
    bruno.Tap("Choices/Rematch");
    Pass(seconds);
  }

  /// The held start goes through, and the rematch's table has some seconds to open.
  void LetTheStartThrough() {
    anna.Do("heal");
    Pass(8);
  }

  /// Seconds pass for Anna, Bruno's game running beside hers.
  void Pass(int seconds) {
    for (int second = 0; second < seconds; ++second) {
      anna.Step(1);
      bruno.Step(0.3);
    }
  }

  Player& anna = online[0];
  Player& bruno = online[1];
};

TEST_F(OnlineEnd, WhenNobodyAsksInTimeBothGoBackToTheTablesAndPayNoNewStake) {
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

  // Nobody asked: a new match would be a new stake, so both go back to the tables and stay there.
  for (Player* player : online.All()) player->WaitFor("ChooseTablePanel");
  anna.Step(20);
  for (Player* player : online.All()) {
    EXPECT_FALSE(player->Sees("GameTablePanel"));
    EXPECT_FALSE(player->Sees("JoinRoomSpinner"));
  }
}

TEST_F(OnlineEnd, ARivalWhoLeavesTakesTheRematchAway) {
  ASSERT_TRUE(anna.Sees("Choices/Rematch"));
  bruno.Tap("Choices/Leave");
  bruno.WaitFor("ChooseTablePanel");
  // She asked nothing, so nothing of hers was declined: the rematch only goes.
  EXPECT_THAT(anna.ToastsWithin(1), Not(HasSubstr("DECLINED")));
  EXPECT_FALSE(anna.Sees("Choices/Rematch"));
  anna.Tap("Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
}

TEST_F(OnlineEnd, ARivalWhoLeavesEndsTheWaitOfOneWhoAsked) {
  anna.Tap("Choices/Rematch");
  ASSERT_TRUE(anna.Sees("Choices/CancelRematch"));
  bruno.Tap("Choices/Leave");
  bruno.WaitFor("ChooseTablePanel");
  EXPECT_THAT(anna.Text("Toast"), HasSubstr("WAS DECLINED"));
  anna.WaitFor("ChooseTablePanel");
  anna.Step(25);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

/// The same, with a full-screen ad on the way out of every table after the first match.
class OnlineEndWithAds : public OnlineEnd {
 protected:
  void SetUp() override {
    AdsAfterTheFirstMatch(online.server);
    OnlineEnd::SetUp();
  }
};

// The Leave's ad sends the rival's game to the background, so his seat is a bot's already when he
// goes, and his going changes no seat's status: one who asked is told at once all the same, not
// at the end of the time to ask.
TEST_F(OnlineEndWithAds, ARivalWhoLeavesThroughAnAdEndsTheWaitOfOneWhoAskedAtOnce) {
  anna.Tap("Choices/Rematch");
  ASSERT_TRUE(anna.Sees("Choices/CancelRematch"));
  bruno.Tap("Choices/Leave");
  bruno.WaitFor("AdScreen");
  anna.Step(1);
  bruno.Tap("AdScreen/AdClose");
  bruno.WaitFor("ChooseTablePanel");
  EXPECT_THAT(anna.ToastsWithin(2), HasSubstr("WAS DECLINED"));
  anna.Shot("/tmp/tresk/build/rematch_declined_after_an_ad.png");
  if (anna.SeesWithin("AdScreen", 1)) anna.Tap("AdScreen/AdClose");  // her own way out
  anna.WaitFor("ChooseTablePanel");
}

/// At a table whose rematch shows a full-screen ad to one who asks for it, and only to Anna.
class OnlineRematchAd : public OnlineTable {
 public:
  explicit OnlineRematchAd(PlayerOptions options = {}) : OnlineTable(2, std::move(options)) {}

 protected:
  void SetUp() override {
    CreateDirectories(anna.ProfileFolder());
    WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
              Json::Object({{"ads.seconds", "12"}}).ToString());
    AdsAfterTheFirstMatch(online.server);
    // The ad comes at the rematch of a table of the cheapest felt.
    StartAt("Table_1", R"({"points": 1, "material": "Table_0"})");
    bruno.Do("sdk ads fail");
    SitDown();
    PlayItOut();
  }

  /// Whose turn it is, once one of the two tables shows it.
  Player* Mover() {
    for (int round = 0; round < 600; ++round) {
      const auto turns = online.Turns();
      for (int i = 0; i < 2; ++i) {
        if (turns[i]["atTable"].AsBool() && turns[i]["mine"].AsBool()) return &online[i];
      }
      anna.Step(0.1);
    }
    throw TimeoutError("Nobody's turn came");
  }

  /// The seconds until the player's seat moves without them.
  double SecondsUntilTheSeatMovesWithout(Player& player) {
    const int held = player.Do("turn")["held"].AsInt();
    for (double waited = 0; waited < 40; waited += 0.5) {
      anna.Step(0.5);
      if (player.Do("turn")["held"].AsInt() < held) return waited;
    }
    throw TimeoutError("The seat never moved");
  }

  Player& anna = online[0];
  Player& bruno = online[1];
};

// Anna asks for a rematch and watches its ad; Bruno asks too, and the rematch is dealt while the ad
// still stands over her table. Whichever turn of the first round is hers, her whole time for it
// is left when the ad has gone, where the clock ran under the ad and the bot played for her once
// what was left of it had run out.
TEST_F(OnlineRematchAd, TheFirstTurnOfOneWhoAskedComesWholeAfterTheRematchsAd) {
  anna.Tap("Choices/Rematch");
  anna.WaitFor("AdScreen");
  bruno.Tap("Choices/Rematch");
  // Bruno's table is dealt under her ad, and he plays his first turn at once, if it comes first.
  bool moved = false;
  for (int round = 0; round < 150 && anna.Sees("AdScreen"); ++round) {
    if (!moved && bruno.Do("turn")["mine"].BoolOr(false)) {
      bruno.Do("move");
      moved = true;
    }
    anna.Step(0.2);
  }
  ASSERT_FALSE(anna.Sees("AdScreen"));
  ASSERT_EQ(Mover(), &anna);
  EXPECT_GE(SecondsUntilTheSeatMovesWithout(anna), 22)
      << "her first turn's time, after the ad" << (moved ? ", Bruno's turn first" : "");
}

/// The same, at a size and in a language.
class OnlineRematchAdSeen
    : public OnlineRematchAd,
      public testing::WithParamInterface<std::tuple<std::string, std::string>> {
 public:
  OnlineRematchAdSeen()
      : OnlineRematchAd(
            PlayerOptions{.language = std::get<1>(GetParam()), .size = std::get<0>(GetParam())}) {}

  /// Lets time pass until Bruno's table waits no longer for Anna, for at most `seconds`; false if
  /// it still did.
  bool BrunoWaitsNoLongerWithin(double seconds) {
    for (double waited = 0; waited <= seconds; waited += 0.25) {
      if (!bruno.Sees("Place/ComingBack")) return true;
      anna.Step(0.25);
    }
    return false;
  }
};

// Bruno's new table is dealt while Anna's ad still stands over hers, and its clock stands for her:
// his table says that she is coming back, where her ring stood full with no word, and says it no
// more once her ad has gone.
TEST_P(OnlineRematchAdSeen, TheRivalsTableSaysThatSheIsComingBackUntilHerAdHasGone) {
  const std::string language = std::get<1>(GetParam());
  const std::string name = anna.Text("PlayerBar/PlayerName");
  anna.Tap("Choices/Rematch");
  anna.WaitFor("AdScreen");
  bruno.Tap("Choices/Rematch");
  for (int round = 0; round < 150 && !bruno.Do("turn")["atTable"].BoolOr(false); ++round) {
    anna.Step(0.2);
  }
  ASSERT_TRUE(anna.Sees("AdScreen")) << "the new table came after her ad";
  ASSERT_TRUE(bruno.SeesWithin("Place/ComingBack", 2)) << "no word of her on his table";
  const std::string word = bruno.Text("Place/ComingBack/Line/Text");
  EXPECT_EQ(word, name + (language == "it" ? " sta tornando al tavolo..."
                                           : " is coming back to the table..."));
  bruno.Step(1);  // the word's spinner turns
  bruno.Shot(Format("/tmp/tresk/build/coming_back_{0}_{1}.png", std::get<0>(GetParam()), language));

  // It stands for as long as her ad does, then goes.
  double told = 1;
  for (; anna.Sees("AdScreen"); told += 0.5) {
    ASSERT_TRUE(bruno.Sees("Place/ComingBack")) << "gone while her ad still stood";
    anna.Step(0.5);
  }
  EXPECT_GE(told, 10) << "seconds of her ad over his dealt table";
  EXPECT_TRUE(BrunoWaitsNoLongerWithin(2)) << "still told after her ad";
}

INSTANTIATE_TEST_SUITE_P(AtEverySize, OnlineRematchAdSeen,
                         testing::Combine(testing::Values<std::string>("450x800", "768x1024",
                                                                       "1080x2400"),
                                          testing::Values<std::string>("it", "en")),
                         [](const auto& info) {
                           return Format("{0}_{1}", std::get<0>(info.param),
                                         std::get<1>(info.param));
                         });

/// A challenge played out at the Osteria between Anna and Bruno, whose rematch shows each of them a
/// 25 s full-screen ad.
/// The first to ask is Anna or Bruno; the first's ask is held `held` seconds on its way, and the
/// other asks `gap` seconds after the first.
struct AskHeld {
  bool annaFirst;
  double held;
  double gap;
};

void PrintTo(const AskHeld& asked, std::ostream* out) {
  *out << (asked.annaFirst ? "Anna" : "Bruno") << " first, held " << asked.held << " s, the other "
       << asked.gap << " s after";
}

/// A private challenge of one match between Anna and Bruno, played out, with a full-screen ad at
/// its rematch.
class ChallengeEnd : public testing::Test {
 protected:
  void SetUp() override {
    for (Player* player : online.All()) {
      CreateDirectories(player->ProfileFolder());
      WriteFile(JoinPath(player->ProfileFolder(), "settings.json"),
                Json::Object({{"ads.seconds", "25"}}).ToString());
    }
    AdsAfterTheFirstMatch(online.server);
    online.SetTable("Table_0", R"({"points": 1, "material": "Table_0", "canInvite": true,
        "canRematch": true})");
    online.StartAtHome();
    anna.Do("invite " + UserId(bruno));
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
    anna.Do("choose Table_0");
    bruno.WaitFor("InvitePopup");
    bruno.Step(1);
    bruno.Tap("Accept");
    while (!online.PlayHand()[0]["finished"].AsBool()) {
      for (Player* player : online.All()) player->Tap("Choices/Continue");
    }
    matchId = anna.Do("match-id")["matchId"].AsString();
  }

  /// Whether both sit at a new table, with no choice of the old sheet still waiting.
  bool BothSitAtANewMatch() {
    for (Player* player : online.All()) {
      const Json turn = player->Do("turn");
      if (!turn["atTable"].BoolOr(false) || turn["over"].BoolOr(true)) return false;
      if (player->Sees("Choices/CancelRematch")) return false;
      if (player->Try("match-id")["matchId"] == Json(matchId)) return false;
    }
    return true;
  }

  Online online{2};
  Player& anna = online[0];
  Player& bruno = online[1];
  std::string matchId;
};

class ChallengeRematchAd : public ChallengeEnd, public testing::WithParamInterface<AskHeld> {};

// The first to ask sends the game to the background with the rematch's ad while the ask is still
// on its way, the other asks and closes the ad at once: the rematch is made for both, where the
// other's game, hearing the first away before it heard the ask, made it for one alone and went back
// to the tables, and so did the first once the ad had gone. An ask held past 3 s, as when its
// party is slow to come, still has the first's ad wait for it.
TEST_P(ChallengeRematchAd, IsMadeForBothWhenTheFirstAsksAsTheAdSendsTheGameAway) {
  const AskHeld asked = GetParam();
  Player& first = asked.annaFirst ? anna : bruno;
  Player& second = asked.annaFirst ? bruno : anna;
  first.Do("stall CreateParty 1");
  first.Tap("Choices/Rematch");
  anna.Step(asked.gap);
  first.Shot(Format("/tmp/tresk/build/rematch_ask_held_{0}s.png", asked.held));
  EXPECT_FALSE(first.Sees("AdScreen")) << "the ad before the ask has gone";
  second.Tap("Choices/Rematch");
  second.WaitFor("AdScreen");
  second.Tap("AdScreen/AdClose");
  anna.Step(asked.held - asked.gap);
  EXPECT_FALSE(first.Sees("AdScreen")) << "the ad before the ask has gone";
  first.Do("heal");
  EXPECT_TRUE(first.SeesWithin("AdScreen", 2)) << "the ad once the ask has gone";
  bool made = false;
  for (double waited = 0; waited < 40 && !made; waited += 0.25) {
    ASSERT_FALSE(anna.Sees("ChooseTablePanel") || bruno.Sees("ChooseTablePanel"))
        << "back at the tables after " << waited << " s";
    anna.Step(0.25);
    made = BothSitAtANewMatch();
  }
  EXPECT_TRUE(made);
  anna.Kill();
  bruno.Kill();
}

INSTANTIATE_TEST_SUITE_P(WhoAsksFirst, ChallengeRematchAd,
                         testing::Values(AskHeld{true, 2, 1}, AskHeld{false, 2, 1},
                                         AskHeld{true, 6, 4}, AskHeld{false, 6, 4}),
                         [](const auto& info) {
                           return Format("{0}Held{1}s", info.param.annaFirst ? "Anna" : "Bruno",
                                         info.param.held);
                         });

class RematchUnderACut : public ChallengeEnd, public testing::WithParamInterface<bool> {};

// One asks for the rematch and Anna's connection drops for five seconds, before she asks or just
// after: the other's sheet waits for her, with no word of a refusal, where it took her for gone,
// told the one who asked that she had declined and left, or took the rematch away from the other.
// Back, she finds the rematch offered still, and the one who has not asked yet asks: it is made
// for both.
TEST_P(RematchUnderACut, WaitsForTheRivalWhoseConnectionDroppedForAMoment) {
  const bool annaAsks = GetParam();
  Player& first = annaAsks ? anna : bruno;
  Player& second = annaAsks ? bruno : anna;
  first.Tap("Choices/Rematch");
  anna.Step(0.3);
  for (const char* text : {"onnect", "while calling Api"}) anna.Expect(text);
  anna.Do("fail Connect always");
  anna.Do("cut");
  std::string told;
  for (int elapsed = 1; elapsed <= 5; ++elapsed) {
    if (first.Sees("AdScreen")) first.Tap("AdScreen/AdClose");
    told += bruno.ToastsWithin(1);
    EXPECT_TRUE(bruno.Sees(annaAsks ? "Choices/Rematch" : "Choices/CancelRematch"))
        << "after " << elapsed << " s of the cut";
  }
  EXPECT_THAT(told, Not(HasSubstr("DECLINED")));
  bruno.Shot(Format("/tmp/tresk/build/rematch_under_a_cut_{0}.png", annaAsks ? "asked" : "asks"));
  anna.Do("heal");
  anna.Step(2);
  if (first.Sees("AdScreen")) first.Tap("AdScreen/AdClose");
  ASSERT_TRUE(second.Sees("Choices/Rematch"));
  second.Tap("Choices/Rematch");
  bool made = false;
  for (double waited = 0; waited < 40 && !made; waited += 0.25) {
    for (Player* player : online.All()) {
      ASSERT_FALSE(player->Sees("ChooseTablePanel")) << "back at the tables after " << waited;
      if (player->Sees("AdScreen")) player->Tap("AdScreen/AdClose");
    }
    anna.Step(0.25);
    made = BothSitAtANewMatch();
  }
  EXPECT_TRUE(made);
  anna.Kill();
  bruno.Kill();
}

INSTANTIATE_TEST_SUITE_P(WhoAsksFirst, RematchUnderACut, testing::Bool(),
                         [](const auto& info) { return info.param ? "AnnaFirst" : "BrunoFirst"; });

TEST_F(OnlineEnd, ACancelledRematchLeavesAndNoTableOpensLater) {
  anna.Tap("Choices/Rematch");
  anna.Tap("Choices/CancelRematch");
  anna.WaitFor("ChooseTablePanel");
  bruno.Step(30);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  EXPECT_TRUE(anna.Sees("ChooseTablePanel"));
}

// The leader's match comes to the other just as that one's socket drops, and it cannot connect
// again: the join, which waits for the socket, ends at the table's search limit and that player is
// back at the tables, told of a connection error, where it would have sat at the old table until
// the socket came back, and then been seated in the new match.
TEST_F(OnlineEnd, ARematchThatComesAsTheSocketDropsIsWaitedForNoLongerThanTheSearchsTimeLimit) {
  Player& follower = &LeaderOf(anna, bruno) == &anna ? bruno : anna;
  BothAskForARematchWithTheAnswerHeldFor(follower, "JoinMatch");
  JoinsTheRematchAsTheSocketDropsAndIsBackAtTheTables(follower);
}

// Both ask for a rematch, and the leader's socket drops just as she makes the new match, and it
// cannot connect again: the making would wait for the socket at the old table until it came back;
// she is back at the tables at the table's search limit, and no match is held for her afterwards.
TEST_F(OnlineEnd, ARematchMadeAsTheLeadersSocketDropsIsWaitedForNoLongerThanTheSearchsTimeLimit) {
  Player& leader = LeaderOf(anna, bruno);
  BothAskForARematchWithTheAnswerHeldFor(leader, "CloseParty");
  DropTheSocketAsTheAnswerComes(leader, "CloseParty",
                                [&] { return !leader.Sees("ChooseTablePanel"); });
  EXPECT_FALSE(SitsAtATableOnceTheSocketIsBack(leader));
}

// Both ask for a rematch, and its start is on its way to the server, which nothing calls back: the
// menu's Leave waits for the rematch's table, which opens and is played, where it went back to the
// tables and that table then opened over them, while the rival was told that she had left.
TEST_F(OnlineEnd, TheMenusLeaveWaitsForTheRematchWhoseStartIsOnItsWay) {
  BothAskForARematchWithItsStartHeld(3);
  anna.Tap("Strip/Menu");
  anna.Tap("Main/Buttons/Leave");
  if (anna.Sees("ConfirmLeave")) anna.Tap("ConfirmLeave");
  anna.Step(3);
  anna.Shot("/tmp/tresk/build/rematch_start_on_its_way_menu.png");
  EXPECT_FALSE(anna.Sees("ChooseTablePanel")) << "left while the start was on its way";
  LetTheStartThrough();
  EXPECT_FALSE(anna.Sees("ChooseTablePanel"));
  EXPECT_FALSE(anna.Sees("GameSettingsPanel")) << "the menu goes with the old table";
  EXPECT_FALSE(bruno.Sees("PlayerLeftMatchPopup"));
  EXPECT_TRUE(anna.Do("turn")["atTable"].AsBool());
  anna.Kill();
  bruno.Kill();
}

// So does the sheet's Cancel, which goes once the start is on its way, where it went back to the
// tables and the rematch's table opened over them.
TEST_F(OnlineEnd, TheSheetsCancelGoesOnceTheRematchsStartIsOnItsWay) {
  BothAskForARematchWithItsStartHeld(8);
  anna.Try("tap-now Choices/CancelRematch");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("ChooseTablePanel")) << "left while the start was on its way";
  EXPECT_FALSE(anna.CanTap("Choices/CancelRematch")) << "a Cancel that can call nothing back";
  LetTheStartThrough();
  EXPECT_FALSE(bruno.Sees("PlayerLeftMatchPopup"));
  EXPECT_TRUE(anna.Do("turn")["atTable"].AsBool());
  anna.Kill();
  bruno.Kill();
}

// Both ask for a rematch, and the server takes its start, whose answers come to neither game before
// they stop waiting for them: each game, which leaves the rematch as one that did not start, calls
// its start off, and both stakes are back where they were before the tap, paid back once, where
// both were gone for a match that was never dealt.
TEST_F(OnlineEnd, ARematchWhoseStartTimedOutCostsNeitherPlayerTheirStake) {
  const auto coins = [](Player& player) {
    return Json::Parse(player.Do("call OpenApp {}")["answer"].AsString())["user"]["coins"].IntOr(0);
  };
  const int64_t annasCoins = coins(anna);
  const int64_t brunosCoins = coins(bruno);
  for (Player* player : online.All()) {
    for (const char* text : {"onnect", "Request timeout", "while calling Api",
                             "MatchNotFoundException", "MatchDeniedException"}) {
      player->Expect(text);
    }
    player->Do("lose StartMatch 1");
  }
  anna.Tap("Choices/Rematch");
  bruno.Tap("Choices/Rematch");
  Pass(30);
  for (Player* player : online.All()) player->Do("heal");
  Pass(5);
  for (Player* player : online.All()) EXPECT_FALSE(player->Do("turn")["atTable"].AsBool());
  EXPECT_EQ(coins(anna), annasCoins);
  EXPECT_EQ(coins(bruno), brunosCoins);
  anna.Kill();
  bruno.Kill();
}

// Both ask for a rematch, the game, the server or both killed around Anna's start, or around the
// call-off that follows a start whose answer never came; what the kill left at a table is left, and
// a stake that home offers back is taken back. Each player's coins move only as the server's
// records of the matches that the taps started say: a start called off costs nothing, unless it
// came within the hours between refunds after another that gave one back, and nothing is taken or
// paid twice.
TEST_F(OnlineEnd, ARematchStartedAroundAKillOrItsCallOffCostsEachPlayerWhatItsRecordsSay) {
  std::mt19937 random(kills::Seed());
  for (Player* player : online.All()) {
    kills::ExpectTheNetworkToFail(*player);
    // A server started again has forgotten the matches that it relayed.
    for (const char* text : {"onnect", "MatchNotFoundException", "MatchDeniedException",
                             "could not be called off", "Match not found", "Cannot rejoin match"}) {
      player->Expect(text);
    }
  }
  // A player who lost three in a row would be given bots, and the kills leave many matches lost.
  online.server.Kill();
  online.server.WriteConfig("bots.json", R"({"type": "botMatchmaking", "tags": ["startup"],
      "content": {"firstMatches": -1, "matches": 20, "winRow": 1000, "loseRow": 1000,
                  "botOnTimeout": true}})");
  online.server.Start();
  const std::string database = online.server.DatabaseFile();
  const List<std::string> ids = {UserId(anna), UserId(bruno)};
  int64_t seen = kills::LastMatchRow(database);
  const std::string refund = "RefundTablePopup/Screen/Card/Body/Refund";
  const auto takeTheRefund = [&](Player& player) {
    if (!player.SeesWithin(refund, 3)) return;
    player.Step(1);
    player.Tap(refund);
    player.WaitUntilGone("RefundTablePopup");
  };
  // The coins that an answer of the server moved.
  const auto coinsMoved = [](const char* answer) -> int64_t {
    if (!answer || !*answer) return int64_t{0};
    return Json::Parse(answer)["userTransaction"]["currencies"]["currency.coins"]["delta"].IntOr(0);
  };
  for (int round = 0; round < std::max(kills::Rounds() / 8, 3); ++round) {
    {
      // Both start afresh at home, and meet at the table for a match to its end.
      for (Player* player : online.All()) {
        player->Kill();
        player->StartAtHome();
        takeTheRefund(*player);
        ASSERT_TRUE(ComeHome(*player));
        // A win may have opened a table, which home celebrates over itself.
        if (player->SeesWithin("UnlockTablePopup", 2)) {
          player->Tap("UnlockTablePopup/Close");
          player->WaitUntilGone("UnlockTablePopup");
        }
      }
      SitDown();
      PlayItOut();
    }
    seen = kills::LastMatchRow(database);
    const List<int64_t> held = {kills::Balance(database, ids[0], "coins"),
                                kills::Balance(database, ids[1], "coins")};
    const bool callOff = random() % 2 == 0;
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what = kills::Told(
        round, callOff ? "the rematch's call-off" : "the rematch's start", instant, victim);
    SCOPED_TRACE(what);
    const auto annas = [&](const std::string& where) {
      return kills::MatchesSince(database, ids[0], seen, where);
    };
    if (callOff) {
      anna.Do("lose StartMatch 1");
      kills::Arrange(anna, instant, "RefundTable_consume");
    } else {
      kills::Arrange(anna, instant, "StartMatch");
    }
    anna.Tap("Choices/Rematch");
    bruno.Tap("Choices/Rematch");
    if (callOff) {
      // The server takes her start; her game calls it off some 15 seconds on.
      for (int second = 0; second < 20 && annas("start_answer != ''") == 0; ++second) Pass(1);
      ASSERT_EQ(annas("start_answer != ''"), 1) << what << ": her start taken";
      if (instant == kills::Instant::Soon) {
        Pass(13 + static_cast<int>(random() % 4));
      } else if (instant == kills::Instant::Held) {
        Pass(17);
      } else {
        // The server takes the call-off, whose answer is lost: it gives the stake back, or nothing
        // when another call-off or a refund gave one back within the hours between refunds, which
        // shows only once the game has waited its time for the lost answer.
        const auto lost = [&] {
          return anna.LogLinesWith({"calling Api: RpcAsync(RefundTable_consume)", "calledOff"});
        };
        const int lostBefore = lost();
        for (int second = 0; second < 45 && annas("refunded = 1") == 0 && lost() == lostBefore;
             ++second) {
          Pass(1);
        }
        ASSERT_TRUE(annas("refunded = 1") == 1 || lost() > lostBefore)
            << what << ": the call-off done";
        Pass(1);
      }
    } else if (instant == kills::Instant::Unanswered) {
      for (int second = 0; second < 20 && annas("start_answer != ''") == 0; ++second) Pass(1);
      ASSERT_EQ(annas("start_answer != ''"), 1) << what << ": her start taken";
      Pass(1);
    } else {
      Pass(instant == kills::Instant::Held ? 5 : static_cast<int>(random() % 6));
    }
    kills::KillAndStart(online, anna, victim);
    Pass(3);
    anna.Do("heal");
    Pass(20);  // what the kill left waiting times out
    for (Player* player : online.All()) {
      takeTheRefund(*player);
      ASSERT_TRUE(ComeHome(*player)) << what;
      takeTheRefund(*player);
    }
    Pass(3);
    for (int i = 0; i < 2; ++i) {
      int64_t moved = 0;
      std::string told;
      kills::Query(database,
                   "SELECT start_answer, end_answer, refunded FROM played_matches WHERE user_id = "
                   "? AND rowid > ? ORDER BY rowid",
                   {ids[i], ToText(seen)}, [&](sqlite3_stmt* row) {
                     const auto text = [&](int column) {
                       return reinterpret_cast<const char*>(sqlite3_column_text(row, column));
                     };
                     const bool refunded = sqlite3_column_int(row, 2) != 0;
                     if (!refunded) moved += coinsMoved(text(0)) + coinsMoved(text(1));
                     told += refunded ? " given back" : text(1) ? " played" : " left";
                   });
      std::cout << what << ": " << (i == 0 ? "anna" : "bruno") << (told.empty() ? " none" : told)
                << std::endl;
      EXPECT_EQ(kills::Balance(database, ids[i], "coins"), held[i] + moved)
          << what << ", " << (i == 0 ? "anna" : "bruno") << ":" << told;
    }
  }
}

/// What a player saw of the toasts over `seconds`.
struct ToastsSeen {
  /// The time in which one was in sight, not under a full-screen ad.
  double inSight = 0;
  /// What they said, each once, with ";" after each.
  std::string told;
  bool adSeen = false;
};

ToastsSeen ToastsInSightWithin(Player& player, double seconds) {
  ToastsSeen seen;
  for (double waited = 0; waited < seconds; waited += 0.25) {
    const bool ad = player.Sees("AdScreen");
    seen.adSeen |= ad;
    if (player.Sees("Toast/Plate/Message") && !ad) {
      seen.inSight += 0.25;
      const std::string text = player.Text("Toast/Plate/Message");
      if (seen.told.find(text) == std::string::npos) seen.told += text + ";";
    }
    player.Step(0.25);
  }
  return seen;
}

/// Starts `server` again with the free online table played to the points that `points` (a JSON
/// object) gives, against a bot when nobody else comes, and the ads as `ads` sets them.
void AloneAtTheFreeTable(ServerProcess& server, std::string_view points,
                         void (*ads)(ServerProcess&)) {
  server.Kill();
  server.WriteTable(
      "Table_0", {points, R"({"material": "Table_0", "free": true, "fallbackToOffline": true})"});
  ads(server);
  server.Start();
}

class RefusedRematch : public testing::TestWithParam<bool> {};

// Alone at the free online table, the player meets a bot in place of a rival. The bot never takes
// a rematch: the player who asks for one is told so, and the words stay in sight for their time
// before the tables, whether the free table's ad shows on the way out, which they wait behind, or
// the ads' wait between two holds it back.
TEST_P(RefusedRematch, IsToldInSightBeforeTheTables) {
  const bool ad = GetParam();
  ServerProcess server;
  AloneAtTheFreeTable(server, R"({"points": 1})", AdsAfterTheFirstMatch);
  Player anna({.server = server.Address(), .quickBots = true});
  anna.StartAtHome();
  // A first match, for the ads to come; its leave shows one.
  anna.PlayMatch("Table_0");
  if (anna.SeesWithin("AdScreen", 1)) anna.WaitUntilGone("AdScreen");
  if (ad) anna.Skip(TimeSpan::FromMinutes(4));
  anna.Do("choose Table_0");
  anna.WaitFor("GameTablePanel");
  ASSERT_TRUE(anna.Do("hand")["finished"].AsBool()) << "a match of one hand";
  anna.Tap("Choices/Rematch");
  const ToastsSeen seen = ToastsInSightWithin(anna, 12);
  EXPECT_EQ(seen.adSeen, ad);
  EXPECT_THAT(seen.told, HasSubstr("DECLINED"));
  EXPECT_GE(seen.inSight, 3.5) << "the toast's time, in sight";
  anna.WaitFor("ChooseTablePanel");
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
}

INSTANTIATE_TEST_SUITE_P(OnlineEndAgainstABot, RefusedRematch, testing::Values(true, false),
                         [](const auto& ad) { return ad.param ? "AfterTheAd" : "WithNoAd"; });

// Alone at the online table, the player meets a bot, lets the clock play two of their turns and
// leaves in the third from the menu: the leave's ad holds the table past that turn's time, which
// the table on its way out no longer plays, and the Tables open with no word of a bot playing for
// the player.
TEST(OnlineAgainstABot, ATableLeftUnderItsAdPlaysNoMoreTurnsForThePlayer) {
  ServerProcess server;
  AloneAtTheFreeTable(server, R"({"points": 11})", AdsInTheFirstMatch);
  Player anna({.server = server.Address(), .quickBots = true});
  CreateDirectories(anna.ProfileFolder());
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"ads.seconds", "45"}}).ToString());
  anna.StartAtHome();
  anna.Do("choose Table_0");
  anna.WaitFor("GameTablePanel");
  // Whether the turn comes to be the player's, or `mine` false, goes from them, within a minute.
  const auto turnIs = [&](bool mine) {
    for (int frame = 0; frame < 300; ++frame) {
      const Json turn = anna.Do("turn");
      if (turn["atTable"].AsBool() && turn["mine"].AsBool() == mine) return true;
      anna.Step(0.2);
    }
    return false;
  };
  for (int timeouts = 0; timeouts < 2; ++timeouts) {
    ASSERT_TRUE(turnIs(true));
    ASSERT_TRUE(turnIs(false)) << "the clock plays the player's turn";
  }
  ASSERT_TRUE(turnIs(true));
  anna.Tap("Strip/Menu");
  anna.Tap("Main/Buttons/Leave");
  if (anna.SeesWithin("ConfirmLeave", 1)) anna.Tap("ConfirmLeave");
  anna.WaitFor("AdScreen");
  anna.Step(30);  // past the turn's time, the ad still showing
  ASSERT_TRUE(anna.Sees("AdScreen"));
  anna.WaitFor("ChooseTablePanel");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("BotPanel")) << "the match left plays on for nobody";
}

/// Two at a four-seat table, whose other seats the bots took, at its end.
class OnlineEndAtFourSeats : public OnlineTable {
 protected:
  void SetUp() override {
    StartAt("TableS_1", R"({"points": 1, "players": 4, "treskone": true})");
    SitDown(0.3);
    PlayItOut();
  }

  Player& anna = online[0];
  Player& bruno = online[1];
};

// Both ask for a rematch, and the leader looks for the other two seats for both; the match found
// comes to her just as her socket drops, and it cannot connect again: her join would wait for the
// socket at the old table until it came back, and then seat her late; she is back at the tables
// at the table's search limit, told of a connection error rather than of a declined rematch, and
// no seat is held for her afterwards.
TEST_F(OnlineEndAtFourSeats,
       ALeadersRematchFoundAsHerSocketDropsIsWaitedForNoLongerThanTheSearchsTimeLimit) {
  Player& leader = LeaderOf(anna, bruno);
  Player& follower = &leader == &anna ? bruno : anna;
  for (const char* text : {"onnect", "while calling Api", "MatchNotFoundException"}) {
    leader.Expect(text);
  }
  const Json oldMatch = follower.Do("match-id")["matchId"];
  leader.Do("late JoinMatch");
  anna.Tap("Choices/Rematch");
  bruno.Tap("Choices/Rematch");
  const auto newMatch = [&] {
    const Json id = follower.Do("match-id")["matchId"];
    return !id.IsNull() && id != oldMatch;
  };
  for (double waited = 0; waited < 20 && !newMatch(); waited += 0.5) follower.Step(0.5);
  ASSERT_TRUE(newMatch()) << "the follower has its new match";
  JoinsTheRematchAsTheSocketDropsAndIsBackAtTheTables(leader);
}

/// Between two hands of a longer match, Anna leaves from the sheet: with a full-screen ad of 25 s
/// on the way out or with none, her Leave tapped early or late in the time to go on. Bruno asks
/// nothing, and his sheet goes on by itself at the end of its count.
class HandEndLeave : public OnlineTable, public testing::WithParamInterface<std::tuple<bool, int>> {
 protected:
  void SetUp() override {
    setenv("TRESK_ADS_SECONDS", "25", 1);
    AdsInTheFirstMatch(online.server);
    StartAt("Table_1", R"({"points": 31})");
    coinsBefore = online.ServerCoins()[0];
    bruno.Do("sdk ads fail");
    if (!Ads()) anna.Do("sdk ads fail");
    SitDown();
    ASSERT_FALSE(online.PlayHand()[0]["finished"].AsBool());
  }

  void TearDown() override { unsetenv("TRESK_ADS_SECONDS"); }

  bool Ads() const { return std::get<0>(GetParam()); }
  int SecondsLeftAtTheTap() const { return std::get<1>(GetParam()); }

  /// Seconds pass, Bruno playing his turns.
  void Pass(double seconds) {
    for (double passed = 0; passed < seconds; passed += 0.2) {
      if (bruno.Do("turn")["mine"].BoolOr(false)) bruno.Do("move");
      anna.Step(0.2);
    }
  }

  Player& anna = online[0];
  Player& bruno = online[1];
  int coinsBefore = 0;
};

// Under the ad, Bruno's sheet goes on and his table deals the next hand, and hers did so too: the
// sheet went with the table, its leave with it, and she sat at the next hand, played by the bot.
// She is at the tables once the ad has gone, her stake paid once; for Bruno the seat is the bot's.
TEST_P(HandEndLeave, TakesThePlayerToTheTablesWhateverTheOthersTablesDealMeanwhile) {
  for (int round = 0; round < 100; ++round) {
    const auto left = SecondsCounted(anna, "Choices/Continue");
    if (left && *left <= SecondsLeftAtTheTap()) break;
    anna.Step(0.5);
  }
  anna.Tap("Choices/Leave");
  EXPECT_EQ(anna.Sees("AdScreen"), Ads());
  for (double waited = 0; waited < 35 && !anna.Sees("ChooseTablePanel"); waited += 0.2) Pass(0.2);
  anna.Shot(Format("/tmp/tresk/build/hand_end_leave_{0}_{1}.png", Ads(), SecondsLeftAtTheTap()));
  ASSERT_TRUE(anna.Sees("ChooseTablePanel")) << anna.Do("screen")["panels"].ToString();
  const auto dealt = [&] {
    const Json turn = bruno.Do("turn");
    return turn["atTable"].AsBool() && !turn["over"].AsBool();
  };
  for (double waited = 0; waited < 30 && !dealt(); waited += 0.2) Pass(0.2);
  ASSERT_TRUE(dealt()) << "his next hand";
  Pass(5);
  EXPECT_TRUE(anna.Sees("ChooseTablePanel"));
  EXPECT_FALSE(anna.Do("turn")["atTable"].AsBool());
  EXPECT_EQ(online.ServerCoins()[0], coinsBefore - 100);
  EXPECT_EQ(anna.Text("Coins"), std::to_string(coinsBefore - 100));
  EXPECT_TRUE(dealt()) << "his hand goes on";
  EXPECT_EQ(bruno.Text("Far/Badge/Plate/Name"), "Bot");
}

INSTANTIATE_TEST_SUITE_P(Ways, HandEndLeave,
                         testing::Combine(testing::Bool(), testing::Values(17, 3)),
                         [](const auto& way) {
                           return std::string(std::get<0>(way.param) ? "Ad" : "NoAd") +
                                  (std::get<1>(way.param) > 10 ? "Early" : "Late");
                         });

/// Between two hands, without ads: the sheets count to their end, Anna's request for the next hand
/// held on its way, and each game asks for that hand by itself.
class HandEndCountedOut : public OnlineTable {
 protected:
  void SetUp() override {
    StartAt("Table_1", R"({"points": 31})");
    for (Player* player : online.All()) player->Do("sdk ads fail");
    SitDown();
    ASSERT_FALSE(online.PlayHand()[0]["finished"].AsBool());
    anna.Do("stall SendMatchState 1");
    // Where the sheet, come to rest, shows it.
    bruno.Step(1.5);
    leaveWasAt = bruno.Where("Choices/Leave");
    for (double waited = 0; waited < 30 && bruno.CanTap("Choices/Continue"); waited += 0.1) {
      bruno.Step(0.1);
    }
    ASSERT_FALSE(bruno.CanTap("Choices/Continue")) << "his sheet goes on by itself";
  }

  Player& anna = online[0];
  Player& bruno = online[1];
  Json leaveWasAt;
};

// Bruno chose nothing, and may be on his way to the Leave as the count ends: it stays where it was,
// beside the wait, and takes him to the tables. When Anna's request comes, her next hand is dealt
// without him.
TEST_F(HandEndCountedOut, TheLeaveStaysAndTakesThePlayerToTheTables) {
  bruno.Shot("/tmp/tresk/build/hand_end_counted_out.png");
  ASSERT_TRUE(bruno.CanTap("Choices/Leave")) << bruno.Do("screen")["tappable"].ToString();
  EXPECT_TRUE(Within(bruno.Where("Choices/Leave"), leaveWasAt, 1)) << leaveWasAt.ToString();
  EXPECT_FALSE(bruno.CanTap("Choices/Continue"));
  bruno.Tap("Choices/Leave");
  anna.Do("heal SendMatchState");
  for (double waited = 0; waited < 20 && !bruno.Sees("ChooseTablePanel"); waited += 0.2) {
    bruno.Step(0.2);
  }
  ASSERT_TRUE(bruno.Sees("ChooseTablePanel")) << bruno.Do("screen")["panels"].ToString();
  const auto dealt = [&] {
    const Json turn = anna.Do("turn");
    return turn["atTable"].AsBool() && !turn["over"].AsBool();
  };
  for (double waited = 0; waited < 30 && !dealt(); waited += 0.2) anna.Step(0.2);
  EXPECT_TRUE(dealt()) << "her next hand";
  EXPECT_TRUE(bruno.Sees("ChooseTablePanel"));
  EXPECT_FALSE(bruno.Do("turn")["atTable"].AsBool());
}

}  // namespace
}  // namespace tresk

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "journeys/kills.h"
#include "platform/base/format.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

using testing::HasSubstr;

/// A player at home, on a server whose tables a test may rewrite first.
class Match : public testing::Test {
 public:
  Match() {
    server.Kill();
    MeetWeakBots(server);
    BotsAlwaysCome(server);
  }

  /// Replaces a table by one that is open to all, costs 100 coins and, unless `fields` say
  /// otherwise, is played by two over a single hand.
  void SetTable(const std::string& id, const std::string& fields = "{}") {
    server.WriteTable(id, {R"({"points": 1})", fields});
  }

  void Begin() {
    server.Start();
    anna.StartAtHome();
  }

  /// Kills the game in a match at Table_1 once its first move is made, and starts it again at
  /// home, where the match's refund is offered.
  void KillAMatchUnderWay() {
    anna.Do("choose Table_1");
    anna.Do("move");
    anna.Step(2);
    anna.Kill();
    anna.StartAtHome();
  }

  /// Waits up to ten seconds for the table to be shown at rest in a turn that `when` accepts, and
  /// returns that turn (null if none came).
  Json TurnAtRest(const std::function<bool(const Json& turn)>& when) {
    for (int frame = 0; frame < 100; ++frame) {
      const Json turn = anna.Do("turn");
      if (turn["atTable"].AsBool() && turn["shown"].AsBool() && when(turn)) return turn;
      anna.Step(0.1);
    }
    ADD_FAILURE() << "the table never rested: " << anna.Do("turn").ToString();
    return Json();
  }

  /// At a table whose weighted bet always draws the 7.5 times jackpot, its reel turning.
  void SitAtTheWeightedTable() {
    SetTable("Table_1", R"({"betType": "Weighted",
                            "betWinMultiWeighted": [{"w": 0, "v": 2}, {"w": 1, "v": 7.5}]})");
    Begin();
    anna.Do("choose Table_1");
    anna.WaitFor("JackpotReel");
  }

  /// What the sheet shows: the coins won, and each side's rows and match score.
  std::string SheetFigures() {
    std::string figures = anna.Sees("WonCoins") ? anna.Text("WonCoins") : "-";
    for (const std::string side : {"Ours", "Theirs"}) {
      for (const std::string row : {"Cards", "Golds", "Primiera", "HandScore"}) {
        const std::string label = Format("Details/{0}/{1}/Value", row, side);
        figures += anna.Sees(label) ? "," + anna.Text(label) : ",-";
      }
      figures += ";" + anna.Text(Format("Sides/{0}/MatchScore", side));
    }
    return figures;
  }

  /// How many times the analytics were told of the event.
  int Reported(const std::string& event) {
    int count = 0;
    const Json calls = anna.Do("sdk-calls analytics");
    for (const Json& call : calls["calls"].Items()) count += call.AsString().starts_with(event);
    return count;
  }

  /// Plays a hand, holding the cards against the rules after every move, and then the sheet.
  Json PlayHand() {
    const Json hand = anna.Do("hand");
    EXPECT_EQ(hand["checkedMoves"].AsInt(), hand["moves"].AsInt());
    anna.Step(1.5);
    for (const std::string side : {"Ours", "Theirs"}) {
      for (const auto& [row, score] : hand[side].Members()) {
        const std::string label = row == "MatchScore" ? Format("Sides/{0}/MatchScore", side)
                                                      : Format("Details/{0}/{1}/Value", row, side);
        EXPECT_EQ(anna.Sees(label) ? std::stoi(anna.Text(label)) : 0, score.AsInt()) << label;
      }
    }
    choices += hand["choices"].AsInt();
    return hand;
  }

  /// Answers the last hand.
  Json PlayToTheEnd() {
    for (hands = 1;; ++hands) {
      const Json hand = PlayHand();
      if (hand["finished"].AsBool()) return hand;
      anna.Tap("Choices/Continue");
    }
  }

  /// Sits down at the table until a match is won there, and stays on its sheet.
  void Win(const std::string& tableId) {
    for (int tries = 0; tries < 12; ++tries) {
      anna.Do("choose " + tableId);
      const bool won = PlayToTheEnd()["won"].AsBool();
      staked += 100;
      if (won) return;
      Leave();
    }
    throw std::runtime_error("No win at " + tableId);
  }

  void LeaveFromTheMenu() {
    anna.Tap("Strip/Menu");
    anna.Tap("Main/Buttons/Leave");
    EXPECT_EQ(anna.Text("Confirm/Message"),
              "If you leave now, you give up the match and your stake.");
    anna.Tap("ConfirmLeave");
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
  }

  void Leave() {
    anna.Tap("Choices/Leave");
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
  }

  /// A server whose second level a won match at "Table_1" reaches, the player at home and the
  /// next deal a won one.
  void BeginWhereAWinReachesTheNextLevel() {
    SetTable("Table_1");
    server.WriteConfig("levels.json", R"({"type": "levels", "serverOnly": true,
                                          "content": {"steps": [50, 5000]}})");
    Begin();
    anna.Do(Format("deal {0}", kWonDeal));
  }

  /// The new level is celebrated on the table that the player is leaving, before the full-screen
  /// ad, and not again at home.
  void ExpectTheLevelCelebratedAtTheTableOnce() {
    anna.WaitFor("NewLevel");
    EXPECT_THAT(anna.Screen()["panels"].ToString(), HasSubstr("GameTablePanel"));
    anna.Step(1.5);
    anna.Shot("/tmp/tresk/build/level_up_on_leave.png");
    anna.WaitFor("ChooseTablePanel");
    anna.Tap("Back");
    anna.WaitFor("New Home");
    EXPECT_FALSE(anna.SeesWithin("NewLevel", 8));
  }

  int64_t Coins() {
    anna.Step(4);
    return anna.Balance();
  }

  // A win at the first table whose end fails, kept to be sent again: home offers its stake back,
  // and the server is then within reach again.
  void WinWhoseEndFailsAndComeHomeToItsRefund() {
    for (const char* text : {"RpcAsync(EndMatch)", "Cannot connect"}) anna.Expect(text);
    anna.Do("fail EndMatch always");
    WinAtTheFirstTable(anna);
    EXPECT_TRUE(anna.Sees("NotRecorded"));
    Leave();
    anna.Back();
    anna.WaitFor("RefundTablePopup/Refund");
    EXPECT_EQ(anna.Text("RefundCoins"), "100");
    anna.Do("heal");
  }

  // The game killed and started again at home, `hours` later, offers no refund, and the balance
  // stands at `coins`.
  void AtHomeAgainNoRefundIsOffered(int64_t coins, const char* why, int hours = 0) {
    anna.Kill();
    if (hours > 0) anna.Skip(TimeSpan::FromHours(hours));
    anna.StartAtHome();
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("RefundTablePopup")) << why;
    EXPECT_EQ(Coins(), coins) << why;
  }

  ServerProcess server;
  // The table is held against the rules each time it rests, which a flight of the fastest speed
  // may not give it after a hand's last move.
  Player anna{{.server = server.Address(), .quickBots = true, .quickCards = false}};
  int hands = 0;
  int choices = 0;
  int staked = 0;
};

TEST_F(Match, ForTwoWithEveryVariantTheTableAndTheSheetFollowTheRules) {
  SetTable("Table_1", R"({"points": 11, "napola": true, "rebello": true, "ace": true})");
  Begin();
  anna.Do("choose Table_1");
  PlayToTheEnd();
  EXPECT_TRUE(anna.Sees("Details/Napola") && anna.Sees("Details/GoldKing"));
  EXPECT_GT(hands, 1);
  Leave();
}

TEST_F(Match, InTreskoneTheTableAndTheSheetFollowTheRules) {
  SetTable("TableS_1", R"({"points": 11, "players": 4, "treskone": true})");
  Begin();
  anna.Do("choose TableS_1");
  PlayToTheEnd();
  EXPECT_GT(hands, 1);
  Leave();
}

// The piggy stands above the right-hand seat of a table for four, and leaves its player clear.
TEST_F(Match, AtATableForFourThePiggyLeavesTheRightHandRivalClear) {
  Begin();
  anna.Do("choose TableS_1");
  anna.WaitFor("GameTablePanel");
  anna.WaitFor("Piggy/Piggy");
  anna.Step(3);
  anna.Shot("/tmp/journey_treskone_piggy.png");
  const Json piggy = anna.Where("Piggy/Piggy");
  const Json right = anna.Where("PlayersInfo/Right/Picture");
  const bool apart = piggy[1].AsInt() >= right[1].AsInt() + right[3].AsInt() ||
                     right[1].AsInt() >= piggy[1].AsInt() + piggy[3].AsInt() ||
                     piggy[0].AsInt() >= right[0].AsInt() + right[2].AsInt() ||
                     right[0].AsInt() >= piggy[0].AsInt() + piggy[2].AsInt();
  EXPECT_TRUE(apart) << piggy.ToString() << " over " << right.ToString();
}

TEST_F(Match, ForFourInTrainingTheyDoTooAndARematchIsANewMatch) {
  Begin();
  anna.Tap("Training");
  anna.Tap("FourPlayers/AutoCenterer");
  anna.Tap("FourPlayers/Start");
  PlayToTheEnd();
  EXPECT_THAT(anna.Text("Sides/Theirs/Names"), HasSubstr("\n")) << "two rivals";
  anna.Tap("Choices/Rematch");
  const Json hand = PlayHand();
  EXPECT_EQ(hand["Ours"]["MatchScore"], hand["Ours"]["HandScore"]);
  EXPECT_EQ(hand["Theirs"]["MatchScore"], hand["Theirs"]["HandScore"]);
  EXPECT_GT(choices, 0);
}

TEST_F(Match, TrainingOpensAgainOnTheChoiceThatWasPlayed) {
  Begin();
  anna.Tap("Training");
  anna.Tap("FourPlayers/AutoCenterer");
  anna.Tap("FourPlayers/Start");
  anna.WaitFor("GameTablePanel");
  anna.Step(3);
  anna.Tap("Strip/Menu");
  anna.Tap("Main/Buttons/Leave");
  anna.WaitFor("TrainingPanel");
  anna.Step(1);
  const Json four = anna.Where("FourPlayers");
  EXPECT_NEAR(four[0].AsInt() + four[2].AsInt() / 2, 360, 4);
}

// The table is tappable while it still comes in: a tap on its menu then is kept, not lost.
TEST_F(Match, TheMenuTappedAsTheTableAppearsOpensOnceTheTableIsIn) {
  Begin();
  anna.Do("choose TableS_1");
  anna.WaitFor("GameTablePanel");
  ASSERT_TRUE(anna.CanTap("Strip/Menu"));
  anna.Do("tap-now Strip/Menu");
  anna.Do("patience 2");
  anna.WaitFor("GameSettingsPanel");
  anna.Step(1);
  anna.Tap("Main/Buttons/Resume");
  anna.WaitUntilGone("GameSettingsPanel");
  anna.Do("patience 30");
  anna.Do("move");
}

// The menu opened just before a hand's last move makes way for the hand's sheet, which comes over
// it: the sheet's Continue and Leave are there to tap, and the menu opens again over the sheet.
TEST_F(Match, AMenuOpenAsTheHandEndsMakesWayForItsSheet) {
  SetTable("Table_1", R"({"points": 11})");
  Begin();
  anna.Do("deal 7");
  anna.Do("choose Table_1");
  for (int step = 0;; ++step) {
    ASSERT_LT(step, 400) << "the player's last card never came";
    const Json turn = anna.Do("turn");
    const bool mine = turn["atTable"].AsBool() && turn["mine"].AsBool();
    if (mine && turn["held"].AsInt() == 1 && turn["deal"].AsString().ends_with(" []")) break;
    if (mine) {
      anna.Do("move");
    } else {
      anna.Step(0.2);
    }
  }
  anna.Do("move");
  anna.Do("tap-now Strip/Menu");
  anna.WaitFor("GameSettingsPanel");
  ASSERT_FALSE(anna.Sees("Choices/Continue")) << "the menu must open before the sheet comes";

  anna.WaitFor("Choices/Continue");
  anna.WaitUntilGone("GameSettingsPanel");
  EXPECT_TRUE(anna.CanTap("Choices/Leave"));
  anna.Tap("Strip/Menu");
  anna.WaitFor("GameSettingsPanel");
  EXPECT_TRUE(anna.CanTap("Main/Buttons/Resume"));
  anna.Tap("Main/Buttons/Resume");
  anna.WaitUntilGone("GameSettingsPanel");
  anna.Tap("Choices/Continue");
  anna.Do("move");
}

TEST_F(Match, APaidTableChargesAndPaysOnceThoughAnAnswerIsLost) {
  SetTable("Table_1");
  SetTable("Table_2", R"({"material": "Table_2",
                          "unlockAction": {"parameter": "wins.Table_1", "threshold": 1}})");
  server.WriteConfig("levels.json", R"({"type": "levels", "serverOnly": true,
                                        "content": {"steps": [50, 5000]}})");
  // Only the win reaches the next level, however many losses come before it.
  server.WriteConfig("match_rules.json", R"({"type": "matchRules", "serverOnly": true, "content": {
      "multiplayerExperience": {"won": 50, "drawn": 0, "lost": 0},
      "trainingExperience": {"won": 20, "drawn": 12, "lost": 8},
      "trainingTableIds": ["TableT_2", "TableT_S"], "trainingPrize": {"type": "Coins", "value": 100}}})");
  Begin();
  anna.Expect("RpcAsync(EndMatch)");
  anna.Expect("Request timeout");
  anna.Do("lose EndMatch 1");
  Win("Table_1");
  EXPECT_EQ(anna.Text("WonCoins"), "+200");
  anna.WaitFor("NewLevel");

  anna.Tap("Choices/Rematch");
  EXPECT_THAT(anna.Text("Toast"), HasSubstr("WAS DECLINED"));
  anna.WaitFor("ChooseTablePanel");
  EXPECT_EQ(Coins(), 1000 - staked + 200);
  anna.Tap("Show");  // the table that has opened presents itself
  anna.Do("choose Table_2");
  anna.WaitFor("GameTablePanel");
}

TEST_F(Match, AWeightedTablesReelLandsOnWhatTheServerDrew) {
  SitAtTheWeightedTable();
  anna.WaitFor("JackpotCoins");
  anna.WaitFor("Jackpot/Amount");
  EXPECT_THAT(anna.Text("JackpotReel/target"), testing::EndsWith("7\n5\n0"));
  EXPECT_EQ(anna.Text("Jackpot/Amount"), "750");
  EXPECT_TRUE(anna.Do("move")["played"].AsBool());
}

// A win's coins count up on the bar from the balance before them, never ahead of their flight; a
// stake made on the server with no gain to show, as by another device, reaches the bar at once.
TEST_F(Match, TheBarCountsAWinUpFromTheBalanceBeforeAndShowsAChangeThatNoGainShowsAtOnce) {
  SetTable("Table_1");
  SetTable("Table_2", R"({"fee": {"type": "Tokens", "value": 2}})");
  Begin();
  const std::string coins = "Balances/Place/Content/Coins/Value";
  const std::string tokens = "Balances/Place/Content/Tokens/Value";
  Win("Table_1");
  const int64_t before = 1000 - staked;
  const int64_t prize = std::stoll(anna.Text("WonCoins").substr(1));
  const std::string flight = Format("CGA {0} Coins", prize);
  anna.WaitFor(flight);
  std::vector<int64_t> shown;
  while (anna.Sees(flight)) {
    shown.push_back(anna.Balance(coins));
    anna.Step(0.05);
  }
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), before) << "the bar waits for the coins to land";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << testing::PrintToString(shown);
  Leave();
  const int64_t after = before + prize;
  EXPECT_EQ(anna.Balance(coins), after);
  EXPECT_EQ(Coins(), after);

  const int64_t tokensBefore = anna.Balance(tokens);
  anna.Do(R"(call StartMatch {"matchConfigKey": "Table_2", "matchId": "journey-elsewhere"})");
  anna.Step(1);
  EXPECT_EQ(anna.Balance(coins), after - 100);
  EXPECT_EQ(anna.Balance(tokens), tokensBefore - 2);
}

/// The text drawn over the bar's star on `screen`, whatever draws it there (null if none).
Json TextOnTheStar(Player& player, const Json& screen) {
  const Json star = player.Do("check PlayerBar/Experience/Star")["rect"];
  if (star.IsNull()) return Json();
  const auto within = [&star](const Json& rect) {
    const double x = rect[0].AsDouble() + rect[2].AsDouble() / 2;
    const double y = rect[1].AsDouble() + rect[3].AsDouble() / 2;
    return x >= star[0].AsDouble() && x <= star[0].AsDouble() + star[2].AsDouble() &&
           y >= star[1].AsDouble() && y <= star[1].AsDouble() + star[3].AsDouble();
  };
  // Back to front: the last text on the star is the one drawn over it.
  Json front;
  for (const Json& text : screen["texts"].Items()) {
    if (within(text["rect"])) front = text;
  }
  return front;
}

// The experience flies to the bar's star under a copy of the star that covers it: the copy shows
// the level too, so the star is never drawn without its number while the gain flies.
TEST_F(Match, TheBarsStarShowsItsLevelWhileExperienceFliesToIt) {
  SetTable("Table_1");
  Begin();
  Win("Table_1");
  const std::regex flight("CGA [0-9]+ XP");
  for (double waited = 0; waited < 6; waited += 0.05) {
    const Json screen = anna.Screen();
    if (!std::regex_search(screen.ToString(), flight)) {
      anna.Step(0.05);
      continue;
    }
    const Json front = TextOnTheStar(anna, screen);
    ASSERT_FALSE(front.IsNull()) << "no number on the star";
    EXPECT_TRUE(std::regex_search(front["path"].AsString(), flight)) << front.ToString();
    EXPECT_EQ(front["text"].AsString(), anna.Text("PlayerBar/Level"));
    return;
  }
  FAIL() << "no experience flew to the bar";
}

// Wins ended at once pile their experience up at the tables, where no bar shows it; at home it
// flies in one gain after another, the later ones setting out while the first celebrates the new
// level. Once the star has shown the new level, it never reads an older one again.
TEST_F(Match, TheBarsStarNeverGoesBackToAnOlderLevelWhileLaterGainsFlyToIt) {
  SetTable("Table_1");
  server.WriteConfig("levels.json", R"({"type": "levels", "serverOnly": true,
                                        "content": {"steps": [50]}})");
  Begin();
  MakeDeveloper(server, anna);
  anna.StartAtHome();
  const std::string before = anna.Text("PlayerBar/Level");
  for (int win = 0; win < 5; ++win) {
    anna.Do("choose Table_1");
    anna.WaitFor("DeveloperInstantEndMatchMenu");
    anna.Tap("Win");
    anna.WaitUntilGone("DeveloperInstantEndMatchMenu");
    anna.WaitUntilGone("JoinRoomSpinner");
    anna.Step(1);
  }
  anna.Back();
  anna.WaitFor("New Home");
  int highest = 0;
  std::string seen;
  for (double waited = 0; waited < 12; waited += 0.05) {
    const Json front = TextOnTheStar(anna, anna.Screen());
    if (!front.IsNull()) {
      const int level = std::atoi(front["text"].AsString().c_str());
      seen += Format(" {0}", level);
      ASSERT_GE(level, highest) << "the star went back to an older level:" << seen << " ("
                                << front.ToString() << ")";
      highest = level;
    }
    anna.Step(0.05);
  }
  EXPECT_EQ(anna.Text("PlayerBar/Level"), ToText(std::atoi(before.c_str()) + 5));
  EXPECT_EQ(highest, std::atoi(before.c_str()) + 5) << seen;
}

// A refund whose answer is lost is paid once and offered no more: asked again, the server tells
// what it gave back, where the popup came back at each start and then said the stake was lost.
TEST_F(Match, AKilledMatchsRefundWhoseAnswerIsLostIsPaidOnceAndNotOfferedAgain) {
  SetTable("Table_1");
  Begin();
  KillAMatchUnderWay();
  anna.Expect("Request timeout");
  anna.Expect("Generic Error while calling Api");
  anna.Do("lose RefundTable_consume 1");
  anna.Tap("RefundTablePopup/Refund");
  anna.Step(20);
  anna.WaitUntilGone("RefundTablePopup");
  EXPECT_EQ(Coins(), 1000);
  AtHomeAgainNoRefundIsOffered(1000, "the refund paid is not offered again");
}

// While a refund is on its way its wait shows on the popup's button, in place of its words, and the
// popup's words and the coins that it gives back stay in sight with no spinner over them; the popup
// takes no tap and no back key meanwhile, and closes once the refund is paid.
TEST_F(Match, ARefundOnItsWayShowsItsWaitOnItsButtonAndThePopupStaysInSight) {
  SetTable("Table_1");
  Begin();
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    anna.Skip(TimeSpan::FromHours(25));  // a stake comes back once a day
    // The day's popups at home go first.
    for (int quiet = 0, look = 0; quiet < 3 && look < 12; ++look) {
      anna.Step(1);
      const bool home = anna.Screen()["panels"].ToString() == R"(["New Home"])";
      quiet = home ? quiet + 1 : 0;
      if (!home) anna.Back();
    }
    KillAMatchUnderWay();
    anna.WaitFor("RefundTablePopup/Refund");
    anna.Step(1);
    const int64_t before = Coins();
    anna.Do("stall RefundTable_consume");
    anna.Tap("RefundTablePopup/Refund");
    EXPECT_EQ(anna.AmissWithItsWaitOn("RefundTablePopup/Refund",
                                      {"RefundTablePopup/Message", "RefundTablePopup/RefundCoins"}),
              "")
        << at;
    anna.Shot(Format("/tmp/tresk/build/refund_wait_{0}_{1}.png", size, language));
    EXPECT_EQ(anna.TakenDuringItsWaitOn("RefundTablePopup/Refund"), "") << at;
    anna.Do("heal");
    anna.WaitUntilGone("RefundTablePopup");
    EXPECT_EQ(Coins(), before + 100) << at;
  });
}

// A refund whose answers never come, both lost or the game killed before the first, is paid by the
// server all the same: the last refund has moved since the ask, so the match is forgotten as paid,
// where the next start said that its stake was lost, and a day later offered it again.
TEST_F(Match, ARefundWhoseAnswersNeverCameIsForgottenAsPaid) {
  SetTable("Table_1");
  Begin();
  anna.Expect("Request timeout");
  anna.Expect("Generic Error while calling Api");
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "the game killed" : "both answers lost");
    KillAMatchUnderWay();
    anna.Do(killed ? "lose RefundTable_consume 1" : "lose RefundTable_consume 2");
    anna.Tap("RefundTablePopup/Refund");
    if (killed) {
      anna.Step(1);
    } else {
      anna.Step(35);
      anna.WaitUntilGone("RefundTablePopup");
    }
    EXPECT_EQ(Coins(), 1000);
    for (const int hours : {0, 25}) {
      SCOPED_TRACE(hours);
      AtHomeAgainNoRefundIsOffered(1000, "the refund paid told of or offered again", hours);
    }
  }
}

// A refund asked for that never reached the server, both tries failing, while the account's other
// game has its own match refunded: the last refund moves for that match, and home asks for this
// one's again, which the server refuses, one stake coming back in the hours between refunds; the
// next home tells the stake lost, once, where it was forgotten without a word.
TEST_F(Match, ARefundThatNeverCameIsAskedAgainAndToldLostWhenAnotherMatchWasRefundedMeanwhile) {
  SetTable("Table_1");
  Begin();
  anna.Expect("Cannot connect");
  anna.Expect("Generic Error while calling Api");
  KillAMatchUnderWay();
  anna.Do("fail RefundTable_consume 2");
  anna.Tap("RefundTablePopup/Refund");
  anna.Step(5);
  anna.WaitUntilGone("RefundTablePopup");
  EXPECT_EQ(Coins(), 900) << "the refund never reached the server";
  const std::string other = R"({"matchConfigKey": "Table_1", "matchId": "the other game's"})";
  anna.Do("call StartMatch " + other);
  anna.Do("call RefundTable_consume " + other);
  EXPECT_EQ(Coins(), 900);
  AtHomeAgainNoRefundIsOffered(900, "asked again at home, and refused");
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("RefundTablePopup/Close");
  EXPECT_FALSE(anna.Sees("RefundTablePopup/Refund"));
  anna.Shot("/tmp/tresk/build/refund_refused_told_lost.png");
  anna.Tap("RefundTablePopup/Close");
  anna.WaitUntilGone("RefundTablePopup");
  AtHomeAgainNoRefundIsOffered(900, "told once");
  AtHomeAgainNoRefundIsOffered(900, "nor a day later", 25);
}

// A start whose answer is lost is called off, which pays its stake back: that is no refund that the
// player asked for, so a match killed just after it is offered back, where the popup said that its
// stake was lost.
TEST_F(Match, AStartCalledOffLeavesTheRefundOfALaterMatchOnOffer) {
  SetTable("Table_1");
  Begin();
  ChooseWithTheStartsAnswerLost(anna, "Table_1");
  EXPECT_EQ(Coins(), 1000) << "the start called off";
  EXPECT_TRUE(anna.Sees("New Home"));
  KillAMatchUnderWay();
  ASSERT_TRUE(anna.Sees("RefundTablePopup/Refund"));
  EXPECT_EQ(anna.Text("RefundCoins"), "100");
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup");
  EXPECT_EQ(Coins(), 1000);
}

// A start whose answer is lost is called off while the server is still out of reach, and so is it
// at the home that the game comes back to: the start that the server took is remembered, and the
// next home, the server back, calls it off, once.
TEST_F(Match, AStartThatCouldNotBeCalledOffIsCalledOffAtTheNextHome) {
  SetTable("Table_1");
  Begin();
  anna.Expect("Cannot connect");
  anna.Do("fail RefundTable_consume always");
  ChooseWithTheStartsAnswerLost(anna, "Table_1");
  EXPECT_TRUE(anna.Sees("New Home"));
  EXPECT_EQ(Coins(), 900) << "the server holds the start";
  anna.Do("heal");
  AtHomeAgainNoRefundIsOffered(1000, "called off at home");
  AtHomeAgainNoRefundIsOffered(1000, "paid back once");
}

// The game is killed while a start's answer is awaited, the server having taken it: the start was
// kept as it went, and the next home calls it off, once, where its stake was gone for a match
// whose table never showed.
TEST_F(Match, AStartKilledBeforeItsAnswerIsCalledOffAtTheNextHome) {
  SetTable("Table_1");
  Begin();
  anna.Do("lose StartMatch 1");
  anna.Do("choose Table_1");
  const auto taken = [&] {
    return kills::Count(server.DatabaseFile(),
                        "SELECT COUNT(*) FROM played_matches WHERE start_answer != ''", {});
  };
  for (int quarter = 0; quarter < 40 && taken() == 0; ++quarter) anna.Step(0.25);
  ASSERT_EQ(taken(), 1) << "the server holds the start";
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  for (int start = 0; start < 2; ++start) AtHomeAgainNoRefundIsOffered(1000, "called off, once");
}

// The game restarts in place while a start is on its way, the server having taken it: the new run's
// home calls the start off, whether its answer was lost or comes after the call-off, and the player
// neither pays for a table never shown nor is offered a refund.
TEST_F(Match, AStartOnItsWayAcrossAResetInPlaceCostsNothing) {
  SetTable("Table_1");
  Begin();
  const auto rows = [&](const char* where) {
    return kills::Count(server.DatabaseFile(),
                        std::string("SELECT COUNT(*) FROM played_matches WHERE ") + where, {});
  };
  for (const bool late : {false, true}) {
    SCOPED_TRACE(late ? "the start's answer coming after the call-off" : "the start's answer lost");
    if (late) {
      // A run restarted in place draws the match ids that it drew before, as a test's runs do.
      anna.Kill();
      anna.StartAtHome();
    }
    anna.Do(late ? "late StartMatch" : "lose StartMatch 1");
    anna.Do("choose Table_1");
    const int taken = rows("start_answer != ''");
    for (int quarter = 0; quarter < 16 && rows("start_answer != ''") == taken; ++quarter) {
      anna.Step(0.25);
    }
    ASSERT_EQ(rows("start_answer != ''"), taken + 1) << "the server holds the start";
    ASSERT_FALSE(anna.Sees("GameTablePanel"));
    anna.Do("reset");
    anna.WaitFor("New Home");
    anna.Step(5);
    EXPECT_EQ(rows("refunded = 1"), taken + 1) << "called off at the new run's home";
    if (late) {
      anna.Do("heal");
      anna.Step(5);
    }
    EXPECT_FALSE(anna.Sees("GameTablePanel"));
    EXPECT_FALSE(anna.Sees("RefundTablePopup"));
    EXPECT_EQ(Coins(), 1000);
  }
  AtHomeAgainNoRefundIsOffered(1000, "nothing left to call off or offer");
}

TEST_F(Match, AMatchThatWasKilledIsRefundedOnce) {
  SetTable("Table_1");
  Begin();
  KillAMatchUnderWay();
  EXPECT_EQ(anna.Text("RefundCoins"), "100");
  const Json tile = anna.Where("RefundTablePopup/RefundCoins");
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitFor("CGA 100 Coins");  // the coins fly to the balance, as any gain
  // Its content spans from the middle of the tile, below, to the coin of the balance.
  EXPECT_TRUE(anna.Sees("RefundTablePopup/RefundCoins")) << "the coins set out from the tile";
  const Json flight = anna.Where("CGA 100 Coins/Content");
  const Json balance = anna.Where("Balances/Place/Content/Coins");
  const auto at = [](const Json& rect, int i) { return rect[i].AsInt(); };
  const int fromX = at(tile, 0) + at(tile, 2) / 2, fromY = at(tile, 1) + at(tile, 3) / 2;
  EXPECT_NEAR(at(flight, 1) + at(flight, 3), fromY, 2);
  EXPECT_TRUE(std::abs(at(flight, 0) - fromX) <= 2 ||
              std::abs(at(flight, 0) + at(flight, 2) - fromX) <= 2);
  EXPECT_GE(at(flight, 1), at(balance, 1));
  EXPECT_LE(at(flight, 1), at(balance, 1) + at(balance, 3));
  anna.WaitUntilGone("RefundTablePopup");
  EXPECT_EQ(Coins(), 1000);

  // Another one killed within the day: its stake is lost, and the next start says so, once.
  KillAMatchUnderWay();
  EXPECT_TRUE(anna.Sees("RefundTablePopup/Close"));
  EXPECT_FALSE(anna.Sees("RefundTablePopup/Refund"));
  // Tapped twice, it goes back once, and fails no way back: the second tap, as it goes, is not
  // heard.
  anna.Tap("RefundTablePopup/Close");
  EXPECT_FALSE(anna.Try("tap-now RefundTablePopup/Close")["ok"].AsBool());
  anna.WaitUntilGone("RefundTablePopup");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("New Home"));
  EXPECT_EQ(Coins(), 900);

  AtHomeAgainNoRefundIsOffered(900, "a day later", 25);
}

TEST_F(Match, TheStripsTextsGiveWayWhileTheStakeBringsTheBalancesOverThem) {
  SetTable("Table_1");
  Begin();
  anna.Do("choose Table_1");
  anna.WaitFor("GameTablePanel");
  const std::string coins = "Balances/Place/Content/Coins";
  anna.WaitFor(coins);
  anna.Step(0.3);
  ASSERT_TRUE(anna.Sees(coins));
  EXPECT_FALSE(anna.Sees("Strip/Match") || anna.Sees("Strip/Score"));
  anna.WaitUntilGone(coins);
  anna.Step(0.3);
  EXPECT_TRUE(anna.Sees("Strip/Match") && anna.Sees("Strip/Score"));
}

TEST_F(Match, AStartThatTheServerDeniesNeverOpensTheTable) {
  SetTable("Table_1");
  Begin();
  // The game keeps the old price, which the player can pay, while the server asks for more.
  anna.Do("stall readConfigObjects");
  server.Kill();
  SetTable("Table_1", R"({"bet": {"type": "Coins", "value": 5000}})");
  server.Start();
  // The refusal is the toast's to tell, and no error of the game's, which would fail the journey.
  anna.Do("choose Table_1");
  for (int second = 0; second < 5; ++second) {
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("GameTablePanel"));
  }
  EXPECT_FALSE(anna.Sees("NotEnoughPopup")) << "the game knew the new price";
  anna.Do("heal");
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(Match, AResultThatTheServerRefusesIsShownAndItsStakeOfferedBack) {
  SetTable("Table_1");
  Begin();
  anna.Expect("RpcAsync(EndMatch)");
  anna.Expect("Cannot connect");
  anna.Do("fail EndMatch always");
  anna.Do("choose Table_1");
  PlayToTheEnd();
  EXPECT_TRUE(anna.Sees("NotRecorded"));
  EXPECT_FALSE(anna.Sees("Rewards") || anna.Sees("Choices/Rematch"));
  BuildTheTableAgain(anna);  // the same sheet, its result not sent again
  anna.Step(1.5);
  EXPECT_TRUE(anna.Sees("NotRecorded"));
  EXPECT_FALSE(anna.Sees("Rewards") || anna.Sees("Choices/Rematch"));
  EXPECT_TRUE(anna.Do("turn")["over"].AsBool());
  Leave();
  anna.Back();
  EXPECT_EQ(anna.Text("RefundCoins"), "100");
}

// The table is left while its end is held, the menu saying that its result stands: the end, sent
// again on its own, settles the refund.
// An end that lands leaves nothing to refund, and the popup offers none while it may land; one
// that then fails, the table gone, leaves the stake to come back, once.
TEST_F(Match, ATableLeftWhileItsEndIsOnItsWayIsRefundedOnlyIfTheEndFails) {
  SetTable("Table_1");
  Begin();
  for (const char* text : {"RpcAsync(EndMatch)", "Request timeout", "Cannot connect"}) {
    anna.Expect(text);
  }
  for (const bool fails : {false, true}) {
    SCOPED_TRACE(fails ? "failed" : "answered");
    const int64_t balance = Coins();
    // Its first two tries are held, and those after them pass, or fail at once.
    anna.Do(fails ? "stall EndMatch 2" : "stall EndMatch always");
    ASSERT_NO_FATAL_FAILURE(WinAtTheFirstTableWithTheEndHeld(anna, "Choices/Rematch"));
    anna.Tap("Strip/Menu");
    anna.Tap("Main/Buttons/Leave");
    // The match is over: leaving gives nothing up, and the menu does not say it would.
    EXPECT_EQ(anna.Text("Confirm/Message"),
              "The match is over: its result stands, even if you leave now.");
    anna.Tap("ConfirmLeave");
    anna.WaitFor("ChooseTablePanel");
    if (fails) anna.Do("fail /v1/rpc/EndMatch always");
    anna.Back();
    anna.WaitFor("New Home");
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("RefundTablePopup")) << "offered while the end may still land";
    if (!fails) {
      anna.Do("heal");
      anna.Step(8);
      EXPECT_FALSE(anna.Sees("RefundTablePopup")) << "the end landed";
      EXPECT_EQ(Coins(), balance - 100 + 200) << "staked and paid once";
      continue;
    }
    anna.WaitFor("RefundTablePopup/Refund");
    EXPECT_EQ(anna.Text("RefundCoins"), "100");
    anna.Tap("RefundTablePopup/Refund");
    anna.WaitUntilGone("RefundTablePopup");
    EXPECT_EQ(Coins(), balance) << "the stake came back, and nothing was won";
    anna.Do("heal");
    anna.Step(2);
    AtHomeAgainNoRefundIsOffered(balance, "the next start offers nothing more");
  }
}

// A won match's end fails while the server is away, or is still on its way (short of the server,
// or done there with its answer held) when the game is killed at the sheet: the next start sends
// it again, which pays the win once and leaves no stake to offer back; the start after that pays
// nothing more.
TEST_F(Match, AWinWhoseEndNeverHadItsAnswerIsPaidOnceAtTheNextStart) {
  SetTable("Table_1");
  Begin();
  for (const char* text : {"RpcAsync(EndMatch)", "Cannot connect", "Request timeout"}) {
    anna.Expect(text);
  }
  int64_t balance = 1000;
  for (const std::string fault : {"fail", "stall", "late"}) {
    SCOPED_TRACE(fault);
    anna.Do(fault + " EndMatch always");
    if (fault == "fail") {
      WinAtTheFirstTable(anna);
      EXPECT_TRUE(anna.Sees("NotRecorded"));
    } else {
      ASSERT_NO_FATAL_FAILURE(WinAtTheFirstTableWithTheEndHeld(anna, "Choices/Rematch"));
    }
    balance += 100;
    for (int start = 0; start < 2; ++start) {
      anna.Kill();
      anna.StartAtHome();
      anna.Step(3);
      EXPECT_FALSE(anna.Sees("RefundTablePopup")) << "a stake offered back for a match paid";
      // The win's coins fly at home once the new table's celebration has gone.
      for (int second = 0; second < 10 && anna.Balance() != balance; ++second) {
        if (anna.Sees("UnlockTablePopup/Close")) anna.Tap("UnlockTablePopup/Close");
        anna.Step(1);
      }
      EXPECT_EQ(Coins(), balance) << "staked and paid once";
    }
  }
}

// The stake of a match whose end failed is offered back, and the end lands while the offer is
// open, sent again as the socket connects anew: the refund then gives nothing back and says that
// the match was won, its win flying to the balance only once the popup has gone, and paid once.
TEST_F(Match, AnEndThatLandsUnderTheRefundsOfferLeavesNothingToRefund) {
  SetTable("Table_1");
  Begin();
  WinWhoseEndFailsAndComeHomeToItsRefund();
  anna.Do("cut");
  EXPECT_EQ(Coins(), 900) << "the end sent again, its win waits while the popup stands";
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup/Refund");
  EXPECT_EQ(anna.Text("RefundTablePopup/Message"),
            "Your last match was recorded as won, and its prize is yours.");
  EXPECT_EQ(Coins(), 900) << "nothing flies over the popup's words";
  anna.Tap("RefundTablePopup/Close");
  anna.WaitUntilGone("RefundTablePopup");
  EXPECT_EQ(Coins(), 1100);
}

// A won match's end fails, kept to be sent again, and its stake is offered back: the server back,
// the refund sends the end first, which pays the win and settles the match, where the refund gave
// the stake back and the server then refused the end, the win lost. The popup says that the match
// was won, and its win flies once the popup has gone, where the popup said only that the stake
// does not come back while the win flew over its words.
TEST_F(Match, TheRefundOfAMatchWhoseEndIsKeptSendsThatEndFirst) {
  SetTable("Table_1");
  Begin();
  WinWhoseEndFailsAndComeHomeToItsRefund();
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup/Refund");
  EXPECT_EQ(anna.Text("RefundTablePopup/Message"),
            "Your last match was recorded as won, and its prize is yours.");
  anna.Shot("/tmp/tresk/build/refund_end_first.png");
  EXPECT_EQ(Coins(), 900) << "nothing flies over the popup's words";
  anna.Tap("RefundTablePopup/Close");
  anna.WaitUntilGone("RefundTablePopup");
  EXPECT_EQ(Coins(), 1100) << "the win paid";
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("RefundTablePopup"));
  EXPECT_EQ(Coins(), 1100);
}

// A match at a table that cost nothing is killed under way: there is nothing to give back, so home
// offers nothing, where it offered the stake back and its refund, of nothing, then put off for a
// day the refund of a paid match killed next.
TEST_F(Match, AKilledMatchThatCostNothingIsOfferedNoRefund) {
  SetTable("Table_1", R"({"bet": {"type": "Coins", "value": 0}})");
  SetTable("Table_2", R"({"material": "Table_2"})");
  Begin();
  KillAMatchUnderWay();
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("RefundTablePopup")) << "a stake of nothing offered back";
  anna.Do("choose Table_2");
  anna.Do("move");
  anna.Step(2);
  anna.Kill();
  anna.StartAtHome();
  ASSERT_TRUE(anna.Sees("RefundTablePopup/Refund"));
  EXPECT_EQ(anna.Text("RefundCoins"), "100");
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup");
  EXPECT_EQ(Coins(), 1000);
}

TEST_F(Match, LeavingIsCleanAtAnyMoment) {
  SetTable("TableS_1", R"({"players": 4, "treskone": true})");
  Begin();
  const auto sitDown = [&] {
    anna.Do("choose TableS_1");
    anna.WaitFor("GameTablePanel");
  };
  // While the stakes fly, during the deal, and as a card lands.
  const std::pair<bool, double> moments[] = {{false, 0.5}, {false, 3}, {true, 0}};
  for (const auto& [afterMove, seconds] : moments) {
    sitDown();
    if (afterMove) anna.Do("move");
    anna.Step(seconds);
    LeaveFromTheMenu();
  }
  // While a bot thinks: its search is held until the table has gone.
  sitDown();
  anna.Do("move");
  anna.Do("hold");
  anna.Do("held");
  LeaveFromTheMenu();
  anna.Do("release");
  anna.Step(2);

  EXPECT_EQ(Coins(), 600);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("RefundTablePopup"));
}

TEST_F(Match, TheMatchCommandClosesTheCelebrationOfANewTable) {
  SetTable("Table_1");
  SetTable("Table_2", R"({"material": "Table_2",
                          "unlockAction": {"parameter": "wins.Table_1", "threshold": 1}})");
  Begin();
  // No hand is held against the rules here.
  anna.Do("animations 3");
  for (int tries = 0; !anna.Do("match Table_1")["won"].AsBool(); ++tries) ASSERT_LT(tries, 8);
  anna.WaitFor("UnlockTablePopup");
  anna.PlayMatch("Table_1");
}

// A notification tapped at the table opens its screen mid-hand; back there, the table is built
// again and shows the hand as it stood, each seat's moves played again at once: the same cards in
// the hands, on the table and in the piles, the player still to play, and the hand plays on.
TEST_F(Match, ATableBuiltAgainMidHandShowsTheHandAsItStood) {
  SetTable("Table_1");
  Begin();
  anna.Do("choose Table_1");
  for (int move = 0; move < 4; ++move) anna.Do("move");
  const auto mine = [](const Json& turn) { return turn["mine"].AsBool(); };
  const Json before = TurnAtRest(mine);
  ASSERT_GE(before["plays"].AsInt(), 7);
  BuildTheTableAgain(anna);
  const Json after = TurnAtRest(mine);
  EXPECT_EQ(after["plays"].AsInt(), before["plays"].AsInt());
  EXPECT_EQ(after["zones"], before["zones"])
      << after["zones"].ToString() << " where " << before["zones"].ToString();
  EXPECT_EQ(Reported("GameStarted "), 1) << "the match starts once";
  const Json hand = anna.Do("hand");
  EXPECT_EQ(hand["Ours"]["Cards"].AsInt() + hand["Theirs"]["Cards"].AsInt(), 40);
  EXPECT_EQ(hand["moves"].AsInt(), 40 - 4);
}

// Built again while the sheet of a hand shows, in a match that goes on, the table shows that sheet
// again with the hand's figures, counted once, and its Continue deals the next hand from a deal
// of its own.
TEST_F(Match, ATableBuiltAgainOnAHandsSheetShowsItAgainAndGoesOnFromThere) {
  SetTable("Table_1", R"({"points": 11})");
  Begin();
  anna.Do("deal 7");
  anna.Do("choose Table_1");
  const auto dealt = [&] {
    return TurnAtRest([](const Json& turn) { return turn["plays"].AsInt() == 0; })["deal"].StringOr(
        "");
  };
  const std::string firstDeal = dealt();
  const Json first = PlayHand();
  ASSERT_FALSE(first["finished"].AsBool());
  ASSERT_TRUE(anna.CanTap("Choices/Continue"));
  const std::string before = SheetFigures();

  BuildTheTableAgain(anna);
  anna.WaitFor("Choices/Continue");
  anna.Step(1.5);
  EXPECT_EQ(SheetFigures(), before);
  const Json again = anna.Do("turn");
  EXPECT_TRUE(again["over"].AsBool());
  EXPECT_EQ(again["score"]["Ours"]["MatchScore"], first["Ours"]["MatchScore"]);
  EXPECT_EQ(again["score"]["Theirs"]["MatchScore"], first["Theirs"]["MatchScore"]);

  anna.Tap("Choices/Continue");
  EXPECT_NE(dealt(), firstDeal) << "the next hand has a deal of its own";
  const Json second = PlayHand();
  EXPECT_EQ(second["Ours"]["MatchScore"].AsInt() + second["Theirs"]["MatchScore"].AsInt(),
            first["Ours"]["MatchScore"].AsInt() + first["Theirs"]["MatchScore"].AsInt() +
                second["Ours"]["HandScore"].AsInt() + second["Theirs"]["HandScore"].AsInt())
      << "each hand counts once";
}

// Built again while the sheet of a finished match shows, the table shows that sheet again, its
// prizes and its Rematch, and deals no further hand: the match is settled and counted once.
TEST_F(Match, ATableBuiltAgainOnAFinishedMatchsSheetShowsItAgainAndDealsNoMore) {
  SetTable("Table_1");
  Begin();
  Win("Table_1");
  anna.WaitFor("Choices/Rematch");
  anna.Step(1.5);
  const std::string before = SheetFigures();
  const int64_t balance = anna.Balance();
  const int ended = Reported("GameEnded ");

  BuildTheTableAgain(anna);
  anna.Step(1.5);
  const Json turn = anna.Do("turn");
  EXPECT_TRUE(turn["over"].AsBool()) << turn.ToString();
  anna.WaitFor("Choices/Rematch");
  EXPECT_EQ(SheetFigures(), before);
  EXPECT_EQ(Reported("GameEnded "), ended) << "the match is settled once";
  Leave();
  EXPECT_EQ(Coins(), balance) << "nothing is paid again";
}

// Built again while its reel still turns, a weighted table shows the jackpot that the reel drew.
TEST_F(Match, AWeightedTableBuiltAgainDuringItsReelShowsTheJackpotItDrew) {
  SitAtTheWeightedTable();
  anna.Step(0.5);
  ASSERT_TRUE(anna.Sees("JackpotReel"));
  TapANotificationToTheStore(anna);  // and back at once, the reel still turning
  anna.Back();
  anna.WaitFor("Jackpot/Amount");
  EXPECT_EQ(anna.Text("Jackpot/Amount"), "750");
  EXPECT_FALSE(anna.Sees("JackpotReel"));
  EXPECT_TRUE(anna.Do("move")["played"].AsBool());
}

// Built again while the server's answer to the match's end is awaited, the table asks for it
// again and shows the sheet once an answer comes, whether the server had done the call ("late")
// or not yet ("stall"), and whether the answer lands at the table or while a screen is over it:
// the match is settled and paid once. The end is asked again every few seconds, so the fault
// holds every ask until it is healed.
TEST_F(Match, ATableBuiltAgainWhileItsEndIsAwaitedSettlesItOnce) {
  SetTable("Table_1");
  Begin();
  anna.Expect("RpcAsync(EndMatch)");
  anna.Expect("Request timeout");
  for (const auto& [fault, answeredAway] : {std::pair{"late", false}, std::pair{"stall", true}}) {
    SCOPED_TRACE(fault);
    const int64_t balance = anna.Balance();
    const int ended = Reported("GameEnded ");
    anna.Do(Format("{0} EndMatch always", fault));
    ASSERT_NO_FATAL_FAILURE(WinAtTheFirstTableWithTheEndHeld(anna, "Choices/Rematch"));
    HealTheHeldEnd(anna, answeredAway, 6, "Choices/Rematch");
    EXPECT_TRUE(anna.Do("turn")["over"].AsBool());
    EXPECT_EQ(anna.Text("WonCoins"), "+200");
    EXPECT_EQ(Reported("GameEnded "), ended + 1) << "the match is settled once";
    Leave();
    EXPECT_EQ(Coins(), balance - 100 + 200) << "staked and paid once";
  }
}

// With the socket down the balances follow the answers, which may land out of their order: the
// first match's end, held, lands after the second match has been staked and paid. Its older
// balance is not taken over the newer one, which pays the entry of a dearer table.
TEST_F(Match, WithTheSocketDownAnEndAnsweredLateBringsNoOlderBalanceOverANewerOne) {
  SetTable("Table_1");
  SetTable("Table_2", R"({"bet": {"type": "Coins", "value": 1150}})");
  Begin();
  anna.Expect("RpcAsync(EndMatch)");
  anna.Expect("Request timeout");
  anna.Expect("Arranged failure");
  const int64_t start = Coins();
  ASSERT_EQ(start, 1000);
  anna.Do("fail Connect always");
  anna.Do("cut");
  anna.Do("late EndMatch 1");
  for (const int64_t paid : {100, 200}) {
    WinAtTheFirstTable(anna);
    anna.WaitFor("Choices/Rematch");  // the first end is asked again, and answered
    Leave();
    EXPECT_EQ(Coins(), start + paid);
  }
  anna.Do("heal EndMatch");
  anna.Step(2);
  anna.Do("choose Table_2");
  anna.WaitFor("GameTablePanel");
  LeaveFromTheMenu();
  EXPECT_EQ(Coins(), start + 200 - 1150);
  anna.Do("heal");
  anna.Step(10);
  EXPECT_EQ(Coins(), start + 200 - 1150) << "the reconnect brings the same";
}

// The user data and the statistics come only by push: the wins counted while the socket is down
// show once it is back, on the lock of the table that they open and on the player's record.
TEST_F(Match, WhatTheServerCountedWhileTheSocketWasDownShowsOnceItIsBack) {
  SetTable("Table_1");
  SetTable("Table_2", R"({"unlockAction": {"parameter": "wins.Table_1", "threshold": 3}})");
  Begin();
  anna.Expect("Arranged failure");
  anna.Do("fail Connect always");
  anna.Do("cut");
  for (int match = 0; match < 2; ++match) {
    WinAtTheFirstTable(anna);
    anna.WaitFor("Choices/Rematch");
    Leave();
  }
  const std::string progress = "Table_2/Card/Felt/Locked/Progress/Label";
  anna.Do("heal");
  anna.Step(10);
  anna.Back();
  anna.WaitFor("New Home");
  anna.Tap("Play");
  anna.WaitFor("ChooseTablePanel");
  anna.Step(1);
  anna.Tap("Next");
  anna.Step(1);
  EXPECT_EQ(anna.Text(progress), "2/3");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Do("open NewProfile");
  anna.WaitFor("NewProfile");
  anna.Step(1);
  EXPECT_EQ(anna.Text("WinsTotal/Value"), "2 (100.0%)");
}

// A screen opened over the sheet of the win that unlocks a table, and left, leads back to the
// table; the new table is celebrated once the player leaves it, where it can be seen.
TEST_F(Match, ATableThatAWinUnlocksIsCelebratedOnLeavingTheTableNotUnderAScreenOverIt) {
  SetTable("Table_1");
  SetTable("Table_2", R"({"material": "Table_2",
                          "unlockAction": {"parameter": "wins.Table_1", "threshold": 1}})");
  Begin();
  anna.Do(Format("deal {0}", kWonDeal));
  Win("Table_1");
  anna.WaitFor("Choices/Rematch");
  BuildTheTableAgain(anna);
  EXPECT_FALSE(anna.Sees("UnlockTablePopup"));
  anna.WaitFor("Choices/Rematch");
  anna.Tap("Choices/Leave");
  anna.WaitFor("UnlockTablePopup");
  EXPECT_THAT(anna.Screen()["panels"].ToString(), HasSubstr("ChooseTablePanel"));
}

// A player who leaves at once the sheet of a win that reaches a new level sees the level
// celebrated there before the full-screen ad, and once: home does not celebrate it again.
TEST_F(Match, ALevelReachedOnASheetLeftAtOnceIsCelebratedBeforeTheAdOnce) {
  BeginWhereAWinReachesTheNextLevel();
  Win("Table_1");
  anna.Step(1);  // the sheet's rewards come a second after it
  anna.Tap("Choices/Leave");
  ExpectTheLevelCelebratedAtTheTableOnce();
}

// So does one who leaves at the sheet's first frame, before its rewards have begun to come.
TEST_F(Match, ALevelReachedOnASheetLeftAtItsFirstFrameIsCelebratedBeforeTheAdOnce) {
  BeginWhereAWinReachesTheNextLevel();
  anna.Do("choose Table_1");
  // The last `hand` answers at the first frame that offers the sheet's Leave.
  ASSERT_TRUE(PlayTheMatchOut(anna, 20)["won"].AsBool());
  anna.Tap("Choices/Leave");
  ExpectTheLevelCelebratedAtTheTableOnce();
}

TEST(MatchCommand, WorksOnAnEmptyProfileAndAgain) {
  Player anna;
  anna.StartAtHome();
  anna.PlayMatch("Table_0");
  anna.PlayMatch("Table_0");
}

/// A table for four at a size, its first hand dealt.
class TreskoneTableAtASize : public testing::TestWithParam<const char*> {
 public:
  TreskoneTableAtASize() {
    server.Kill();
    MeetWeakBots(server);
    BotsAlwaysCome(server);
    server.Start();
  }

  /// The driver's `turn` once the player's own turn shows at the table, ten seconds on at most.
  Json MyTurnShown() {
    Json turn;
    for (int frame = 0; frame < 100; ++frame) {
      turn = anna.Do("turn");
      if (turn["atTable"].AsBool() && turn["shown"].AsBool() && turn["mine"].AsBool()) break;
      anna.Step(0.1);
    }
    return turn;
  }
  /// The objects of the cards that a zone of the driver's `turn` holds.
  static std::vector<std::string> CardsOf(const Json& turn, const std::string& zone) {
    std::vector<std::string> cards;
    std::istringstream listed(turn["zones"][zone].AsString().substr(1));
    for (std::string card; listed >> card && card != "]";) cards.push_back("Cards/" + card);
    return cards;
  }

  ServerProcess server;
  Player anna{{.size = GetParam(), .server = server.Address(), .quickBots = true}};
};

// The cards on the table keep clear of the face-down hands of the side seats, through a hand that
// starts with those full.
TEST_P(TreskoneTableAtASize, TheTablesCardsKeepClearOfTheSideHands) {
  anna.StartAtHome();
  // This deal lays a card in each of the middle's four columns while the side hands hold nine.
  anna.Do("deal 35");
  anna.Do("choose TableS_1");
  anna.WaitFor("GameTablePanel");
  const auto apart = [](const Json& a, const Json& b) {
    return a[0].AsInt() + a[2].AsInt() <= b[0].AsInt() ||
           b[0].AsInt() + b[2].AsInt() <= a[0].AsInt() ||
           a[1].AsInt() + a[3].AsInt() <= b[1].AsInt() ||
           b[1].AsInt() + b[3].AsInt() <= a[1].AsInt();
  };
  // The column that a card lies in: that of the nearest of the first row's four places.
  std::vector<int> columns;
  for (const char* place : {"Middle/2", "Middle/0", "Middle/1", "Middle/3"})
    columns.push_back(anna.Where(place)[0].AsInt());
  const auto columnOf = [&](const Json& card) {
    const int centre = card[0].AsInt() + card[2].AsInt() / 2;
    int nearest = 0;
    for (int column = 1; column < 4; ++column) {
      if (std::abs(columns[column] - centre) < std::abs(columns[nearest] - centre))
        nearest = column;
    }
    return nearest;
  };
  std::set<int> besideFullHands;
  for (int move = 0; move < 10; ++move) {
    const Json turn = MyTurnShown();
    const auto table = CardsOf(turn, "-1");
    if (!table.empty() && CardsOf(turn, "3").size() >= 8) {
      for (const std::string& lying : table) besideFullHands.insert(columnOf(anna.Where(lying)));
      anna.Shot(Format("/tmp/tresk/build/treskone_table_{0}.png", GetParam()));
    }
    for (const std::string seat : {"1", "3"}) {
      for (const std::string& held : CardsOf(turn, seat)) {
        for (const std::string& lying : table) {
          EXPECT_TRUE(apart(anna.Where(lying), anna.Where(held)))
              << lying << " " << anna.Where(lying).ToString() << " under " << held << " "
              << anna.Where(held).ToString() << " of seat " << seat;
        }
      }
    }
    anna.Do("move");
  }
  EXPECT_EQ(besideFullHands.size(), 4u) << "columns with a card beside full side hands";
}

// The hand of ten is dealt at rest: each card shows a strip of itself that the player reads and
// taps, the first and the last whole in the window. On a table wider than the narrowest, as at 4:3,
// the hand opens over the room there is, to half a card and more.
TEST_P(TreskoneTableAtASize, TheHandOfTenOpensOverTheTablesWidth) {
  anna.StartAtHome();
  anna.Do("choose TableS_1");
  anna.WaitFor("GameTablePanel");
  std::vector<Json> hand;
  for (const std::string& card : CardsOf(MyTurnShown(), "0")) hand.push_back(anna.Where(card));
  ASSERT_EQ(hand.size(), 10u);
  std::sort(hand.begin(), hand.end(),
            [](const Json& a, const Json& b) { return a[0].AsInt() < b[0].AsInt(); });
  anna.Shot(Format("/tmp/tresk/build/treskone_hand_{0}.png", GetParam()));
  const Json window = anna.Where("GameTablePanel");
  const int width = hand[5][2].AsInt();
  int narrowest = width;
  for (std::size_t card = 1; card < hand.size(); ++card)
    narrowest = std::min(narrowest, hand[card][0].AsInt() - hand[card - 1][0].AsInt());
  EXPECT_GE(hand.front()[0].AsInt(), window[0].AsInt());
  EXPECT_LE(hand.back()[0].AsInt() + hand.back()[2].AsInt(), window[0].AsInt() + window[2].AsInt());
  EXPECT_GE(narrowest * 100, width * 35) << narrowest << " px of a card " << width << " px wide";
  if (std::string_view(GetParam()) == "768x1024") {
    EXPECT_GE(narrowest * 2, width) << narrowest << " px of a card " << width << " px wide";
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TreskoneTableAtASize,
                         testing::Values("450x800", "768x1024", "1080x2400"));

}  // namespace
}  // namespace tresk

#include <gmock/gmock.h>

#include <functional>
#include <random>
#include <tuple>
#include <utility>

#include "journeys/kills.h"
#include "journeys/rough_play.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A Wednesday afternoon of a tournament that lies ahead of any day the tests run on, as a
/// stepped server's clock only goes forward.
constexpr char kTournamentWednesday[] = "clock 2030-01-02T13:00:00.0000000Z";

/// Deals of a one-hand table that the driver's play wins, and loses, against its bot.
constexpr int kWon = 2;
constexpr int kLost = 1;
/// The lost run's popup's Restart.
constexpr char kRestart[] = "TournamentLostLastPopup/Screen/Card/Body/Restart/RestartButton";

/// The tournament's tables, played over one hand.
constexpr char kOneHand[] = R"({"points": 1, "visible": false, "canRematch": false,
    "canInvite": false, "fallbackToOffline": true})";

/// A player at the tournament's screen, on a server whose tournament tables are played over one
/// hand, with 200 tokens to start with.
class TournamentRun : public testing::Test {
 public:
  TournamentRun() {
    server.Kill();
    PlayAgainstWeakBots(server,
                        {{"Table_Tournament", kOneHand}, {"Table_TournamentFree", kOneHand}});
    NewPlayersGetTokens(server, 200);
  }

  void Begin() {
    StartAtHomeOnDate(server, anna, kTournamentWednesday);
    OpenThePanel();
  }

  /// From home to the tournament's screen, at rest.
  void OpenThePanel() {
    anna.Do("open TournamentPanel");
    anna.WaitFor("TournamentPanel/Screen/Body/Footer/Play");
    anna.Step(2);
  }

  /// Starts the game again at each size in each language and looks at the tournament's screen
  /// there with `look`.
  void AtEverySize(const std::function<void(const char* size, const char* language)>& look) {
    anna.AtEverySize([&](const char* size, const char* language) {
      OpenThePanel();
      look(size, language);
    });
  }

  /// Sunday, a minute before the tournament's end at 20:00.
  void AMinuteBeforeTheEnd() {
    const DateTime now =
        DateTime::Parse(anna.Do("clock")["now"].AsString(), DateStyle::RoundtripKind);
    anna.Skip(DateTime::Parse("2030-01-06T19:59:00Z", DateStyle::RoundtripKind) - now);
    anna.Step(1);
  }

  /// Buys the road prizes' reset through its popup, which then goes.
  void BuyTheRoadsReset() {
    anna.Do("open TournamentResetPrizePopup");
    anna.WaitFor("TournamentResetPrizePopup/Screen/Card/Body/Reset");
    anna.Step(1);
    anna.Tap("TournamentResetPrizePopup/Screen/Card/Body/Reset");
    anna.WaitFor("SystemDialog");
    anna.Tap("SystemDialog/Accept");
    anna.WaitUntilGone("TournamentResetPrizePopup");
  }

  /// Plays the next match of the run from the screen over that deal, and is back on the screen.
  bool Play(int deal) {
    anna.Do(Format("deal {0}", deal));
    anna.Tap("Footer/Play");
    anna.WaitFor("GameTablePanel");
    return PlayTheHandAndLeaveTo(anna, "TournamentPanel", 8);
  }

  /// Leaves the match from the table's menu, confirming where the menu asks first.
  void LeaveFromTheMenu() {
    anna.Tap("Menu");
    anna.Tap("GameSettingsPanel/Leave");
    anna.Step(1);
    if (anna.CanTap("ConfirmLeave")) anna.Tap("ConfirmLeave");
  }

  /// Starts the run's next match, dealt to be won, and leaves it from the menu before its end.
  void LeaveAWonMatchBeforeItsEnd() {
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("Footer/Play");
    anna.WaitFor("GameTablePanel");
    anna.Step(2);
    LeaveFromTheMenu();
  }

  /// A search whose start is held, past its first seconds.
  void SearchWithItsStartHeld() {
    anna.Do(Format("deal {0}", kWon));
    anna.Do("stall StartMatch");
    anna.Tap("Footer/Play");
    anna.Step(12);
  }

  /// Leaves the screen for the store and comes back to it, drawn again, up to its footer's `part`.
  void DrawTheScreenAgain(const std::string& part) {
    anna.Do("open Store");
    anna.Back();
    anna.WaitFor("TournamentPanel/Screen/Body/Footer/" + part);
  }

  /// Loses the run's next match, and taps the lost run's Restart while its call fails: the popup
  /// closes, the run still stopped on the server.
  void LoseAndFailTheRestart() {
    ASSERT_FALSE(Play(kLost));
    anna.WaitFor(kRestart);
    anna.Step(1);
    anna.Do("fail Tournament_Restart 1");
    anna.Expect("Tournament_Restart");
    anna.Expect("Cannot connect to destination host");
    anna.Tap(kRestart);
    anna.WaitUntilGone("TournamentLostLastPopup");
  }

  /// Lets the held start through and waits for the table of the match found.
  bool TheTableOpensOnceHealed() {
    anna.Do("heal");
    for (int second = 0; second < 15; ++second) {
      anna.Step(1);
      if (anna.Sees("GameTablePanel")) return true;
    }
    return false;
  }

  Json Call(const std::string& id) {
    return Json::Parse(anna.Do("call " + id + " {}")["answer"].AsString());
  }
  Json Run() { return Call("Tournament_GetStatus")["status"]; }
  int64_t Tokens() { return Call("OpenApp")["user"]["tokens"].IntOr(0); }

  ServerProcess server;
  Player anna{{.server = server.Address(), .quickBots = true}};
};

// The screen is left for another during the search and comes back, drawn anew: the match that the
// search then finds, its start paid, still opens its table.
// The day's free match, at a table that costs nothing, is killed under way: its refund is offered
// all the same, since it gives the run and the free match back.
TEST_F(TournamentRun, AKilledFreeMatchIsOfferedBackAndGivesTheRunAndTheFreeMatchBack) {
  server.WriteTable("Table_TournamentFree",
                    {kOneHand, R"({"bet": {"type": "Coins", "value": 0}})"});
  Begin();
  ASSERT_TRUE(Run()["nextMatchFree"].AsBool());
  anna.Do(Format("deal {0}", kWon));
  anna.Tap("Footer/Play");
  anna.WaitFor("GameTablePanel");
  anna.Step(2);
  anna.Kill();
  anna.StartAtHome();
  anna.WaitFor("RefundTablePopup/Refund");
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup");
  anna.Step(2);
  const Json run = Run();
  EXPECT_FALSE(run["lost_last"].AsBool());
  EXPECT_TRUE(run["nextMatchFree"].AsBool());
}

TEST_F(TournamentRun, AMatchFoundAfterTheScreenWasLeftAndEnteredAgainOpensItsTable) {
  Begin();
  SearchWithItsStartHeld();
  ASSERT_FALSE(anna.Sees("GameTablePanel"));
  DrawTheScreenAgain("Abort");
  ASSERT_TRUE(TheTableOpensOnceHealed()) << "the match found opens its table";
  EXPECT_TRUE(PlayTheHandAndLeaveTo(anna, "TournamentPanel", 8));
  EXPECT_EQ(Run()["won"].AsInt(), 1);
}

// The screen drawn again during the search still shows that search: Play stays off, and once the
// search has run ten seconds its Stop calls it off, as before the drawing.
TEST_F(TournamentRun, AScreenDrawnAgainDuringItsSearchKeepsShowingThatSearch) {
  Begin();
  anna.Do("stall AddMatchmaker 1");
  anna.Tap("Footer/Play");
  anna.Step(3);
  DrawTheScreenAgain("Play");
  anna.Step(1);
  EXPECT_TRUE(anna.Sees("TournamentPanel/Screen/Body/Dimmer")) << "the search's blocker";
  EXPECT_FALSE(anna.CanTap("Footer/Play"));
  anna.Step(9);
  ASSERT_TRUE(anna.CanTap("Footer/Abort")) << "ten seconds into the search";
  anna.Tap("Footer/Abort");
  anna.Do("heal");
  for (int second = 0; second < 15 && !anna.CanTap("Footer/Play"); ++second) anna.Step(1);
  EXPECT_FALSE(anna.Sees("GameTablePanel"));
  EXPECT_FALSE(anna.Sees("Toast")) << "a search called off is no error";
  EXPECT_FALSE(anna.Sees("TournamentPanel/Screen/Body/Dimmer"));
  EXPECT_TRUE(anna.CanTap("Footer/Play"));
}

// The screen is left during the search for more screens than the game keeps built, and is built
// anew on its return: when the search then ends without a match, its start held until the
// time-out, Play comes back with the connection error, and Back leads home. (A start whose answer
// is lost has reached the server: AStartThatTimedOutIsCalledOffAndLeavesTheRunAsItWas.)
TEST_F(TournamentRun, AScreenBuiltAgainDuringItsSearchGivesPlayBackWhenTheSearchFails) {
  for (const char* fault : {"stall StartMatch"}) {
    SCOPED_TRACE(fault);
    Begin();
    for (const char* text : {"Request timeout", "while calling Api"}) anna.Expect(text);
    anna.Do(fault);
    anna.Tap("Footer/Play");
    anna.Step(2);
    for (const char* panel :
         {"Store", "SettingsPanel", "ProfilePanel", "FriendsPanel", "LeaguesMultiPanel",
          "SeasonPassPanel", "FatRacePanel", "AYCWMainPanel", "NotificationPanel", "InfoPanel"}) {
      anna.Do(std::string("open ") + panel);
    }
    anna.Do("open TournamentPanel");
    anna.WaitFor("TournamentPanel/Screen/Body/Footer");
    ASSERT_TRUE(anna.Sees("TournamentPanel/Screen/Body/Dimmer")) << "the search goes on";
    for (int second = 0; second < 40 && !anna.CanTap("Footer/Play"); ++second) anna.Step(1);
    EXPECT_FALSE(anna.Sees("GameTablePanel"));
    EXPECT_FALSE(anna.Sees("TournamentPanel/Screen/Body/Dimmer")) << "the search is over";
    EXPECT_TRUE(anna.CanTap("Footer/Play"));
    EXPECT_TRUE(anna.Sees("Toast")) << "the connection error";
    anna.Do("heal");
    anna.Tap("TopBar/Back");
    anna.WaitFor("New Home");
    anna.Kill();
  }
}

// Nobody else searches, and the withdrawal of the ticket at the search's time limit is never
// answered: the search ends all the same, without a Stop, with the match against bots.
TEST_F(TournamentRun, ASearchWhoseWithdrawalIsNeverAnsweredEndsWithTheMatchAgainstBots) {
  Begin();
  anna.Do(Format("deal {0}", kWon));
  anna.Do("stall RemoveMatchmaker");
  anna.Tap("Footer/Play");
  for (int second = 0; second < 20 && !anna.Sees("GameTablePanel"); ++second) anna.Step(1);
  ASSERT_TRUE(anna.Sees("GameTablePanel")) << "the search is over";
  anna.Do("heal");
  EXPECT_TRUE(PlayTheHandAndLeaveTo(anna, "TournamentPanel", 8));
  EXPECT_EQ(Run()["won"].AsInt(), 1);
}

// The network goes away before the search, or once its ticket is placed, and stays away past the
// search's time limit: the search ends by itself, its start cannot be paid, and Play comes back.
TEST_F(TournamentRun, ASearchWhoseNetworkIsAwayEndsByItselfAndLeavesPlay) {
  for (const bool ticketPlaced : {false, true}) {
    SCOPED_TRACE(ticketPlaced ? "away once the ticket is placed" : "away from the start");
    Begin();
    for (const char* text : {"onnect", "while calling Api"}) anna.Expect(text);
    if (!ticketPlaced) anna.Do("offline");
    anna.Tap("Footer/Play");
    anna.Step(1);
    if (ticketPlaced) anna.Do("offline");
    for (int second = 0; second < 25 && !anna.CanTap("Footer/Play"); ++second) anna.Step(1);
    EXPECT_FALSE(anna.Sees("TournamentPanel/Screen/Body/Dimmer")) << "the search is over";
    EXPECT_TRUE(anna.CanTap("Footer/Play"));
    EXPECT_FALSE(anna.Sees("GameTablePanel"));
    anna.Do("online");
    anna.Kill();
  }
}

// Stop is tapped once the search is over, while the start of the match it found is on its way to
// the server, which cannot be called back: the screen goes on showing that search, without its
// Stop, and neither Back nor the back key leaves it, where it gave Play back and let the player
// go while the start went on to open its table over whatever screen came next. The match that the
// start then opens is played from this screen and counted.
TEST_F(TournamentRun, AStopWhileTheStartIsOnItsWayHoldsTheScreenUntilTheStartedMatchOpens) {
  Begin();
  SearchWithItsStartHeld();
  ASSERT_TRUE(anna.CanTap("Footer/Abort"));
  anna.Tap("Footer/Abort");
  anna.Step(0.5);
  EXPECT_TRUE(anna.Sees("TournamentPanel/Screen/Body/Dimmer")) << "the search goes on";
  EXPECT_FALSE(anna.CanTap("Footer/Play"));
  EXPECT_FALSE(anna.CanTap("Footer/Abort")) << "a Stop that can stop nothing";
  anna.Shot("/tmp/tresk/build/tournament_start_on_its_way.png");
  anna.Try("tap-now TopBar/Back");
  anna.Back();
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("New Home")) << "left while the start was on its way";
  ASSERT_TRUE(TheTableOpensOnceHealed()) << "the match started opens its table";
  EXPECT_TRUE(PlayTheHandAndLeaveTo(anna, "TournamentPanel", 8));
  EXPECT_EQ(Run()["won"].AsInt(), 1);
}

// The match is found while another screen has taken the tournament's place: its table opens all
// the same, and leads back to that screen.
TEST_F(TournamentRun, AMatchFoundWhileTheScreenIsLeftOpensItsTable) {
  Begin();
  SearchWithItsStartHeld();
  anna.Do("open Store");
  ASSERT_TRUE(TheTableOpensOnceHealed()) << "the match found opens its table";
  EXPECT_TRUE(PlayTheHandAndLeaveTo(anna, "Store", 2));
  EXPECT_EQ(Run()["won"].AsInt(), 1);
}

// A notification tapped as the match is found opens its screen first, that screen's context held
// back meanwhile: the table of the match found waits for it, opens after it, and leads back to it;
// the run counts the match once.
TEST_F(TournamentRun, AMatchFoundWhileANotificationsScreenIsOnItsWayOpensItsTableAfterIt) {
  Begin();
  SearchWithItsStartHeld();
  anna.Do("stall MedievalWar_GetStatus");
  anna.Do("pause");
  anna.Do(R"(push {"link": "panelID=MedievalWarPanel"})");
  anna.Do("resume");
  anna.Step(1);
  ASSERT_FALSE(anna.Sees("MedievalWarPanel")) << "its context is held";
  anna.Do("heal StartMatch");
  for (int second = 0; second < 15 && !anna.Sees("GameTablePanel"); ++second) anna.Step(1);
  ASSERT_TRUE(anna.Sees("GameTablePanel")) << "the match found opens its table";
  EXPECT_FALSE(anna.Sees("Toast"));
  anna.Do("heal");
  EXPECT_TRUE(PlayTheHandAndLeaveTo(anna, "MedievalWarPanel", 8));
  EXPECT_EQ(Run()["won"].AsInt(), 1);
}

// A match left from the table's menu before its end stops the run as a loss would: back on the
// screen the player is told that they are out, the free match and then a paid one alike, and the
// restart's first match counts again.
TEST_F(TournamentRun, AMatchLeftBeforeItsEndStopsTheRunAndTheScreenSaysSo) {
  Begin();
  for (const char* match : {"the day's free match", "a paid match"}) {
    SCOPED_TRACE(match);
    LeaveAWonMatchBeforeItsEnd();
    anna.WaitFor(kRestart);
    const Json run = Run();
    EXPECT_TRUE(run["lost_last"].AsBool());
    EXPECT_EQ(run["won"].AsInt(), 0);
    anna.Tap("Restart/RestartButton");
    anna.WaitUntilGone("TournamentLostLastPopup");
    anna.Step(2);
  }
  EXPECT_TRUE(Play(kWon));
  EXPECT_EQ(Run()["won"].AsInt(), 1);
  EXPECT_FALSE(Run()["lost_last"].AsBool());
}

// Restart, tapped again and again while the lost run's popup comes in after a match left, sends
// one restart.
TEST_F(TournamentRun, ARestartTappedAgainAndAgainAsItsPopupComesInRestartsOnce) {
  Begin();
  LeaveAWonMatchBeforeItsEnd();
  // Each restart sent fails, and says so in the log.
  anna.Do("fail Tournament_Restart always");
  anna.Expect("Tournament_Restart");
  anna.Expect("Cannot connect to destination host");
  const std::string restart = kRestart;
  for (int frame = 0; frame < 200 && !anna.Sees(restart); ++frame) anna.Do("frame");
  for (int frame = 0; frame < 60 && anna.Sees(restart); ++frame) {
    anna.Try("tap-now " + restart);
    anna.Do("frame");
  }
  anna.WaitUntilGone("TournamentLostLastPopup");
  anna.Step(3);
  EXPECT_EQ(anna.LogLinesWith({"while calling Api", "Tournament_Restart"}), 1);
}

// A won match is left from the table's menu while its end, which the server has not had, waits to
// be sent again: the end still goes, and the screen asks for the run once the server has it. The
// match counts as won, the screen tells no loss, and the run goes on.
TEST_F(TournamentRun, AWonMatchLeftBeforeItsEndReachesTheServerCountsAsWon) {
  Begin();
  anna.Do(Format("deal {0}", kWon));
  anna.Tap("Footer/Play");
  anna.WaitFor("GameTablePanel");
  anna.Step(2);
  for (const char* text : {"RpcAsync(EndMatch)", "Request timeout"}) anna.Expect(text);
  anna.Do("stall EndMatch 1");
  for (Json turn = anna.Do("turn"); !turn["over"].AsBool(); turn = anna.Do("turn")) {
    if (turn["mine"].AsBool()) {
      anna.Do("move");
    } else {
      anna.Step(0.1);
    }
  }
  anna.Step(0.5);
  LeaveFromTheMenu();
  anna.WaitFor("TournamentPanel/Screen/Body/Footer/Play");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("TournamentLostLastPopup")) << "told the won match was lost";
  const Json run = Run();
  EXPECT_EQ(run["won"].AsInt(), 1);
  EXPECT_FALSE(run["lost_last"].AsBool());
  anna.Do("heal");
  EXPECT_TRUE(Play(kWon));
  EXPECT_EQ(Run()["won"].AsInt(), 2);
}

// A won match whose end fails until the game is killed at its sheet: the next start sends the end
// again, and the match counts as won, once, for the screen and the run, which goes on.
TEST_F(TournamentRun, AWonMatchWhoseEndFailedUntilTheGameClosedCountsAsWonAtTheNextStart) {
  Begin();
  for (const char* text : {"RpcAsync(EndMatch)", "Cannot connect"}) anna.Expect(text);
  anna.Do("fail EndMatch always");
  anna.Do(Format("deal {0}", kWon));
  anna.Tap("Footer/Play");
  anna.WaitFor("GameTablePanel");
  ASSERT_NO_FATAL_FAILURE(PlayUntilTheHandIsOver(anna));
  anna.WaitFor("NotRecorded");
  anna.Kill();
  anna.StartAtHome();
  OpenThePanel();
  EXPECT_FALSE(anna.Sees("TournamentLostLastPopup")) << "told the won match was lost";
  const Json run = Run();
  EXPECT_EQ(run["won"].AsInt(), 1);
  EXPECT_FALSE(run["lost_last"].AsBool());
  EXPECT_TRUE(Play(kWon));
  EXPECT_EQ(Run()["won"].AsInt(), 2);
}

TEST_F(TournamentRun, AContinueThatFailsAfterItsPurchaseIsBoughtOnce) {
  Begin();
  anna.Shot("/tmp/tournament_panel.png");
  ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Play(kWon));
  EXPECT_EQ(Run()["won"].AsInt(), 2);
  EXPECT_FALSE(Play(kLost));
  anna.WaitFor("TournamentLostLastPopup/Screen/Card/Body/Continue/ContinueButton");
  anna.Shot("/tmp/tournament_lost.png");
  const int64_t tokens = Tokens();

  // The continue is bought, and its call fails.
  anna.Do("fail Tournament_Continue 1");
  anna.Expect("Tournament_Continue");
  anna.Expect("Cannot connect to destination host");
  anna.Tap("Continue/ContinueButton");
  anna.Step(3);
  EXPECT_THAT(anna.Text("Toast/Plate/Message"), testing::HasSubstr("CONNECTION ERROR"));
  EXPECT_TRUE(Run()["lost_last"].AsBool()) << "still lost";
  EXPECT_EQ(Tokens(), tokens - 60);

  // Again: what was bought is taken, and nothing is bought twice.
  anna.Back();
  anna.WaitUntilGone("TournamentPanel");
  anna.Do("open TournamentPanel");
  anna.WaitFor("TournamentLostLastPopup/Screen/Card/Body/Continue/ContinueButton");
  anna.Tap("Continue/ContinueButton");
  anna.WaitUntilGone("TournamentLostLastPopup");
  anna.Step(3);
  EXPECT_FALSE(Run()["lost_last"].AsBool());
  EXPECT_EQ(Run()["won"].AsInt(), 2);
  EXPECT_EQ(Tokens(), tokens - 60) << "60 tokens gone once";
}

// A continue that the player cannot pay for opens the store's "Not enough!" and nothing else: no
// connection error, nothing paid, and the lost run offers its continue again at the next visit.
TEST_F(TournamentRun, AContinueThatThePlayerCannotAffordSaysWhatIsLackingAndNothingElse) {
  server.Kill();
  NewPlayersGetTokens(server, 50);
  Begin();
  ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Play(kWon));
  EXPECT_FALSE(Play(kLost));
  anna.WaitFor("TournamentLostLastPopup/Screen/Card/Body/Continue/ContinueButton");
  const int64_t tokens = Tokens();
  ASSERT_LT(tokens, 60);
  anna.Tap("Continue/ContinueButton");
  anna.WaitFor("NotEnoughPopup");
  EXPECT_FALSE(anna.SeesWithin("Toast", 3)) << anna.Text("Toast");
  EXPECT_EQ(Tokens(), tokens) << "nothing paid";
  anna.Tap("NotEnoughPopup/Close");
  anna.WaitUntilGone("NotEnoughPopup");
  EXPECT_TRUE(Run()["lost_last"].AsBool());
  anna.Back();
  anna.WaitUntilGone("TournamentPanel");
  anna.Do("open TournamentPanel");
  anna.WaitFor("TournamentLostLastPopup/Screen/Card/Body/Continue/ContinueButton");
}

// A match that the server refuses to start, its price raised behind the game's back, is told by
// the toast, is no error of the game's (which would fail the journey), and leaves Play to tap.
TEST_F(TournamentRun, AStartThatTheServerDeniesIsToldAndLeavesPlay) {
  Begin();
  const int64_t tokens = Tokens();
  // The game keeps the old price, which the player can pay, while the server asks for more.
  anna.Do("stall readConfigObjects");
  server.Kill();
  constexpr char kDear[] = R"({"points": 1, "visible": false, "canRematch": false,
      "canInvite": false, "fallbackToOffline": true,
      "bet": {"type": "Coins", "value": 900000}, "fee": {"type": "Tokens", "value": 5000}})";
  server.WriteTable("Table_Tournament", {kDear});
  server.WriteTable("Table_TournamentFree", {kDear});
  server.Start();
  anna.Tap("Footer/Play");
  bool told = false;
  for (int second = 0; second < 10 && !told; ++second) {
    anna.Step(1);
    EXPECT_FALSE(anna.Sees("GameTablePanel"));
    told = anna.Sees("Toast/Plate/Message") &&
           anna.Text("Toast/Plate/Message").find("CONNECTION ERROR") != std::string::npos;
  }
  EXPECT_TRUE(told) << "the toast tells the refusal";
  anna.Do("heal");
  anna.Step(1);
  EXPECT_TRUE(anna.CanTap("Footer/Play")) << "the screen stays playable";
  EXPECT_EQ(Tokens(), tokens) << "nothing paid";
}

// The tournament ends while the popup of the prizes' reset is open: the reset bought then is
// refused by the server, which no longer shows the tournament. That is its answer, no fault: the
// popup tells it and closes, and home is a tap away.
TEST_F(TournamentRun, AResetBoughtAfterTheTournamentsEndIsRefusedWithNoError) {
  Begin();
  AMinuteBeforeTheEnd();
  anna.Do("open TournamentResetPrizePopup");
  anna.Skip(TimeSpan::FromMinutes(2));
  anna.Step(2);
  anna.Tap("TournamentResetPrizePopup/Screen/Card/Body/Reset");
  anna.WaitFor("SystemDialog");
  anna.Tap("SystemDialog/Accept");
  anna.WaitUntilGone("TournamentResetPrizePopup");
  EXPECT_TRUE(anna.Sees("Toast"));
  anna.Tap("Footer/Home");
  anna.WaitFor("New Home");
}

// A reset of the prizes, or their pass, that the player declines at the store leaves the screen as
// it was: the store says that the purchase failed, and no connection error follows. Home goes home.
TEST_F(TournamentRun, AResetOrAPassDeclinedAtTheStoreChangesNothingAndHomeGoesHome) {
  Begin();
  const int64_t tokens = Tokens();
  for (const auto& [popup, button] : {std::pair{"TournamentResetPrizePopup", "Reset"},
                                      std::pair{"TournamentRedeemIapPrizesPopup", "Buy"}}) {
    SCOPED_TRACE(popup);
    anna.Do(Format("open {0}", popup));
    anna.WaitFor(Format("{0}/Screen/Card/Body/{1}", popup, button));
    anna.Step(1);
    anna.Tap(Format("{0}/Screen/Card/Body/{1}", popup, button));
    anna.WaitFor("SystemDialog");
    anna.Tap("Decline");
    EXPECT_EQ(anna.ToastsWithin(8), "PURCHASE FAILED;");
    if (anna.Sees(popup)) anna.Back();
    anna.WaitUntilGone(popup);
  }
  EXPECT_EQ(Tokens(), tokens);
  anna.Tap("Footer/Home");
  anna.WaitFor("New Home");
}

// The pass, or the reset of the prizes, tapped again and again while its popup comes in is bought
// once: the taps kept until the popup is in begin no second purchase, which the store would refuse
// as one is on its way. Bought, the popup stays covered until the call that follows has answered.
TEST_F(TournamentRun, APassOrAResetTappedAgainAndAgainAsItsPopupComesInIsBoughtOnce) {
  Begin();
  for (const auto& [popup, button, after] :
       {std::tuple{"TournamentResetPrizePopup", "Reset", "Tournament_IntermediatePrizeReset"},
        std::tuple{"TournamentRedeemIapPrizesPopup", "Buy", "Tournament_GetStatus"}}) {
    SCOPED_TRACE(popup);
    const std::string name = Format("{0}/Screen/Card/Body/{1}", popup, button);
    anna.Do(Format("open {0}", popup));
    for (int frame = 0; frame < 60 && !anna.Sees("SystemDialog"); ++frame) {
      anna.Try("tap-now " + name);
      anna.Do("frame");
    }
    EXPECT_FALSE(anna.Sees("Toast")) << "no second purchase, refused";
    anna.WaitFor("SystemDialog");
    anna.Do(Format("late {0} 1", after));
    anna.Tap("SystemDialog/Accept");
    anna.Step(1);
    EXPECT_FALSE(anna.CanTap(name)) << "covered while " << after << " is on its way";
    anna.Do("heal");
    anna.WaitUntilGone(popup);
    anna.Step(3);
  }
}

// The run reaches the road's first prize and leaves it untaken: as the tournament closes, the
// server pays it, and home's balance, where the player waits, shows it without being asked.
TEST_F(TournamentRun, APrizeOfTheRoadLeftUntakenIsPaidAsTheTournamentClosesAndHomeShowsIt) {
  Begin();
  ASSERT_TRUE(Play(kWon));
  ASSERT_TRUE(Play(kWon));  // the first prize, 500 coins, reached
  anna.Tap("Footer/Home");
  anna.WaitFor("New Home/Screen");
  AMinuteBeforeTheEnd();
  const auto coins = [&] {
    std::string text = anna.Text("Coins/Value");
    std::erase(text, ',');
    return std::stoll(text);
  };
  const int64_t before = coins();
  anna.Skip(TimeSpan::FromMinutes(2));
  anna.Step(3);
  EXPECT_EQ(coins(), before + 500) << "the free half of the first prize, shown at home";
  EXPECT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), before + 500) << "paid once";
}

TEST_F(TournamentRun, AtItsEndTheLastCallGoesAndPlayStaysStoppedWhenTheScreenIsDrawnAgain) {
  Begin();
  AMinuteBeforeTheEnd();
  anna.Tap("Footer/Play");
  anna.WaitFor("TournamentAboutToEndPopup/Screen/Card/Body/Continue");
  anna.Skip(TimeSpan::FromMinutes(2));
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("TournamentAboutToEndPopup")) << "its countdown is over";
  EXPECT_FALSE(anna.CanTap("Footer/Play"));
  anna.Tap("Footer/Home");
  anna.WaitFor("New Home");
  anna.Do("open TournamentPanel");
  anna.WaitFor("TournamentPanel/Screen/Body/Footer/Play");
  anna.Step(3);
  EXPECT_FALSE(anna.CanTap("Footer/Play")) << "the ended tournament's match is not offered";
}

// A player lost at a run's forced restart, whose only button starts the run again, finds her way
// home through it.
// A start whose answer is lost, the day's free match and then a paid one, has reached the server
// all the same: the game, which gives Play back for a match that did not start, calls that start
// off, and the run is as it was, its free match and its tokens still there, where the server
// counted the match that was never played as left and the screen then told the player that she
// was out. The match is then played and counted.
TEST_F(TournamentRun, AStartThatTimedOutIsCalledOffAndLeavesTheRunAsItWas) {
  for (const char* match : {"the day's free match", "a paid match"}) {
    SCOPED_TRACE(match);
    Begin();
    for (const char* text : {"Request timeout", "while calling Api"}) anna.Expect(text);
    const int64_t tokens = Tokens();
    const Json before = Run();
    anna.Do(Format("deal {0}", kWon));
    anna.Do("lose StartMatch");
    anna.Tap("Footer/Play");
    for (int second = 0; second < 40 && !anna.CanTap("Footer/Play"); ++second) anna.Step(1);
    anna.Do("heal");
    anna.Step(3);
    EXPECT_FALSE(anna.Sees("GameTablePanel"));
    const Json run = Run();
    EXPECT_FALSE(run["lost_last"].AsBool());
    EXPECT_EQ(run["nextMatchFree"], before["nextMatchFree"]);
    EXPECT_EQ(run["won"], before["won"]);
    EXPECT_EQ(Tokens(), tokens);
    EXPECT_FALSE(anna.Sees(kRestart));
    ASSERT_TRUE(anna.CanTap("Footer/Play"));
    EXPECT_TRUE(Play(kWon));
    EXPECT_EQ(Run()["won"].AsInt(), before["won"].AsInt() + 1);
    EXPECT_EQ(anna.LogLinesWith({"refused the start"}), 0);
    anna.Kill();
  }
}

// A restart that fails closes the lost run's popup, as each action of its popups does: the run is
// still stopped on the server, which would refuse its match, so the screen offers no Play until a
// restart goes through.
TEST_F(TournamentRun, ALostRunWhoseRestartFailedOffersNoPlayUntilItIsRestarted) {
  Begin();
  ASSERT_NO_FATAL_FAILURE(LoseAndFailTheRestart());
  anna.Step(3);
  EXPECT_TRUE(Run()["lost_last"].AsBool());
  EXPECT_FALSE(anna.CanTap("Footer/Play")) << "a Play that the server refuses";
  EXPECT_TRUE(anna.CanTap("Footer/Home"));

  DrawTheScreenAgain("Home");
  anna.WaitFor(kRestart);
  anna.Step(1);
  anna.Tap(kRestart);
  anna.WaitUntilGone("TournamentLostLastPopup");
  anna.Step(2);
  EXPECT_TRUE(Play(kWon));
  EXPECT_EQ(Run()["won"].AsInt(), 1);
  EXPECT_EQ(anna.LogLinesWith({"refused the start"}), 0);
}

// The lost run's screen, drawn again as it comes back from the store, offers Play in none of the
// frames of its coming in: the server would refuse that match.
TEST_F(TournamentRun, ALostRunsScreenOffersNoPlayAsItComesIn) {
  Begin();
  ASSERT_NO_FATAL_FAILURE(LoseAndFailTheRestart());
  anna.Step(1);
  anna.Do("open Store");
  anna.WaitFor("Store");
  anna.Step(1);
  anna.Back();
  int offered = 0;
  for (int frame = 0; frame < 120; ++frame) {
    if (anna.CanTap("TournamentPanel/Screen/Body/Footer/Play")) {
      ++offered;
      anna.Do("tap-now TournamentPanel/Screen/Body/Footer/Play");
    }
    anna.Do("frame");
  }
  EXPECT_EQ(offered, 0) << "frames that offered Play";
  anna.Step(20);
  EXPECT_EQ(anna.LogLinesWith({"refused the start"}), 0);
  EXPECT_TRUE(Run()["lost_last"].AsBool());
}

TEST_F(TournamentRun, AForcedRestartLeadsHomeThroughItsOnlyButton) {
  Begin();
  ASSERT_FALSE(Play(kLost));
  anna.WaitFor(kRestart);
  EXPECT_TRUE(ComeHome(anna));
  EXPECT_EQ(Run()["won"].AsInt(), 0);
}

TEST_F(TournamentRun, ARunWonToTheEndPaysItsChestOnce) {
  Begin();
  ASSERT_TRUE(Play(kWon));
  EXPECT_EQ(Run()["encountered"].Count(), 1);
  ASSERT_FALSE(Play(kLost));
  anna.WaitFor(kRestart);
  anna.Tap("Restart/RestartButton");
  anna.WaitUntilGone("TournamentLostLastPopup");
  anna.Step(3);
  EXPECT_EQ(Run()["won"].AsInt(), 0) << "below two wins a loss restarts the run";
  for (int match = 1; match <= 8; ++match) ASSERT_TRUE(Play(kWon)) << match;
  anna.WaitFor("TournamentRedeemPopup/Screen/Card/Body/RedeemArea/Redeem");
  anna.Shot("/tmp/tournament_won.png");
  const int64_t coins = Call("OpenApp")["user"]["coins"].IntOr(0);
  anna.Tap("RedeemArea/Redeem");
  OpenTheChest(anna);
  anna.Shot("/tmp/tournament_chest.png");
  EXPECT_TRUE(Run()["redeemed"].AsBool());
  EXPECT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), coins + 10'000);
  const Json again = Json::Parse(
      anna.Do(R"(call RedeemReward {"reward":"TournamentReward"})")["answer"].AsString());
  EXPECT_FALSE(again["Redeemed"].AsBool()) << "paid once";
  // The chest keeps the prizes on show, the run drawn anew behind it, until she takes them.
  anna.Step(2);
  ASSERT_TRUE(anna.Sees("ChestRedeemPanel/Screen")) << "the prizes are on show";
  EXPECT_FALSE(anna.Sees("TournamentRedeemPopup"));
  const int taps = CollectTheChest(anna, 5);
  EXPECT_EQ(taps, 4) << "the coins, the tokens and the cup, each in turn, then Collect";
  // The popup then offers the restart, which starts a fresh run and leaves the popup quietly.
  anna.WaitFor("TournamentRedeemPopup/Screen/Card/Body/RestartArea/Restart");
  anna.Tap("RestartArea/Restart");
  anna.WaitUntilGone("TournamentRedeemPopup");
  anna.Step(3);
  EXPECT_EQ(Run()["won"].AsInt(), 0);
  EXPECT_FALSE(Run()["redeemed"].AsBool());
}

// The answer of the won run's chest is lost: the server paid it. The chest then opens all the same
// and reveals the run's final prizes, and asks for no taps that are refused; the popup under it
// offers the restart.
TEST_F(TournamentRun, AChestWhoseRedeemsAnswerIsLostShowsItsPrizesAndIsPaidOnce) {
  Begin();
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  for (int match = 1; match <= 8; ++match) ASSERT_TRUE(Play(kWon)) << match;
  anna.WaitFor("TournamentRedeemPopup/Screen/Card/Body/RedeemArea/Redeem");
  const int64_t coins = Call("OpenApp")["user"]["coins"].IntOr(0);
  ASSERT_TRUE(RedeemTheChestWithItsAnswerLost(anna, "RedeemArea/Redeem", "10,000"));
  EXPECT_TRUE(anna.SeesWithin("TournamentRedeemPopup/Screen/Card/Body/RestartArea/Restart", 5));
  EXPECT_TRUE(Run()["redeemed"].AsBool());
  EXPECT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), coins + 10'000);
}

// The answer of the road's first prize, taken after two wins, is lost: the server paid it. The road
// then shows it taken, as the server has it, and offers it no more. It is paid once.
TEST_F(TournamentRun, ARoadPrizeWhoseAnswerIsLostIsShownTakenAndPaidOnce) {
  Begin();
  for (int match = 1; match <= 2; ++match) ASSERT_TRUE(Play(kWon)) << match;
  ASSERT_TRUE(anna.SeesWithin("Free/Redeem", 5));
  const int64_t coins = Call("OpenApp")["user"]["coins"].IntOr(0);
  for (const char* text : {"RedeemReward", "Request timeout"}) anna.Expect(text);
  anna.Do("lose RedeemReward 1");
  anna.Tap("Free/Redeem");
  anna.WaitFor("Toast");
  anna.Step(3);
  EXPECT_FALSE(anna.CanTap("Free/Redeem")) << "offered again";
  EXPECT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), coins + 500);
}

// The road's prizes reset while the first one, reached, waits untaken: the reset pays it first,
// as it would take it away, and the game's balance shows it at home. It is offered again only once
// the new road reaches it.
TEST_F(TournamentRun, AResetWhileAReachedPrizeWaitsPaysThatPrizeFirst) {
  Begin();
  for (int match = 1; match <= 2; ++match) ASSERT_TRUE(Play(kWon)) << match;
  ASSERT_TRUE(anna.SeesWithin("Free/Redeem", 5));
  const int64_t coins = Call("OpenApp")["user"]["coins"].IntOr(0);
  BuyTheRoadsReset();
  EXPECT_EQ(anna.ToastsWithin(3), "PURCHASE COMPLETE;") << "and no connection error";
  EXPECT_FALSE(anna.CanTap("Free/Redeem")) << "the road starts again from no wins";
  EXPECT_EQ(Run()["intermediatePrizesMatchWon"], Json(0));
  EXPECT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), coins + 500) << "the reached prize paid";
  anna.Tap("Footer/Home");
  anna.WaitFor("New Home");
  const std::string shown = Format("{0:n0}", coins + 500);
  for (int second = 0; second < 10 && anna.Text("Coins") != shown; ++second) anna.Step(1);
  EXPECT_EQ(anna.Text("Coins"), shown);
}

// The prize that the reset pays on the tournament's screen, which has no bar, flies at home, but
// never across the popup that home opens as she comes, the newcomer's way into a club: in no
// frame do its coins fly while that popup stands, whichever comes first.
TEST_F(TournamentRun, AResetsPrizeNeverFliesAcrossThePopupThatHomeOpens) {
  // The newcomer's popup as shipped, after the two matches that reach the prize, and no new level
  // from them, whose star would come between.
  server.WriteConfig("meet_your_team_off.json", R"({"type": "meetYourTeam", "tags": ["startup"],
      "content": {"enabled": true, "version": 1, "matchesUntilPopup": 2}})");
  server.WriteConfig("levels.json", R"({"type": "levels", "serverOnly": true,
      "content": {"steps": [1000, 2000]}})");
  Begin();
  for (int match = 1; match <= 2; ++match) ASSERT_TRUE(Play(kWon)) << match;
  ASSERT_TRUE(anna.SeesWithin("Free/Redeem", 5));
  const int64_t coins = Call("OpenApp")["user"]["coins"].IntOr(0);
  BuyTheRoadsReset();
  anna.Step(2);
  ASSERT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), coins + 500);
  const std::string flight = "CGA 500 Coins";
  anna.Tap("Footer/Home");
  int popupFrames = 0, flightFrames = 0, across = 0;
  for (int frame = 0; frame < 900; ++frame, anna.Do("frame")) {
    const bool popup = anna.Sees("MeetYourTeamPopup"), flying = anna.Sees(flight);
    popupFrames += popup;
    flightFrames += flying;
    across += popup && flying;
    // Two seconds up, and she closes it.
    if (popupFrames == 120 && popup) anna.Tap("MeetYourTeamPopup/Close");
    if (popupFrames >= 120 && flightFrames > 0 && !popup && !flying) break;
  }
  EXPECT_GT(popupFrames, 0) << "no popup at home";
  EXPECT_GT(flightFrames, 0) << "no flight at home";
  EXPECT_EQ(across, 0) << "frames of the prize's flight across the popup";
  const std::string shown = Format("{0:n0}", coins + 500);
  for (int second = 0; second < 10 && anna.Text("Coins") != shown; ++second) anna.Step(1);
  EXPECT_EQ(anna.Text("Coins"), shown);
}

// The road's first prize tapped again and again while its redeem is on its way is redeemed once:
// the screen stays covered until the answer, and no second redeem is refused.
TEST_F(TournamentRun, ARoadPrizeTappedAgainWhileItsRedeemIsOnItsWayIsRedeemedOnce) {
  Begin();
  for (int match = 1; match <= 2; ++match) ASSERT_TRUE(Play(kWon)) << match;
  ASSERT_TRUE(anna.SeesWithin("Free/Redeem", 5));
  const int64_t coins = Call("OpenApp")["user"]["coins"].IntOr(0);
  anna.Do("late RedeemReward 1");
  anna.Tap("Free/Redeem");
  for (int frame = 0; frame < 20; ++frame) {
    anna.Try("tap-now Free/Redeem");
    anna.Do("frame");
  }
  anna.Do("heal");
  EXPECT_EQ(anna.ToastsWithin(3), "");
  EXPECT_FALSE(anna.CanTap("Free/Redeem")) << "taken";
  EXPECT_EQ(Call("OpenApp")["user"]["coins"].IntOr(0), coins + 500);
}

// A run won to its end, its chest opened from the won run's popup with the game, the server or
// both killed around the chest's redeem: paid once, or still offered and paid by the chest opened
// again, and a redeem made again pays nothing.
TEST_F(TournamentRun, AWonRunsChestOpenedAroundAKillIsPaidOnce) {
  std::mt19937 random(kills::Seed());
  kills::ExpectTheNetworkToFail(anna);
  Begin();
  const auto held = [&] {
    const Json user = Call("OpenApp")["user"];
    return user["coins"].IntOr(0) + user["tokens"].IntOr(0);
  };
  const std::string redeem = "TournamentRedeemPopup/Screen/Card/Body/RedeemArea/Redeem";
  const auto toTheChest = [&] {
    anna.Kill();
    anna.StartAtHome();
    ComeHome(anna);
    OpenThePanel();
    anna.WaitFor(redeem);
    anna.Step(1);
    anna.Tap(redeem);
    anna.WaitFor("ChestRedeemPanel");
    anna.Step(1);
  };
  int matches = 0;
  for (int round = 0; round < std::max(kills::Rounds() / 8, 3); ++round) {
    // The run's eight wins, by the table's calls.
    while (Run()["won"].AsInt() < 8) {
      const Json match = Json::Object(
          {{"matchConfigKey", "Table_Tournament"}, {"matchId", Format("run-{0}", ++matches)}});
      anna.Do("call StartMatch " + Json(match).Set("matchResult", Json::Object()).ToString());
      anna.Do("call EndMatch " +
              Json(match)
                  .Set("matchResult",
                       Json::Object(
                           {{"result", 1}, {"teamId", 0}, {"matchScore", Json::Array({11, 4})}}))
                  .ToString());
    }
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    SCOPED_TRACE(kills::Told(round, "tournament chest", instant, victim));
    const int64_t before = held();
    toTheChest();
    kills::TapAroundAKill(server, anna, "Stage", "RedeemReward", instant, victim, random);
    if (!Run()["redeemed"].AsBool()) {
      // Not paid: the won run's popup offers the chest still, and it pays now.
      toTheChest();
      anna.Tap("Stage");
      anna.Step(3);
      CollectTheChest(anna, 5);
    }
    EXPECT_TRUE(Run()["redeemed"].AsBool());
    EXPECT_FALSE(Json::Parse(anna.Do(R"(call RedeemReward {"reward":"TournamentReward"})")["answer"]
                                 .AsString())["Redeemed"]
                     .AsBool())
        << "paid once";
    EXPECT_EQ(held(), before + 10'000 + 50);
    Call("Tournament_Restart");
  }
}

// The run's Play tapped, the game, the server or both killed around the match's start, or around
// the call-off that follows a start whose answer never came: each start is taken once or called off
// once. A start called off, or never taken, leaves the run, its free match and the coins as they
// were; one whose table the kill cut counts as a left match, its stake taken once, unless home
// gives it back; one that the game never showed is called off; one played counts once.
TEST_F(TournamentRun, AStartKilledAroundItsCallOffIsCalledOffOnceOrTakenOnce) {
  std::mt19937 random(kills::Seed());
  kills::ExpectTheNetworkToFail(anna);
  for (const char* text : {"MatchDeniedException", "could not be called off"}) anna.Expect(text);
  Begin();
  const std::string id = Call("OpenApp")["user"]["id"].AsString();
  const std::string database = server.DatabaseFile();
  const auto coins = [&] { return Call("OpenApp")["user"]["coins"].IntOr(0); };
  int64_t seen = kills::LastMatchRow(database);
  // Back on the run's screen at rest: a table that the start opened is played out, and the stake
  // of a match that the kill cut is taken back where home offers it.
  const std::string refund = "RefundTablePopup/Screen/Card/Body/Refund";
  const auto toTheScreen = [&] {
    for (int tries = 0; tries < 60; ++tries) {
      if (anna.Sees("GameTablePanel")) {
        PlayTheHandAndLeaveTo(anna, "TournamentPanel", 3);
      } else if (anna.CanTap("Footer/Play") || anna.Sees("TournamentLostLastPopup")) {
        return;
      } else if (anna.CanTap(refund)) {
        anna.Tap(refund);
        anna.WaitUntilGone("RefundTablePopup");
      } else if (IsAtHome(anna)) {
        OpenThePanel();
        continue;
      } else if (!anna.Sees("TournamentPanel")) {
        ComeHome(anna);
      }
      anna.Step(1);
    }
    ADD_FAILURE() << "never back on the run's screen: " << anna.Screen().ToString();
  };
  for (int round = 0; round < std::max(kills::Rounds() / 4, 3); ++round) {
    // A run that went far, or was stopped by a left match, starts again, as its popup's Restart
    // does; the run's screen comes afresh.
    if (Run()["won"].AsInt() >= 6 || Run()["lost_last"].AsBool()) {
      Call("Tournament_Restart");
      anna.Kill();
      anna.StartAtHome();
      OpenThePanel();
    }
    const bool callOff = random() % 2 == 0;
    const kills::Instant instant = kills::DrawInstant(random);
    const int victim = static_cast<int>(random() % 3);
    const std::string what =
        kills::Told(round, callOff ? "the start's call-off" : "the start", instant, victim);
    SCOPED_TRACE(what);
    const Json before = Run();
    const int64_t held = coins();
    anna.Do(Format("deal {0}", kWon));
    if (callOff) {
      // The start's answer is lost; the game gives up on it and calls it off.
      anna.Do("lose StartMatch 1");
      kills::Arrange(anna, instant, "RefundTable_consume");
    } else {
      kills::Arrange(anna, instant, "StartMatch");
    }
    const auto rows = [&](const std::string& where) {
      return kills::MatchesSince(database, id, seen, where);
    };
    anna.Tap("Footer/Play");
    if (callOff) {
      // The server takes the start; the game calls it off once it has waited its time for the
      // answer, some 15 seconds on.
      for (int quarter = 0; quarter < 160 && rows("start_answer != ''") == 0; ++quarter) {
        anna.Step(0.25);
      }
      ASSERT_EQ(rows("start_answer != ''"), 1) << what << ": the start taken";
      if (instant == kills::Instant::Soon) {
        anna.Step(13.5 + (random() % 31) / 10.0);
      } else if (instant == kills::Instant::Held) {
        anna.Step(17);
      } else {
        for (int quarter = 0; quarter < 100 && rows("refunded = 1") == 0; ++quarter) {
          anna.Step(0.25);
        }
        ASSERT_EQ(rows("refunded = 1"), 1) << what << ": the call-off done";
        kills::WaitToKill(anna, instant, random);
      }
    } else if (instant == kills::Instant::Soon) {
      anna.Step((random() % 120) / 10.0);  // the search, the start and the table's opening
    } else {
      // Until the start has gone: held on the device, or taken by the server.
      anna.Step(12);
    }
    // A start whose table the game never showed before its kill is no match the player left.
    const bool shown = anna.Sees("GameTablePanel");
    kills::KillAndStart(server, anna, victim);
    anna.Step(3);
    anna.Do("heal");
    toTheScreen();
    anna.Step(2);
    // What the server holds of the match that the tap started, if any, with the coins that its
    // start took and that its win pays.
    List<Json> matches;
    kills::Query(database,
                 "SELECT rowid, start_answer != '', end_answer IS NOT NULL, refunded, stakes FROM "
                 "played_matches WHERE user_id = ? AND rowid > ? ORDER BY rowid",
                 {id, ToText(seen)}, [&](sqlite3_stmt* row) {
                   const Json stakes =
                       Json::Parse(reinterpret_cast<const char*>(sqlite3_column_text(row, 4)));
                   const auto inCoins = [](const Json& amounts) {
                     int64_t sum = 0;
                     for (const Json& amount : amounts.Items()) {
                       if (amount["type"].StringOr("") == "Coins") sum += amount["value"].IntOr(0);
                     }
                     return sum;
                   };
                   matches.Add(Json::Object({{"rowid", sqlite3_column_int64(row, 0)},
                                             {"started", sqlite3_column_int(row, 1) != 0},
                                             {"ended", sqlite3_column_int(row, 2) != 0},
                                             {"refunded", sqlite3_column_int(row, 3) != 0},
                                             {"cost", inCoins(stakes["cost"])},
                                             {"win", inCoins(stakes["prizeForWin"])}}));
                 });
    ASSERT_LE(matches.Count(), 1) << what << ": one start a tap";
    const Json run = Run();
    std::cout << what << ": "
              << (matches.Count() == 0              ? "no start"
                  : matches[0]["refunded"].AsBool() ? "given back"
                  : !matches[0]["ended"].AsBool()   ? "left"
                                                    : "played")
              << std::endl;
    if (matches.Count() == 0 || matches[0]["refunded"].AsBool() ||
        !matches[0]["started"].AsBool()) {
      EXPECT_EQ(coins(), held) << what << ": no start, or one called off, costs nothing";
      EXPECT_EQ(run["won"], before["won"]) << what;
      EXPECT_EQ(run["nextMatchFree"], before["nextMatchFree"]) << what << ": the free match";
      EXPECT_FALSE(run["lost_last"].AsBool()) << what << ": out for a match called off";
    } else if (!matches[0]["ended"].AsBool()) {
      EXPECT_TRUE(shown || victim == 1) << what << ": a match never shown taken as left";
      EXPECT_EQ(coins(), held - matches[0]["cost"].AsInt()) << what << ": a left match's stake";
      EXPECT_TRUE(run["lost_last"].AsBool()) << what << ": a left match stops the run";
      EXPECT_EQ(run["won"], before["won"]) << what;
    } else {
      EXPECT_EQ(run["won"].AsInt(), before["won"].AsInt() + 1) << what << ": counted once";
      EXPECT_EQ(coins(), held - matches[0]["cost"].AsInt() + matches[0]["win"].AsInt())
          << what << ": the win's pot, once";
    }
    if (matches.Count() > 0) seen = matches[0]["rowid"].AsInt();
  }
}

// A run won to its end and left unredeemed, the device's clock goes around the tournament's end,
// the game started again at each stop: an hour before it, a week on, a day back, an hour after it,
// a day back into the week and a week on. The chest is offered and paid once, and no stop pays it
// again.
TEST_F(TournamentRun, AClockThatGoesAWeekOnAndADayBackPaysTheWonRunOnce) {
  Begin();
  for (int match = 1; match <= 8; ++match) ASSERT_TRUE(Play(kWon)) << match;
  anna.WaitFor("TournamentRedeemPopup/Screen/Card/Body/RedeemArea/Redeem");
  for (const int rung : {2, 4, 6}) {  // the road's prizes taken, which the close would pay too
    anna.Do(Format(
        R"(call RedeemReward {{"reward":"TournamentReward","data":{{"type":"FREE","minVictories":{0}}}}})",
        rung));
  }
  const auto coins = [&] { return Call("OpenApp")["user"]["coins"].IntOr(0); };
  const int64_t before = coins();
  int64_t held = before;
  const std::string paid = AroundTheRoundsEnd(
      anna, DateTime::Parse("2030-01-06T20:00:00Z", DateStyle::RoundtripKind), [&] {
        EXPECT_TRUE(ComeHome(anna));
        anna.Do("open TournamentPanel");
        anna.WaitFor("TournamentPanel/Screen/Body/Footer");
        anna.Step(3);
        if (anna.Sees("TournamentRedeemPopup/Screen/Card/Body/RedeemArea/Redeem")) {
          anna.Tap("RedeemArea/Redeem");
          OpenTheChest(anna);
        }
        const int64_t now = coins();
        return std::exchange(held, now) != now;
      });
  EXPECT_EQ(paid, " at -1h;");
  EXPECT_EQ(coins() - before, 10'000);
  EXPECT_FALSE(Json::Parse(anna.Do(R"(call RedeemReward {"reward":"TournamentReward"})")["answer"]
                               .AsString())["Redeemed"]
                   .AsBool())
      << "paid once";
}

// The road of prizes scrolls, and shows that it does: at rest its edge cuts through a prize's
// tile, where a cut in the gap between two tiles read as the road's end. A prize that its edge
// cuts keeps its count whole over the part of its slider in sight: at rest and at the road's end,
// at every size and in either language.
TEST_F(TournamentRun, TheRoadOfPrizesShowsThatItRunsOnAndCutsNoCountAtItsEdgeAtEverySize) {
  Begin();
  AtEverySize([&](const char* size, const char* language) {
    const Json road = anna.Where("NotCompleted/Strip");
    const double edge = road[0].AsDouble() + road[2].AsDouble();
    int cut = 0;
    const Json shown = anna.Screen();
    for (const Json& text : shown["texts"].Items()) {
      if (!text["path"].AsString().ends_with("/Tile/Amount")) continue;
      const Json rect = text["rect"];
      if (rect[0].AsDouble() < edge && rect[0].AsDouble() + rect[2].AsDouble() > edge) ++cut;
    }
    EXPECT_EQ(cut, 1) << size << " " << language << ": no tile cut at " << edge;
    for (const char* where : {"at rest", "at the end"}) {
      if (std::string_view(where) == "at the end") {
        anna.Drag("NotCompleted/Strip", -2000, 0);
        anna.Step(2);
      }
      const Json strip = anna.Where("NotCompleted/Strip");
      const double left = strip[0].AsDouble(), right = left + strip[2].AsDouble();
      int counts = 0;
      const Json screen = anna.Screen();
      for (const Json& text : screen["texts"].Items()) {
        const std::string path = text["path"].AsString();
        if (!path.ends_with("/Strip/Content/Prize/Threshold/Info")) continue;
        ++counts;
        const Json rect = text["rect"];
        const double start = rect[0].AsDouble(), end = start + rect[2].AsDouble();
        EXPECT_TRUE(end <= left || start >= right || (start >= left && end <= right))
            << size << " " << language << " " << where << ": " << rect.ToString() << " in "
            << strip.ToString();
      }
      EXPECT_GE(counts, 2) << size << " " << language << " " << where;
    }
  });
}

// However tall the screen, in either language, the round tabs hang from the title bar and the
// footer with Play keeps to the bottom, and the run and its prizes fill the room between: neither
// an empty band under the bar, as when they stood in the middle of a tall screen, nor an empty
// lower third, as when they hung from the top.
TEST_F(TournamentRun, TheTabsKeepToTheBarThePlayButtonToTheFootAndTheRunFillsBetween) {
  Begin();
  AtEverySize([&](const char* size, const char* language) {
    const Json body = anna.Where("TournamentPanel/Screen/Body");
    const Json footer = anna.Where("Body/Footer");
    const Json tabs = anna.Where("TournamentPanel/Screen/Body/TournamentArea/Phases");
    const Json prizes = anna.Where("TournamentPanel/Screen/Body/PrizeArea");
    const auto bottom = [](const Json& rect) { return rect[1].AsDouble() + rect[3].AsDouble(); };
    // Pictures count downwards; the column's margin is 24 of the 720 columns, 36 pixels at most,
    // and the gap between its pieces no more.
    EXPECT_LE(tabs[1].AsDouble() - body[1].AsDouble(), 40)
        << size << " " << language << ": " << tabs.ToString() << " in " << body.ToString();
    EXPECT_LE(bottom(body) - bottom(footer), 40)
        << size << " " << language << ": " << footer.ToString() << " in " << body.ToString();
    EXPECT_LE(footer[1].AsDouble() - bottom(prizes), 40)
        << size << " " << language << ": " << prizes.ToString() << " above " << footer.ToString();
  });
}

// A tall screen gives the run's tree room to spare, and the phase in view takes it with a larger
// cup and larger pictures of its opponents: no empty band of the tree's card is more than a
// quarter of it, where the cup, the opponents and the matches stood small in its middle with a
// third of it empty above and below. A short screen keeps them as they fit, and at every size
// they stand whole in the card, one under the other.
TEST_F(TournamentRun, ThePhaseInViewTakesTheRoomOfTheTreeAtEverySize) {
  Begin();
  AtEverySize([&](const char* size, const char* language) {
    const std::string way = anna.Sees("Phase1/Tall/Cup") ? "Phase1/Tall/" : "Phase1/Compact/";
    const Json card = anna.Where("TournamentArea/Tree");
    const double top = card[1].AsDouble(), height = card[3].AsDouble();
    List<Json> pieces = {anna.Where(way + "Cup"), anna.Where(way + "Opponents/Opponent1"),
                         anna.Where("Tree/Matches")};
    double reached = top;
    double widest = 0;
    for (const Json& piece : pieces) {
      EXPECT_GE(piece[1].AsDouble(), reached - 1)
          << size << " " << language << ": " << piece.ToString() << " over the piece above it";
      widest = std::max(widest, piece[1].AsDouble() - reached);
      reached = piece[1].AsDouble() + piece[3].AsDouble();
    }
    EXPECT_LE(reached, top + height) << size << " " << language << ": out of " << card.ToString();
    widest = std::max(widest, top + height - reached);
    EXPECT_LE(widest, height / 4) << size << " " << language << ": " << way << " in "
                                  << card.ToString();
  });
  EXPECT_TRUE(anna.Sees("Phase1/Tall/Cup")) << "the last size, 1080x2400, has the room";
}

// Each opponent that the run beats shows in its place in the tree by the name and the picture that
// the table gave them, a bot's too, whose profile the server holds none of.
TEST_F(TournamentRun, TheTreeShowsEachBeatenOpponentAsTheTableSeatedThem) {
  Begin();
  std::string beaten[2];
  for (std::string& name : beaten) {
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("Footer/Play");
    anna.WaitFor("GameTablePanel");
    name = anna.Text("Table_1/Far/Badge/Plate/Name");
    ASSERT_TRUE(PlayTheHandAndLeaveTo(anna, "TournamentPanel", 8));
  }
  // Both stand in the first round, which the run has left.
  anna.Tap("Phases/phase_1");
  anna.Step(2);
  anna.Shot("/tmp/tournament_tree_beaten.png");
  for (int i = 0; i < 2; ++i) {
    const std::string badge = Format("Phase1/Compact/Opponents/Opponent{0}/Badge/Lines/", i + 1);
    EXPECT_TRUE(anna.Sees(badge + "PlayerName")) << beaten[i];
    EXPECT_EQ(anna.Text(badge + "PlayerName"), beaten[i]);
  }
}

// An opponent's profile that does not come holds the found match's table back a few seconds at
// most: the table opens, and the tree goes without that opponent's face.
TEST_F(TournamentRun, AnOpponentsProfileThatNeverComesHoldsTheTableBackAFewSecondsAtMost) {
  Begin();
  anna.Expect("Bot_GetBot");
  anna.Expect("Request timeout");
  // The first and the third match wait alike for their tables' animation.
  int seconds[3] = {};
  for (int match = 0; match < 3; ++match) {
    if (match == 2) anna.Do("stall Bot_GetBot");
    anna.Do(Format("deal {0}", kWon));
    anna.Tap("Footer/Play");
    int& waited = seconds[match];
    for (; waited < 40 && !anna.Sees("GameTablePanel"); ++waited) anna.Step(1);
    anna.Do("heal");
    ASSERT_TRUE(PlayTheHandAndLeaveTo(anna, "TournamentPanel", 8));
  }
  EXPECT_LE(seconds[2], seconds[0] + 4) << "the first table came " << seconds[0] << " s after Play";
}

// The menu's Leave, confirmed, waits for what comes before the table goes, here a full-screen ad
// that never loads: all along, the card keeps the confirmation's place and size, wholly opaque,
// its words in sight under the spinner, until it goes.
TEST_F(TournamentRun, ALeaveThatWaitsKeepsTheConfirmationWholeUnderItsSpinner) {
  const char* const card = "GameSettingsPanel/Screen/Card";
  AdsAfterTheFirstMatch(server);
  Begin();
  // A player who has played a match is shown the ad of a match left.
  ASSERT_TRUE(Play(kWon));
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    SCOPED_TRACE(size);
    anna.Quit();
    anna.SetWindow(size, "it");
    anna.StartAtHome();
    OpenThePanel();
    anna.Do(Format("deal {0}", kWon));
    // The ad's load never answers: the leave waits for it late, past the holds.
    anna.Do("sdk ads silent");
    anna.Tap("Footer/Play");
    anna.WaitFor("GameTablePanel");
    anna.Step(2);
    anna.Tap("Menu");
    anna.Tap("GameSettingsPanel/Leave");
    anna.Step(1);
    const std::string asked = anna.Where(card).ToString();
    anna.Shot(Format("/tmp/leave-confirm-{0}.png", size));
    anna.Tap("ConfirmLeave");
    // Through the holds of the ad and into its load, which never answers: the card's spinner
    // alone, and the card's close takes no tap.
    for (int frame = 0; frame < 1200; ++frame) {
      const Json shown = anna.Do("check " + std::string(card));
      // Past the ad's holds the table lets the player go, and the menu leaves.
      if (frame > 300 && shown["rect"].ToString() != asked) break;
      ASSERT_EQ(shown["rect"].ToString(), asked) << "frame " << frame;
      ASSERT_EQ(shown["opacity"].AsDouble(), 1) << "frame " << frame;
      ASSERT_EQ(anna.Text("Confirm/Message"), "Se esci ora abbandoni la partita e la tua puntata.");
      ASSERT_TRUE(anna.Sees("GameSettingsPanel/Screen/Leaving")) << "frame " << frame;
      ASSERT_FALSE(anna.Sees("LoadingScreen")) << "a second spinner at frame " << frame;
      if (frame == 30) anna.Shot(Format("/tmp/leave-waits-{0}.png", size));
      if (frame == 340) anna.Shot(Format("/tmp/tresk/build/leave-waits-late-{0}.png", size));
      if (frame == 30) {
        EXPECT_LT(anna.Do("check GameSettingsPanel/Screen/Card/Close")["opacity"].AsDouble(), 1)
            << "the card's close stands bright, as if it could be tapped";
      }
      if (frame == 60) {
        const Json close = anna.Where("GameSettingsPanel/Screen/Card/Close");
        anna.Do(Format("tap-at {0} {1}", close[0].AsInt() + close[2].AsInt() / 2,
                       close[1].AsInt() + close[3].AsInt() / 2));
      }
      anna.Do("frame");
    }
    anna.WaitFor(kRestart);
    anna.Tap(kRestart);
    anna.WaitUntilGone("TournamentLostLastPopup");
  }
}

}  // namespace
}  // namespace tresk

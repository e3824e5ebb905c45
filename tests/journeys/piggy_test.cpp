#include "journeys/rough_play.h"
#include "platform/base/date_time.h"
#include "platform/base/files.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/logged_calls.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"
#include "support/journey/table_steps.h"

namespace tresk {
namespace {

/// A newcomer whose Table_2 is open, costs 250 coins and is over in one hand.
class Piggy : public testing::Test {
 public:
  Piggy() {
    server.Kill();
    BotsAlwaysCome(server);
    server.WriteTable("Table_2", {R"({"points": 1, "material": "Table_2",
        "bet": {"type": "Coins", "value": 250}})"});
    server.Start();
    anna.StartAtHome();
  }

  void PlayAtTable2() {
    anna.Do("choose Table_2");
    anna.WaitFor("GameTablePanel");
    anna.Step(3);
    EXPECT_TRUE(anna.CanTap("PiggyButton")) << "the match's piggy button";
    anna.Do("hand");
    anna.Step(1.5);
    anna.Tap("Choices/Leave");
    anna.WaitFor("ChooseTablePanel");
    anna.Step(1);
  }

  /// A match at Table_2 killed under way, and the game started again with its stake offered back.
  void KillAMatchAtTable2UnderWay() {
    anna.Do("choose Table_2");
    anna.WaitFor("GameTablePanel");
    anna.Do("move");
    anna.Step(2);
    anna.Kill();
    anna.StartAtHome();
    anna.WaitFor("RefundTablePopup/Refund");
    anna.Step(2);
  }

  void Buy() {
    anna.Tap("PiggyHome");
    anna.WaitFor("PiggyBankPopup");
    anna.Step(1);
    Pay();
  }
  /// Buys the piggy of the open popup, accepting the store's dialog.
  void Pay() {
    anna.Tap("PiggyBankPopup/Buttons/Buy");
    anna.WaitFor("SystemDialog");
    anna.Tap("Accept");
  }
  /// Pays as `Pay` does, until the popup says that the piggy was collected.
  void PayUntilCollected() {
    Pay();
    anna.WaitFor("PiggyBankPopup/CollectedText");
    anna.Step(2);
  }

  /// A screen that takes the whole screen closes the popup.
  void CloseThePopupUnderTheStore() {
    anna.Do("open Store");
    anna.WaitFor("Store");
    anna.WaitUntilGone("PiggyBankPopup");
  }

  /// From the store home and into a match at Table_2, which lets go of the screens kept aside.
  void FromTheStoreIntoAMatch() {
    anna.Back();
    anna.WaitFor("New Home");
    anna.Step(1);
    anna.Do("choose Table_2");
    anna.WaitFor("GameTablePanel");
    anna.Step(2);
  }

  /// A screen that takes the whole screen closes the popup, and a match at Table_2 lets go of the
  /// screens kept aside, the popup's among them.
  void TakeThePopupApartInAMatch() {
    CloseThePopupUnderTheStore();
    FromTheStoreIntoAMatch();
  }

  ServerProcess server;
  Player anna{{.server = server.Address()}};
};

TEST_F(Piggy, TwoPaidMatchesFillItAndBuyingBreaksItAndPaysOut) {
  PlayAtTable2();
  PlayAtTable2();
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,024");  // 5 % of 250 twice, on the house's 2,000

  anna.Tap("PiggyHome");
  anna.WaitFor("PiggyBankPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedCoins"), "2,024");
  EXPECT_EQ(anna.Text("PiggyBankPopup/Capacities/MaxCoins"), "30,000");
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedTokens"), "5");
  EXPECT_EQ(anna.Text("PiggyBankPopup/Capacities/MaxTokens"), "60");
  EXPECT_EQ(anna.Text("PiggyBankPopup/Buttons/Buy/Label"), "4.99 €");

  anna.Tap("PiggyBankPopup/Buttons/Info");
  anna.WaitFor("PiggyInfoPopup");
  anna.Step(2);
  anna.Tap("PiggyInfoPopup/Ok");
  anna.WaitUntilGone("PiggyInfoPopup");
  const int64_t coins = anna.Balance();
  PayUntilCollected();
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedCoins"), "2,024");
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedTokens"), "5");
  anna.Back();  // as Collect does
  anna.WaitUntilGone("PiggyBankPopup");
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), coins + 2024);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,000");  // a new piggy, at once

  anna.Do("open Store");
  anna.WaitFor("Store");
  anna.Step(2);
  EXPECT_EQ(anna.Text("Store/Piggy/Buttons/PiggyBuy/Label"), "4.99 €");
  EXPECT_FALSE(anna.Sees("Store/Piggy/Row/Picture/Spinner"));
}

TEST_F(Piggy, AKillAfterPayingAndBeforeTheCompletionBreaksItOnceAtTheRestart) {
  PlayAtTable2();
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  const int64_t coins = anna.Balance();
  anna.Do("stall Purchasing_CompletePurchase");
  Buy();
  anna.Step(3);
  anna.Kill();

  anna.StartAtHome();
  // The store hands the unconfirmed purchase back a little after the start.
  EXPECT_TRUE(anna.WaitForBalance(coins + 2012));
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,000");

  anna.Kill();
  anna.StartAtHome();
  anna.Step(28);
  EXPECT_EQ(anna.Balance(), coins + 2012);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,000");
}

// A match killed and refunded, and a start given up on and called off, cost nothing and save
// nothing: the piggy shows what it held before them, at once on the home under the refund, where it
// kept the share of each.
TEST_F(Piggy, AMatchRefundedOrCalledOffLeavesThePiggyAsItWas) {
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,000");
  KillAMatchAtTable2UnderWay();
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,012") << "the match's share, under its refund";
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,000") << "taken back with the refund";
  anna.Tap("PiggyHome");
  anna.WaitFor("PiggyBankPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedCoins"), "2,000");
  anna.Back();
  anna.WaitUntilGone("PiggyBankPopup");

  ChooseWithTheStartsAnswerLost(anna, "Table_2");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(3);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,000") << "taken back with the call-off";
}

// The piggy read again after a refund, that the network fails, is told once by the call and
// warned of by the piggy, not logged again as an error: it is read when next shown.
TEST_F(Piggy, APiggyThatTheNetworkFailsToReadAfterARefundIsReadWhenNextShown) {
  anna.Step(2);
  KillAMatchAtTable2UnderWay();
  for (const char* text : kNetworkFailures) anna.Expect(text);
  anna.Do("fail Piggy_GetData 1");
  anna.Tap("RefundTablePopup/Refund");
  anna.WaitUntilGone("RefundTablePopup");
  anna.Step(2);
  anna.Tap("PiggyHome");
  anna.WaitFor("PiggyBankPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedCoins"), "2,000");
  anna.Kill();
  EXPECT_EQ(anna.LogLinesWith({"[error]", "Piggy_GetData"}), 1) << "the call's own line";
  EXPECT_EQ(anna.LogLinesWith({"[error]", "Cannot connect"}), 1) << "and its failure, once";
}

// The popup is closed while its purchase is on its way, by a screen opened over it: the purchase's
// cover stays there until the answer, and the purchase still pays what the piggy held, and home
// shows it, and the new piggy; the popup's break that could not be shown is no fault.
TEST_F(Piggy, APurchaseThatAnswersAfterItsPopupClosedPaysAndHomeShowsIt) {
  PlayAtTable2();
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  const int64_t coins = anna.Balance();
  anna.Do("late Purchasing_CompletePurchase");
  Buy();
  anna.Step(1);
  CloseThePopupUnderTheStore();
  anna.Step(2);
  EXPECT_FALSE(anna.CanTap("Back")) << "the purchase's cover went with its popup";
  anna.Do("heal Purchasing_CompletePurchase");
  anna.Step(3);
  FromTheStoreIntoAMatch();
  anna.Do("hand");
  anna.Step(1.5);
  anna.Tap("Choices/Leave");
  anna.WaitFor("ChooseTablePanel");
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(3);
  EXPECT_GE(anna.Balance(), coins + 2012 - 250) << "the piggy's savings, and a match's bet";
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,012") << "the new piggy, and the match's share";
  EXPECT_EQ(anna.LogLinesWith({"[Piggy]"}), 0);
}

// The popup is taken apart while its Buy reads the piggy again, past its end, before anything is
// bought: the Buy ends there, buying nothing, and that is no fault of the game's.
TEST_F(Piggy, APopupTakenApartBeforeItsPurchaseStartsBuysNothingAndIsNoFault) {
  PlayAtTable2();
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  anna.Tap("PiggyHome");
  anna.WaitFor("PiggyBankPopup");
  anna.Step(2);
  const DateTime now = DateTime::Parse(anna.Do("clock")["now"].AsString());
  anna.Do("clock " + now.AddDays(14).AddHours(1).ToString("O"));
  anna.Step(2);
  anna.Do("late Piggy_GetData");
  anna.Tap("PiggyBankPopup/Buttons/Buy");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("SystemDialog")) << "the piggy is still being read";
  TakeThePopupApartInAMatch();
  anna.Do("heal Piggy_GetData");
  anna.Step(3);
  EXPECT_FALSE(anna.Sees("SystemDialog")) << "nothing is bought";
  EXPECT_EQ(anna.LogLinesWith({"The object has been destroyed"}), 0);
}

// Two weeks on, the piggy that was filled has ended and the server keeps a new one: the popup
// shows and sells the new one, and the purchase pays what it showed.
TEST_F(Piggy, APiggyPastItsEndShowsItsSuccessorAndTheBuyPaysWhatWasShown) {
  PlayAtTable2();
  anna.Back();
  anna.WaitFor("New Home");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,012");
  const DateTime now = DateTime::Parse(anna.Do("clock")["now"].AsString());
  anna.Do("clock " + now.AddDays(14).AddHours(1).ToString("O"));
  anna.Step(2);

  const int64_t coins = anna.Balance();
  anna.Tap("PiggyHome");
  anna.WaitFor("PiggyBankPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedCoins"), "2,000") << "the piggy that ended";
  PayUntilCollected();
  EXPECT_EQ(anna.Text("PiggyBankPopup/Amounts/SavedCoins"), "2,000");
  anna.Back();
  anna.WaitUntilGone("PiggyBankPopup");
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), coins + 2000);
}

// Taps on the piggy while the break that its purchase paid for plays count for nothing: the
// purchase has broken it, and the server is asked for no opening of the piggy that follows it.
TEST_F(Piggy, TapsOnThePiggyAsItsPurchaseBreaksItOpenNothingMore) {
  anna.Kill();
  {
    const LoggedCalls logged({&anna});
    anna.StartAtHome();
  }
  anna.Step(2);
  const int64_t coins = anna.Balance();
  Buy();
  int taps = 0;
  for (int frame = 0; frame < 80 && !anna.Sees("PiggyBankPopup/CollectedText"); ++frame) {
    if (anna.CanTap("PiggyBankPopup/PiggyButton")) {
      anna.Tap("PiggyBankPopup/PiggyButton");
      ++taps;
    }
    anna.Step(0.05);
  }
  anna.WaitFor("PiggyBankPopup/CollectedText");
  for (int tap = 0; tap < 4 && anna.CanTap("PiggyBankPopup/PiggyButton"); ++tap) {
    anna.Tap("PiggyBankPopup/PiggyButton");
    ++taps;
  }
  anna.Step(3);
  EXPECT_EQ(anna.LogLinesWith({"SEND: id:RedeemReward", "PiggyBankReward"}), 0)
      << "opened again after " << taps << " taps";
  EXPECT_EQ(anna.Balance(), coins + 2000);
  anna.Back();
  anna.WaitUntilGone("PiggyBankPopup");
  anna.Step(2);
  EXPECT_EQ(anna.Text("PiggyHome/Piggy/Saved"), "2,000");
}

TEST_F(Piggy, AFullPiggyRemindsThePlayerOnceADayAtHome) {
  anna.Kill();
  server.Kill();
  // A piggy that the house fills to the brim.
  std::string piggy =
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/piggy/default.json"));
  piggy = Replace(Replace(piggy, "\"maxAmount\": [30000]", "\"maxAmount\": [2000]"),
                  "\"maxAmount\": [60]", "\"maxAmount\": [5]");
  server.WriteConfig("piggy.json", piggy);
  server.Start();
  anna.StartAtHome();
  // The gift shop is introduced first.
  EXPECT_FALSE(anna.Sees("PiggyHome/PiggyHint"));
  anna.Tap("StoreButton");
  anna.WaitFor("Store");
  anna.Step(2);
  anna.Back();
  anna.WaitFor("PiggyHome/PiggyHint");
  anna.Step(1);
  anna.Tap("PiggyHome");
  anna.WaitFor("PiggyBankPopup");
  EXPECT_FALSE(anna.Sees("PiggyHome/PiggyHint"));
  anna.Step(1);
  anna.Back();  // as Close does
  anna.WaitUntilGone("PiggyBankPopup");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(4);
  EXPECT_FALSE(anna.Sees("PiggyHome/PiggyHint")) << "once a day";
}

TEST_F(Piggy, ItsTutorialShowsThePiggyItsSavingsAndItsPriceOneAfterTheOther) {
  anna.Do("piggy-tutorial");
  anna.WaitFor("PiggyBankPopup/Tutorial/Step0");
  anna.Step(1);
  anna.Tap("PiggyBankPopup/Tutorial/Step0");
  anna.WaitFor("PiggyBankPopup/Tutorial/Step1");
  anna.Step(1);
  anna.Tap("PiggyBankPopup/Tutorial/Step1");
  anna.WaitFor("PiggyBankPopup/Tutorial/Step2");
  anna.Step(1);
  EXPECT_EQ(anna.Text("PiggyBankPopup/Tutorial/Step2/Words"),
            "Break it for 4.99 € and keep everything inside!");
  anna.Tap("PiggyBankPopup/Tutorial/Step2");
  anna.WaitUntilGone("PiggyBankPopup/Tutorial/Step2");
  EXPECT_TRUE(anna.CanTap("PiggyBankPopup/Buttons/Buy"));
}

}  // namespace
}  // namespace tresk

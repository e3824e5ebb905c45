#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/player.h"

namespace tresk {
namespace {

int64_t Coins(Player& player) { return ParseInt64(Replace(player.Text("Coins"), ",", "")); }

bool StoreWasAsked(Player& player, const std::string& call) {
  const Json answer = player.Do("sdk-calls store");
  for (const Json& asked : answer["calls"].Items()) {
    if (asked.AsString() == call) return true;
  }
  return false;
}

/// A server call's answer, which the driver hands on as text.
Json AnswerOf(const Json& reply) {
  const Json& answer = reply["answer"];
  return answer.IsString() ? Json::Parse(answer.AsString()) : answer;
}

void Buy(Player& player, const std::string& pack, const std::string& answer) {
  player.Tap(pack + "/Buy");
  player.WaitFor("SystemDialog");
  player.Tap(answer);
  player.Step(3);
}

TEST(Store, AMoneyPackIsGrantedOnceAndConfirmedWithTheStore) {
  Player anna;
  anna.StartAtHome();
  const int64_t before = Coins(anna);
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_1", "Accept");
  EXPECT_TRUE(StoreWasAsked(anna, "Confirm coins_1"));
  anna.Back();
  anna.Step(3);
  EXPECT_EQ(Coins(anna), before + 2500);

  anna.Kill();
  anna.StartAtHome();
  anna.Step(25);
  anna.Step(2);
  EXPECT_EQ(Coins(anna), before + 2500);
  EXPECT_FALSE(StoreWasAsked(anna, "Confirm coins_1"));
}

TEST(Store, APurchasePaidBeforeAKillIsRecoveredOnceAtTheNextStart) {
  Player anna;
  anna.StartAtHome();
  const int64_t before = Coins(anna);
  anna.Do("stall Purchasing_CompletePurchase");
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_3", "Accept");
  anna.Kill();

  anna.StartAtHome();
  anna.Step(25);
  anna.Step(3);
  EXPECT_TRUE(StoreWasAsked(anna, "Confirm coins_3"));
  EXPECT_EQ(Coins(anna), before + 16000);

  // An answer that is lost after the grant: the next start's recovery grants nothing more.
  anna.Do("lose Purchasing_CompletePurchase");
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_4", "Accept");
  anna.Kill();
  anna.StartAtHome();
  anna.Step(25);
  anna.Step(3);
  EXPECT_TRUE(StoreWasAsked(anna, "Confirm coins_4"));
  EXPECT_EQ(Coins(anna), before + 16000 + 36000);

  anna.Kill();
  anna.StartAtHome();
  anna.Step(28);
  EXPECT_FALSE(StoreWasAsked(anna, "Confirm coins_4"));
  EXPECT_EQ(Coins(anna), before + 16000 + 36000);
}

TEST(Store, ADeclinedOrFailedPaymentAndAForgedReceiptMoveNoCoin) {
  Player anna;
  anna.StartAtHome();
  const int64_t before = Coins(anna);
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_1", "Decline");
  anna.Do("sdk store fail");
  anna.Expect("The payment was declined");
  anna.Tap("coins_1/Buy");
  anna.Step(3);
  EXPECT_FALSE(StoreWasAsked(anna, "Confirm coins_1"));

  const Json started = anna.Do(
      R"(call Purchasing_StartPurchase {"purchasableId": "coins_1", "platform": "android", "amount": 1, "containerId": ""})");
  const std::string transaction = AnswerOf(started)["transactionId"].StringOr("");
  ASSERT_FALSE(transaction.empty()) << started.ToString();
  const Json forged = anna.Do(
      R"(call Purchasing_CompletePurchase {"transactionId": ")" + transaction +
      R"(", "platform": "android", "productId": "coins_1", "price": 0, "currCode": "EUR", "receipt": "{\"Payload\": \"{}\", \"Signature\": \"00\"}"})");
  EXPECT_FALSE(AnswerOf(forged)["transactionResult"]["success"].BoolOr(true)) << forged.ToString();
  anna.Back();
  anna.Step(2);
  EXPECT_EQ(Coins(anna), before);
}

TEST(Store, ACappedPurchaseShowsItsBoughtLookAndComesBackAfterMidnight) {
  Player anna;
  anna.StartAtHome();
  const DateTime now = DateTime::Parse(anna.Do("clock")["now"].AsString());
  anna.Do("clock " + (now.Date().AddDays(1) - TimeSpan::FromMinutes(4)).ToString("O"));
  anna.Kill();
  anna.StartAtHome();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_4", "Accept");
  anna.Back();
  anna.Step(2);
  anna.Tap("Tokens");
  anna.WaitFor("Store");
  anna.Step(1);
  for (int bought = 0; bought < 3; ++bought) {
    anna.Tap("tokens_for_coins/Buy");
    anna.Step(3);
  }
  EXPECT_EQ(anna.Text("tokens_for_coins/Buy/Label"), "Bought");
  EXPECT_FALSE(anna.CanTap("tokens_for_coins/Buy"));

  anna.Step(240);  // past midnight, by the countdown of the page, with no call
  EXPECT_TRUE(anna.CanTap("tokens_for_coins/Buy"));
}

}  // namespace
}  // namespace tresk

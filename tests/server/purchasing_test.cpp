#include "server/purchasing/purchasing.h"
#include "platform/base/clock.h"
#include "platform/base/crypto.h"
#include "platform/base/encoding.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/receipts.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr char kKey[] = "receipt-key-of-the-test";

std::string Receipt(const std::string& productId, const std::string& transactionId,
                    const std::string& storeTransaction, const std::string& key = kKey) {
  const std::string inner = Json::Object({{"productId", productId},
                                          {"transactionId", storeTransaction},
                                          {"developerPayload", transactionId}})
                                .ToString();
  return Json::Object({{"Store", "TreskStore"},
                       {"Payload", inner},
                       {"Signature", ToHex(HmacSha256(key, inner))}})
      .ToString();
}

class Purchases : public ServerTest {
 public:
  void SetUp() override {
    server.install = [this](ServerBuilder& builder) {
      builder.Use<ReceiptKey>() = {kKey};
      // A feature's part of a purchase: a token more with every pack of coins, and one
      // purchasable that it refuses to start.
      auto& hooks = builder.Use<PurchaseHooks>();
      hooks.starting.push_back([this](Call&, const PurchasableConfig& purchasable) {
        return purchasable.id != refused;
      });
      hooks.granted.push_back([](Call&, PurchaseGrant& grant) {
        if (!grant.purchasable.id.starts_with("coins_")) return;
        grant.player.Add("currency.tokens", 1);
        grant.rewards.Add(Json::Object({{"id", "currency.tokens"}, {"amount", 1}}));
      });
    };
    ServerTest::SetUp();
    anna = SignIn("anna");
  }

  int64_t Balance(const std::string& currency) {
    int64_t balance = 0;
    server.Run(anna->Id(), [&](Call& call) { balance = Player(call).Balance(currency); });
    return balance;
  }
  void Set(const std::string& currency, int64_t amount) {
    server.Run(anna->Id(), [&](Call& call) {
      Player player(call);
      player.Add(currency, amount - player.Balance(currency));
    });
  }
  std::string Start(const std::string& purchasableId) {
    return Rpc(anna, "Purchasing_StartPurchase",
               Json::Object({{"purchasableId", purchasableId},
                             {"platform", "android"},
                             {"amount", 1},
                             {"containerId", ""}})
                   .ToString())["transactionId"]
        .StringOr("");
  }
  Json Complete(const std::string& transactionId, const std::string& productId,
                const std::string& receipt) {
    return Rpc(anna, "Purchasing_CompletePurchase",
               Json::Object({{"transactionId", transactionId},
                             {"platform", "android"},
                             {"productId", productId},
                             {"receipt", receipt},
                             {"price", 2},
                             {"currCode", "EUR"}})
                   .ToString());
  }
  /// Signs in again, as a session does not outlive a jump of the clock.
  void SetClock(const std::string& date) {
    Clock::SetUtcTicks(DateTime::Parse(date).Ticks());
    anna = SignIn("anna");
  }
  static bool Succeeded(const Json& answer) {
    return answer["transactionResult"]["success"].BoolOr(false);
  }

  Ref<TestUser> anna;
  /// The purchasable that the feature's hook refuses to start.
  std::string refused;
};
TRESK_OVER_BOTH_TRANSPORTS(Purchases);

TEST_P(Purchases, GrantsAStoreProductOnceForAValidReceipt) {
  const int64_t coins = Balance("coins");
  const std::string transaction = Start("coins_2");
  ASSERT_FALSE(transaction.empty());
  const std::string receipt = Receipt("coins_2", transaction, "store-1");
  const Json first = Complete(transaction, "coins_2", receipt);
  EXPECT_TRUE(Succeeded(first));
  EXPECT_EQ(Balance("coins"), coins + 9000);

  const Json again = Complete(transaction, "coins_2", receipt);
  EXPECT_TRUE(Succeeded(again));
  EXPECT_EQ(again["userTransaction"].ToString(), "{}");
  EXPECT_EQ(Balance("coins"), coins + 9000);

  server.Run(anna->Id(), [&](Call& call) {
    Player player(call);
    EXPECT_EQ(player.Data("purchasing.moneySpent"), "2.99");
    EXPECT_EQ(player.Data("adsDisabled"), "true");
  });
}

TEST_P(Purchases, RunsAFeaturesHooksOncePerTransactionAndLetsThemRefuseAStart) {
  const int64_t tokens = Balance("tokens");
  const std::string transaction = Start("coins_2");
  const std::string receipt = Receipt("coins_2", transaction, "store-1");
  const Json first = Complete(transaction, "coins_2", receipt);
  EXPECT_NE(first["transactionResult"]["rewards"].ToString().find("currency.tokens"),
            std::string::npos);
  Complete(transaction, "coins_2", receipt);
  EXPECT_EQ(Balance("tokens"), tokens + 1);

  // A paid purchase whose transaction is gone is recovered with the feature's part, once.
  const std::string lost = Start("coins_3");
  Rpc(anna, "Purchasing_DeletePendingPurchases");
  const std::string lostReceipt = Receipt("coins_3", lost, "store-2");
  for (int i = 0; i < 2; ++i) {
    Rpc(anna, "Purchasing_RecoverPendingPurchase",
        Json::Object({{"platform", "android"},
                      {"productId", "coins_3"},
                      {"receipt", lostReceipt},
                      {"price", 4},
                      {"currCode", "EUR"}})
            .ToString());
  }
  EXPECT_EQ(Balance("tokens"), tokens + 2);

  refused = "coins_1";
  EXPECT_EQ(Start("coins_1"), "");
  EXPECT_NE(Start("coins_2"), "");
}

TEST_P(Purchases, RefusesForgedForeignAndReplayedReceipts) {
  const int64_t coins = Balance("coins");
  const std::string paid = Start("coins_1");
  ASSERT_TRUE(Succeeded(Complete(paid, "coins_1", Receipt("coins_1", paid, "store-1"))));

  const std::string next = Start("coins_1");
  const std::vector<std::string> bad = {
      Receipt("coins_1", next, "store-2", "another key"),  // forged
      Receipt("coins_5", next, "store-3"),                 // of another product
      Receipt("coins_1", "elsewhere", "store-4"),          // for another transaction
      Receipt("coins_1", paid, "store-1"),                 // replayed
      "not a receipt"};
  for (const auto& receipt : bad) {
    EXPECT_FALSE(Succeeded(Complete(next, "coins_1", receipt))) << receipt;
  }
  EXPECT_EQ(Balance("coins"), coins + 2500);
}

TEST_P(Purchases, RecoversAPaidPurchaseOnceEvenWhenItsTransactionIsGone) {
  const int64_t coins = Balance("coins");
  const std::string transaction = Start("coins_3");
  Rpc(anna, "Purchasing_DeletePendingPurchases");
  const std::string receipt = Receipt("coins_3", transaction, "store-9");
  const auto recover = [&] {
    return Rpc(anna, "Purchasing_RecoverPendingPurchase",
               Json::Object({{"platform", "android"},
                             {"productId", "coins_3"},
                             {"receipt", receipt},
                             {"price", 4},
                             {"currCode", "EUR"}})
                   .ToString());
  };
  EXPECT_TRUE(Succeeded(recover()));
  EXPECT_EQ(Balance("coins"), coins + 16000);
  const Json again = recover();
  EXPECT_TRUE(Succeeded(again));
  EXPECT_EQ(again["userTransaction"].ToString(), "{}");
  EXPECT_EQ(Balance("coins"), coins + 16000);
}

TEST_P(Purchases, CapsADailyPurchaseAndRenewsItAtMidnight) {
  SetClock("2026-03-07T20:00:00Z");
  Set("coins", 40000);
  for (int i = 0; i < 3; ++i) {
    const std::string transaction = Start("tokens_for_coins");
    ASSERT_FALSE(transaction.empty());
    const Json answer = Complete(transaction, "", "");
    EXPECT_EQ(answer["purchasable"]["remaining"].IntOr(-9), 2 - i);
  }
  EXPECT_EQ(Balance("coins"), 4000);
  EXPECT_EQ(Start("tokens_for_coins"), "");
  EXPECT_EQ(anna->Notified(500).Count(), 3);

  SetClock("2026-03-08T00:01:00Z");
  Set("coins", 40000);
  EXPECT_NE(Start("tokens_for_coins"), "");
}

TEST_P(Purchases, ChecksCostsAndTheBanBeforeOpeningATransaction) {
  Set("tokens", 5);
  EXPECT_EQ(Start("coins_for_tokens"), "");
  server.Run(anna->Id(), [&](Call& call) {
    Player(call).SetData("purchasing.ban", "chargeback@" + call.Now().AddDays(3).ToString("O"));
  });
  EXPECT_EQ(Start("coins_1"), "");
  Set("coins", 20000);
  EXPECT_NE(Start("tokens_for_coins"), "");
}

TEST_P(Purchases, ListsTheWeekendOfferOnlyAtTheWeekend) {
  const auto offers = [&] {
    const Json answer = Rpc(anna, "Purchasing_GetActiveContainers",
                            R"({"platform": "android", "tags": ["Offers"], "includeExpired": true,
                                "nextScheduling": "0h"})");
    return answer["containers"][0]["purchasables"].Count();
  };
  SetClock("2026-03-07T12:00:00Z");  // a Saturday
  EXPECT_EQ(offers(), 2);
  SetClock("2026-03-04T12:00:00Z");  // a Wednesday
  EXPECT_EQ(offers(), 1);
}

}  // namespace
}  // namespace tresk::server

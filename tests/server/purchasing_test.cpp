#include "server/purchasing/purchasing.h"
#include "platform/base/clock.h"
#include "server/players/player.h"
#include "server/purchasing/catalogue.h"
#include "server/purchasing/receipts.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr char kKey[] = "receipt-key-of-the-test";

std::string Receipt(const std::string& productId, const std::string& transactionId,
                    const std::string& storeTransaction, const std::string& key = kKey) {
  return StoreReceipt(key, productId, transactionId, storeTransaction);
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
  std::string Start(const std::string& purchasableId) { return StartPurchase(anna, purchasableId); }
  Json Complete(const std::string& transactionId, const std::string& productId,
                const std::string& receipt) {
    return CompletePurchase(anna, transactionId, productId, receipt, 2);
  }
  /// Signs in again, as a session does not outlive a jump of the clock.
  void SetClock(const std::string& date) {
    Clock::SetUtcTicks(DateTime::Parse(date).Ticks());
    anna = SignIn("anna");
  }
  /// The purchasables of the offers' container, as the client asks for them.
  Json Offers() {
    const Json answer = Rpc(anna, "Purchasing_GetActiveContainers",
                            R"({"platform": "android", "tags": ["Offers"], "includeExpired": true,
                                "nextScheduling": "0h"})");
    return answer["containers"][0]["purchasables"];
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

// The account's two games at the store's sheet of one pack: the decline of one drops its own
// transaction, and the other's is paid as it completes; another player's decline, naming it,
// drops nothing. A decline that names only the product, as an older game sends it, drops both.
TEST_P(Purchases, ADeclinedPurchaseDropsOnlyTheTransactionThatItNames) {
  const auto bruno = SignIn("bruno");
  const auto decline = [&](const Ref<TestUser>& user, const std::string& transaction) {
    Rpc(user, "Purchasing_DeletePendingPurchase",
        Json::Object({{"productId", "coins_1"}, {"transactionId", transaction}}).ToString());
  };
  const int64_t coins = Balance("coins");
  const std::string declined = Start("coins_1"), paid = Start("coins_1");
  decline(anna, declined);
  decline(bruno, paid);
  EXPECT_FALSE(Succeeded(Complete(declined, "coins_1", Receipt("coins_1", declined, "store-1"))));
  EXPECT_TRUE(Succeeded(Complete(paid, "coins_1", Receipt("coins_1", paid, "store-2"))));
  EXPECT_EQ(Balance("coins"), coins + 2500);

  const std::string first = Start("coins_1"), second = Start("coins_1");
  decline(anna, "");
  for (const auto& transaction : {first, second}) {
    EXPECT_FALSE(Succeeded(
        Complete(transaction, "coins_1", Receipt("coins_1", transaction, "store-" + transaction))));
  }
  EXPECT_EQ(Balance("coins"), coins + 2500);
}

// A game that gave up on a purchase in coins or tokens drops it by its transaction, and the answer
// tells what became of it as a completion asked then would: granted before, with nothing paid
// again; failed where it was still open, and a completion on its way then charges nothing. Nobody
// learns another player's, and a drop naming only the product answers as it always did.
TEST_P(Purchases, ADropNamingItsTransactionAnswersWhatBecameOfIt) {
  const auto drop = [&](const Ref<TestUser>& user, const std::string& transaction) {
    return Rpc(user, "Purchasing_DeletePendingPurchase",
               Json::Object({{"productId", ""}, {"transactionId", transaction}}).ToString());
  };
  Set("tokens", 100);
  Set("coins", 40000);
  const std::string granted = Start("coins_for_tokens"), open = Start("tokens_for_coins");
  ASSERT_TRUE(Succeeded(Complete(granted, "", "")));
  const int64_t coins = Balance("coins"), tokens = Balance("tokens");

  const Json told = drop(anna, granted);
  EXPECT_TRUE(Succeeded(told)) << told.ToString();
  EXPECT_EQ(told["purchasable"]["id"].StringOr(""), "coins_for_tokens");
  EXPECT_EQ(told["userTransaction"].ToString(), "{}");
  EXPECT_TRUE(Succeeded(Complete(granted, "", ""))) << "the grant stands";
  EXPECT_FALSE(Succeeded(drop(SignIn("bruno"), granted))) << "nobody else's";

  for (int again = 0; again < 2; ++again) {
    const Json dropped = drop(anna, open);
    EXPECT_TRUE(dropped["transactionResult"].IsObject()) << dropped.ToString();
    EXPECT_FALSE(Succeeded(dropped));
  }
  EXPECT_FALSE(Succeeded(Complete(open, "", ""))) << "the late completion";
  EXPECT_EQ(Balance("coins"), coins);
  EXPECT_EQ(Balance("tokens"), tokens);
  EXPECT_EQ(Rpc(anna, "Purchasing_DeletePendingPurchase", R"({"productId": "coins_1"})").ToString(),
            "{}");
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

TEST_P(Purchases, AReceiptPaysOnlyTheAccountWhoseTransactionItNames) {
  const auto bruno = SignIn("bruno");
  const auto coinsOf = [&](const Ref<TestUser>& user) {
    int64_t coins = 0;
    server.Run(user->Id(), [&](Call& call) { coins = Player(call).Balance("coins"); });
    return coins;
  };
  const auto recover = [&](const Ref<TestUser>& user, const std::string& receipt) {
    return Rpc(user, "Purchasing_RecoverPendingPurchase",
               Json::Object({{"platform", "android"},
                             {"productId", "coins_4"},
                             {"receipt", receipt},
                             {"price", 9},
                             {"currCode", "EUR"}})
                   .ToString());
  };
  const int64_t annas = coinsOf(anna), brunos = coinsOf(bruno);

  // Bruno sends Anna's receipt before she completes: he gets nothing, and she is paid once.
  const std::string open = Start("coins_4");
  const std::string receipt = Receipt("coins_4", open, "store-a");
  EXPECT_FALSE(Succeeded(recover(bruno, receipt)));
  EXPECT_TRUE(Succeeded(Complete(open, "coins_4", receipt)));
  EXPECT_TRUE(Succeeded(recover(anna, receipt)));
  EXPECT_EQ(coinsOf(anna), annas + 36000);

  // The same once her transaction has been dropped, as it is when the game gives up on it.
  const std::string dropped = Start("coins_4");
  Rpc(anna, "Purchasing_DeletePendingPurchases");
  const std::string late = Receipt("coins_4", dropped, "store-b");
  EXPECT_FALSE(Succeeded(recover(bruno, late)));
  EXPECT_TRUE(Succeeded(recover(anna, late)));
  EXPECT_TRUE(Succeeded(recover(anna, late)));
  EXPECT_EQ(coinsOf(anna), annas + 72000);
  EXPECT_EQ(coinsOf(bruno), brunos);
}

TEST_P(Purchases, ANumberThatIsNotASmallWholeOneIsRefusedNeverReadAsAnother) {
  const int64_t coins = Balance("coins");
  const auto status = [&](const std::string& id, const Json& request) {
    return StatusOf(anna->socket->RpcAsync(id, request.ToString()));
  };
  const auto buying = [](const Json& amount) {
    return Json::Object({{"purchasableId", "tokens_for_coins"},
                         {"platform", "android"},
                         {"amount", amount},
                         {"containerId", ""}});
  };
  for (const Json& amount : {Json(int64_t{1000000000000}), Json(int64_t{4294967297}), Json("100"),
                             Json(1.5), Json(2), Json(0), Json(-1)}) {
    EXPECT_EQ(status("Purchasing_StartPurchase", buying(amount)), 400) << amount.ToString();
  }
  EXPECT_EQ(status("Purchasing_StartPurchase", buying(Json(1))), 200);
  for (const Json& limit : {Json("100"), Json(1.5), Json(int64_t{4294967297})}) {
    EXPECT_EQ(
        status("TreskUser_FindPlayers", Json::Object({{"searchTerm", "anna"}, {"limit", limit}})),
        400)
        << limit.ToString();
    // The clubs' calls answer a refusal.
    EXPECT_FALSE(Rpc(anna, "Club_GetSuggested",
                     Json::Object({{"skill", limit}}).ToString())["operationCompleted"]
                     .BoolOr(true));
  }
  EXPECT_EQ(Balance("coins"), coins);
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

TEST(SaleWindows, AYearlyWindowIsTheOneOpenNowOrElseTheNext) {
  struct Case {
    const char* from;
    const char* to;
    const char* now;
    bool open;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      // Inside, before, after.
      {"10-01 00:00", "11-01 00:00", "2027-10-15T08:00:00Z", true, "2027-10-01", "2027-11-01"},
      {"10-01 00:00", "11-01 00:00", "2027-09-30T23:59:00Z", false, "2027-10-01", "2027-11-01"},
      {"10-01 00:00", "11-01 00:00", "2027-11-01T00:01:00Z", false, "2028-10-01", "2028-11-01"},
      // Across the new year, on either side of it, and after it.
      {"12-01 00:00", "03-01 00:00", "2026-12-29T18:00:00Z", true, "2026-12-01", "2027-03-01"},
      {"12-01 00:00", "03-01 00:00", "2027-01-02T00:00:00Z", true, "2026-12-01", "2027-03-01"},
      {"12-01 00:00", "03-01 00:00", "2027-03-02T00:00:00Z", false, "2027-12-01", "2028-03-01"},
      // A leap day is in the window of its year; in other years it falls on the first of March.
      {"12-01 00:00", "03-01 00:00", "2028-02-29T23:00:00Z", true, "2027-12-01", "2028-03-01"},
      {"02-20 00:00", "02-29 12:00", "2028-02-29T06:00:00Z", true, "2028-02-20",
       "2028-02-29T12:00:00Z"},
      {"02-20 00:00", "02-29 12:00", "2027-03-01T06:00:00Z", true, "2027-02-20",
       "2027-03-01T12:00:00Z"},
      // One that ends at midnight: open until that instant, and then a year away.
      {"12-24 18:00", "01-01 00:00", "2026-12-31T23:59:59Z", true, "2026-12-24T18:00:00Z",
       "2027-01-01"},
      {"12-24 18:00", "01-01 00:00", "2027-01-01T00:00:00Z", true, "2026-12-24T18:00:00Z",
       "2027-01-01"},
      {"12-24 18:00", "01-01 00:00", "2027-01-01T00:00:01Z", false, "2027-12-24T18:00:00Z",
       "2028-01-01"},
      // Ending where it starts, it is the whole year.
      {"07-01 00:00", "07-01 00:00", "2027-03-01T00:00:00Z", true, "2026-07-01", "2027-07-01"},
  };
  const auto utc = [](const char* date) {
    return DateTime::Parse(std::string(date).size() == 10 ? std::string(date) + "T00:00:00Z"
                                                          : std::string(date))
        .ToUniversalTime()
        .Ticks();
  };
  for (const Case& one : cases) {
    PurchasableConfig offer{.id = "offer", .yearly = YearlyWindow{one.from, one.to}};
    const DateTime now = DateTime::Parse(one.now).ToUniversalTime();
    const auto window = WindowOf(offer, now);
    const std::string name = std::string(one.from) + " to " + one.to + " at " + one.now;
    ASSERT_TRUE(window) << name;
    EXPECT_EQ(window->IsOpen(now), one.open) << name;
    EXPECT_EQ(window->start.ToUniversalTime().Ticks(), utc(one.start)) << name;
    EXPECT_EQ(window->end.ToUniversalTime().Ticks(), utc(one.end)) << name;
  }
}

TEST(SaleWindows, ACatalogueWithAWrongWindowOrRenewalIsRefused) {
  const auto valid = [](PurchasableConfig purchasable) {
    purchasable.id = "offer";
    PurchasingCatalogue catalogue{.purchasables = {purchasable}};
    try {
      catalogue.Validate();
      return true;
    } catch (const ConfigError&) {
      return false;
    }
  };
  EXPECT_TRUE(valid({.renewal = "window", .yearly = YearlyWindow{"12-01 00:00", "03-01 06:30"}}));
  EXPECT_TRUE(valid({.yearly = YearlyWindow{"02-29 00:00", "03-01 00:00"}}));
  for (const char* wrong :
       {"13-01 00:00", "02-30 00:00", "12-01", "12-01 24:00", "12-1 00:00", "Fri 18:00", ""}) {
    EXPECT_FALSE(valid({.yearly = YearlyWindow{wrong, "03-01 00:00"}})) << wrong;
  }
  EXPECT_FALSE(valid({.end = "2027-01-01", .yearly = YearlyWindow{"12-01 00:00", "03-01 00:00"}}));
  EXPECT_FALSE(valid({.renewal = "window", .start = "2026-12-01"}));
  EXPECT_FALSE(valid({.renewal = "week", .weekly = WeeklyWindow{"Fri 18:00", "Mon 06:00"}}));
}

TEST_P(Purchases, ListsTheWeekendOfferOnlyAtTheWeekend) {
  SetClock("2026-03-07T12:00:00Z");  // a Saturday
  EXPECT_EQ(Offers().Count(), 2);
  SetClock("2026-03-04T12:00:00Z");  // a Wednesday
  EXPECT_EQ(Offers().Count(), 1);
}

TEST_P(Purchases, ASeasonalOfferIsSoldOnceInEachYearsSeason) {
  const auto find = [](const Json& offers, const std::string& id) {
    for (const Json& offer : offers.Items()) {
      if (offer["id"].StringOr("") == id) return offer;
    }
    return Json();
  };
  const auto buy = [&] {
    const std::string transaction = Start("popcorn_small");
    if (transaction.empty()) return false;
    return Succeeded(Complete(transaction, "popcorn_small",
                              Receipt("popcorn_small", transaction, "store-" + transaction)));
  };

  SetClock("2026-12-29T18:00:00Z");
  Json offer = find(Offers(), "popcorn_small");
  ASSERT_TRUE(offer.IsObject());
  EXPECT_EQ(offer["remaining"].IntOr(-9), 1);
  EXPECT_EQ(offer["window"]["end"].StringOr(""), "2027-03-01T00:00:00.0000000Z");
  // The entry's end, which the client shows and checks, is this season's.
  EXPECT_EQ(Json::Parse(offer["properties"].StringOr("{}"))["expiration"].StringOr(""),
            "2027-03-01T00:00:00.0000000Z");
  EXPECT_TRUE(buy());
  EXPECT_FALSE(buy());
  offer = find(Offers(), "popcorn_small");
  EXPECT_EQ(offer["remaining"].IntOr(-9), 0);
  EXPECT_EQ(offer["expire"].StringOr(""), "2027-03-01T00:00:00.0000000Z");

  // Still sold out after the new year, in the same season.
  SetClock("2027-02-28T23:59:00Z");
  EXPECT_FALSE(buy());
  // A player online is told when the season ends, with his own count.
  const auto told = [&] {
    for (const Json& content : anna->Notified(500)) {
      const Json ended = find(content["purchasables"], "popcorn_small");
      if (ended.IsObject()) return ended["remaining"].IntOr(-9) == 0;
    }
    return false;
  };
  Clock::SetUtcTicks(DateTime::Parse("2027-03-01T00:00:30Z").Ticks());
  EXPECT_TRUE(StepUntil(told));
  // Out of season it is neither listed nor sold.
  SetClock("2027-06-01T12:00:00Z");
  EXPECT_FALSE(find(Offers(), "popcorn_small").IsObject());
  EXPECT_FALSE(buy());
  // Next winter it is on sale once more, last year's purchase notwithstanding.
  SetClock("2027-12-01T00:00:00Z");
  offer = find(Offers(), "popcorn_small");
  EXPECT_EQ(offer["remaining"].IntOr(-9), 1);
  EXPECT_EQ(Json::Parse(offer["properties"].StringOr("{}"))["expiration"].StringOr(""),
            "2028-03-01T00:00:00.0000000Z");
  EXPECT_TRUE(buy());
  EXPECT_FALSE(buy());
}

}  // namespace
}  // namespace tresk::server

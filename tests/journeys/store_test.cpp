#include <map>

#include "journeys/club_journeys.h"
#include "journeys/purchase_journeys.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "support/journey/player.h"
#include "support/journey/server_process.h"

namespace tresk {
namespace {

bool StoreWasAsked(Player& player, const std::string& call) {
  const Json answer = player.Do("sdk-calls store");
  for (const Json& asked : answer["calls"].Items()) {
    if (asked.AsString() == call) return true;
  }
  return false;
}

/// Lets time pass, a second at a time, until the store has been asked `call`, for at most 30 s.
bool WaitUntilStoreWasAsked(Player& player, const std::string& call) {
  for (int waited = 0; !StoreWasAsked(player, call); ++waited) {
    if (waited >= 30) return false;
    player.Step(1);
  }
  return true;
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
  const int64_t before = anna.Balance();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_1", "Accept");
  EXPECT_TRUE(StoreWasAsked(anna, "Confirm coins_1"));
  anna.Back();
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), before + 2500);

  anna.Kill();
  anna.StartAtHome();
  anna.Step(25);
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), before + 2500);
  EXPECT_FALSE(StoreWasAsked(anna, "Confirm coins_1"));
}

// The products' call that the start lost is asked again once the store is opened, and the store
// sells as it would have.
TEST(Store, AStartThatCouldNotLoadTheProductsSellsOnceTheStoreIsOpened) {
  Player anna;
  anna.Start();
  anna.Expect("Purchasing_GetProducts");
  anna.Expect("Cannot connect to destination host");
  anna.Do("fail Purchasing_GetProducts 1");
  anna.StartAtHome();
  anna.Step(20);
  const int64_t before = anna.Balance();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Step(3);
  Buy(anna, "coins_1", "Accept");
  EXPECT_TRUE(StoreWasAsked(anna, "Confirm coins_1"));
  anna.Back();
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), before + 2500);
}

TEST(Store, APurchasePaidBeforeAKillIsRecoveredOnceAtTheNextStart) {
  Player anna;
  anna.StartAtHome();
  const int64_t before = anna.Balance();
  anna.Do("stall Purchasing_CompletePurchase");
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_3", "Accept");
  anna.Kill();

  anna.StartAtHome();
  // The store hands the unconfirmed purchase back a little after the start.
  EXPECT_TRUE(anna.WaitForBalance(before + 16000));
  EXPECT_TRUE(WaitUntilStoreWasAsked(anna, "Confirm coins_3"));

  // An answer that is lost after the grant: the next start's recovery grants nothing more.
  anna.Do("lose Purchasing_CompletePurchase");
  anna.Tap("Coins");
  anna.WaitFor("Store");
  Buy(anna, "coins_4", "Accept");
  anna.Kill();
  anna.StartAtHome();
  EXPECT_TRUE(anna.WaitForBalance(before + 16000 + 36000));
  EXPECT_TRUE(WaitUntilStoreWasAsked(anna, "Confirm coins_4"));

  anna.Kill();
  anna.StartAtHome();
  anna.Step(28);
  EXPECT_FALSE(StoreWasAsked(anna, "Confirm coins_4"));
  EXPECT_EQ(anna.Balance(), before + 16000 + 36000);
}

/// Opens the store's sheet of the pack, to be answered.
void TapBuy(Player& player, const std::string& pack) {
  player.Tap(pack + "/Buy");
  player.WaitFor("SystemDialog");
}

/// Pays for the first coins pack from home, its completion's first asks struck by the fault.
void PayForTheFirstPackWith(Player& player, const std::string& fault, int asks) {
  player.Expect("RpcAsync(Purchasing_CompletePurchase)");
  player.Expect("Request timeout");
  player.Tap("Coins");
  player.WaitFor("Store");
  player.Step(1);
  player.Do(Format("{0} Purchasing_CompletePurchase {1}", fault, asks));
  TapBuy(player, "coins_1");
  player.Tap("Accept");
}

// A pack's completion whose answer is lost, or that reaches the server only as the game stops
// waiting for it, is asked again: the pack is told bought, paid once and confirmed with the
// store, which sells it again at the next Buy, where it was told failed and refused until the
// next start.
TEST(Store, APackWhoseCompletionIsAnsweredLateIsToldBoughtAndSoldAgain) {
  for (const std::string fault : {"lose", "stall"}) {
    SCOPED_TRACE(fault);
    Player anna;
    anna.StartAtHome();
    const int64_t before = anna.Balance();
    PayForTheFirstPackWith(anna, fault, 1);
    EXPECT_EQ(anna.ToastsWithin(30), "PURCHASE COMPLETE;");
    EXPECT_TRUE(StoreWasAsked(anna, "Confirm coins_1"));
    EXPECT_EQ(purchase_journeys::UnconfirmedReceipt(anna, "coins_1"), "");
    TapBuy(anna, "coins_1");
    anna.Tap("Accept");
    EXPECT_EQ(anna.ToastsWithin(4), "PURCHASE COMPLETE;");
    anna.Back();
    anna.Step(3);
    EXPECT_EQ(anna.Balance(), before + 2 * 2500);
  }
  Player anna;
  anna.StartAtHome();
  anna.AtEverySize([&](const char* size, const char* language) {
    PayForTheFirstPackWith(anna, "lose", 1);
    ASSERT_TRUE(anna.SeesWithin("Toast", 30));
    anna.Step(0.5);
    EXPECT_EQ(anna.Text("Toast"),
              std::string(language) == "it" ? "ACQUISTO COMPLETATO" : "PURCHASE COMPLETE");
    anna.Shot(Format("/tmp/tresk/build/store-late-completion-{0}-{1}.png", size, language));
  });
}

// A pack granted at an ask whose answer is lost, and lost again when asked again, is asked once
// more as its coins came in meanwhile: it is told bought and confirmed. A pack's completion that
// goes unanswered at every ask is told failed, and its store purchase stays unconfirmed: completed
// by the server later, it is asked again as its coins come in, told bought and confirmed; never
// completed, the next Buy of the pack completes it and asks the store for no second payment,
// where that Buy was told failed until the next start.
TEST(Store, APackWhoseCompletionGoesUnansweredIsTakenWhenItsAnswerComesOrAtTheNextBuy) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  const int64_t before = anna.Balance();
  PayForTheFirstPackWith(anna, "lose", 2);
  EXPECT_EQ(anna.ToastsWithin(45), "PURCHASE COMPLETE;");
  EXPECT_EQ(purchase_journeys::UnconfirmedReceipt(anna, "coins_1"), "");

  PayForTheFirstPackWith(anna, "stall", 2);
  EXPECT_EQ(anna.ToastsWithin(40), "PURCHASE FAILED;");
  anna.Do("heal");
  EXPECT_NE(purchase_journeys::UnconfirmedReceipt(anna, "coins_1"), "");
  const Json granted = purchase_journeys::CompleteOnTheServer(anna, server, "coins_1", 1);
  ASSERT_TRUE(granted["transactionResult"]["success"].BoolOr(false)) << granted.ToString();
  EXPECT_EQ(anna.ToastsWithin(10), "PURCHASE COMPLETE;") << "told once that it went through";
  EXPECT_TRUE(StoreWasAsked(anna, "Confirm coins_1"));
  EXPECT_EQ(purchase_journeys::UnconfirmedReceipt(anna, "coins_1"), "");

  anna.Do("stall Purchasing_CompletePurchase");
  TapBuy(anna, "coins_1");
  anna.Tap("Accept");
  EXPECT_EQ(anna.ToastsWithin(40), "PURCHASE FAILED;");
  anna.Do("heal");
  anna.Tap("coins_1/Buy");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("SystemDialog")) << "the store asks for no second payment";
  EXPECT_EQ(anna.ToastsWithin(4), "PURCHASE COMPLETE;");
  EXPECT_EQ(purchase_journeys::UnconfirmedReceipt(anna, "coins_1"), "");
  TapBuy(anna, "coins_1");
  anna.Tap("Decline");
  anna.Step(3);
  anna.Back();
  anna.Step(3);
  EXPECT_EQ(anna.Balance(), before + 3 * 2500);
  anna.Kill();
  anna.StartAtHome();
  anna.Step(28);
  EXPECT_EQ(anna.Balance(), before + 3 * 2500) << "the next start recovers nothing more";
}

TEST(Store, ADeclinedOrFailedPaymentAndAForgedReceiptMoveNoCoin) {
  Player anna;
  anna.StartAtHome();
  const int64_t before = anna.Balance();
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
  EXPECT_EQ(anna.Balance(), before);
}

// A server that cannot check the store's receipt refuses the pack: the player is told so, and the
// store, whose payment of it stays open until a later start's recovery, is not paid a second time.
TEST(Store, APackWhoseCompletionTheServerRefusesIsToldAndNotPaidAgain) {
  ServerProcess server;
  server.StartRefusingReceipts();
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Expect("A purchase of it is still open");
  const int64_t before = anna.Balance();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Step(1);
  anna.Tap("coins_1/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  EXPECT_EQ(anna.ToastsWithin(4), "PURCHASE FAILED;");
  anna.Tap("coins_1/Buy");
  anna.Step(1);
  EXPECT_FALSE(anna.Sees("SystemDialog")) << "the store asks for no second payment";
  EXPECT_EQ(anna.ToastsWithin(4), "PURCHASE FAILED;");
  EXPECT_FALSE(StoreWasAsked(anna, "Confirm coins_1"));
  const Json ledger = Json::Parse(ReadFile(JoinPath(anna.ProfileFolder(), "store_ledger.json")));
  EXPECT_EQ(ledger["purchases"].Items().Count(), 1) << ledger.ToString();
  anna.Back();
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), before);
}

// Two games of one account stand at the store's sheet of the same pack: the one declined leaves
// the other's purchase standing, which is granted and confirmed as it is paid, where it was told
// failed and its coins came only with the next start's recovery.
TEST(Store, APackDeclinedOnOneGameLeavesTheOtherGamesPurchaseOfItToBePaid) {
  ServerProcess server;
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  Player other({.server = server.Address(), .seed = 2, .with = &anna});
  other.TakeTheDeviceOf(anna);
  other.StartAtHome();
  const int64_t before = other.Balance();
  for (Player* player : {&anna, &other}) {
    player->Tap("Coins");
    player->WaitFor("Store");
    player->Step(1);
    player->Tap("coins_1/Buy");
    player->WaitFor("SystemDialog");
  }
  anna.Tap("Decline");
  anna.Step(3);
  other.Tap("Accept");
  EXPECT_EQ(other.ToastsWithin(4), "PURCHASE COMPLETE;");
  EXPECT_TRUE(StoreWasAsked(other, "Confirm coins_1"));
  other.Back();
  other.Step(3);
  EXPECT_EQ(other.Balance(), before + 2500);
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
  EXPECT_EQ(anna.Text("tokens_for_coins/Bought/Label"), "Bought");
  EXPECT_FALSE(anna.CanTap("tokens_for_coins/Buy"));
  EXPECT_FALSE(anna.CanTap("tokens_for_coins/Bought"));

  anna.Step(240);  // past midnight, by the countdown of the page, with no call
  EXPECT_TRUE(anna.CanTap("tokens_for_coins/Buy"));
}

/// Starts the game on a server whose newcomers hold these amounts and this user data.
void WriteNewPlayer(ServerProcess& server, const std::string& currencies, const std::string& ban) {
  std::string newPlayer =
      ReadFile(JoinPath(ExecutableDirectory(), "../assets/server/config/players/new_player.json"));
  newPlayer = Replace(newPlayer, R"("coins": 1000,)", "");
  newPlayer = Replace(newPlayer, R"("tokens": 30})", currencies + "}");
  newPlayer = Replace(newPlayer, R"("purchasing.ban": "")", R"("purchasing.ban": ")" + ban + "\"");
  server.Kill();
  server.WriteConfig("new_player.json", newPlayer);
  server.Start();
}

/// Whether the top of that section lies within the page's view, near its top.
bool InView(Player& player, const std::string& section) {
  const auto view = player.Where("Sections").Items();
  const auto rect = player.Where(section).Items();
  const int top = rect[1].AsInt();
  return top >= view[1].AsInt() - 1 && top < view[1].AsInt() + view[3].AsInt() / 2;
}

// Home's store button is the way to the gifts, and the store opens at their section, also on a
// small phone where the packs above it are then out of sight; the top bar's coins open it at the
// coins, and a way in that asks for no section at its top.
TEST(Store, EachWayInOpensThePageAtTheSectionItIsFor) {
  Player anna({.size = "450x800"});
  anna.StartAtHome();
  for (const auto& [way, section] : {std::pair{"tap StoreButton", "Sections/Content/GiftShop"},
                                     {"tap Coins", "Sections/Content/Coins"},
                                     {"open Store", "Sections/Content/mega_pack"}}) {
    SCOPED_TRACE(way);
    anna.Do(way);
    anna.WaitFor("Store");
    anna.Step(2);
    EXPECT_TRUE(InView(anna, section));
    anna.Back();
    anna.WaitFor("New Home");
    anna.Step(1);
  }
}

// A purchase paid in tokens whose completion goes unanswered at every ask ends as the server had
// it: never reached, it is told failed, and an ask held on its way that reaches the server after
// that charges nothing; granted, its answers lost, it is told bought, at once or, where the game
// could not learn it then, as soon as a read of the purchasables is answered (the store's own after
// the purchase, or the gift shop's as the store is opened again) or the player's goods change next
// (a second purchase). Its wait stays on the card tapped until it is told, and the card shows
// bought where the server granted it.
TEST(Store, ATokensPurchaseGivenUpOnIsChargedOnlyWhereItIsToldBought) {
  enum class Then { Nothing, Buy, Reopen };
  const struct {
    const char* faults;
    const char* told;
    bool granted;
    Then then;
  } cases[] = {
      {"stall Purchasing_CompletePurchase 2", "PURCHASE FAILED;", false, Then::Nothing},
      {"lose Purchasing_CompletePurchase 2", "PURCHASE COMPLETE;", true, Then::Nothing},
      // The call-off's drop answers the outcome: no completion is asked after it.
      {"lose Purchasing_CompletePurchase 3", "PURCHASE COMPLETE;", true, Then::Nothing},
      {"lose Purchasing_CompletePurchase 2;fail Purchasing_DeletePendingPurchase 1",
       "PURCHASE FAILED\nPURCHASE COMPLETE;", true, Then::Nothing},
      {"lose Purchasing_CompletePurchase 2;fail Purchasing_DeletePendingPurchase 1;"
       "fail Purchasing_GetActivePurchasable 1",
       "PURCHASE FAILED;", true, Then::Buy},
      {"lose Purchasing_CompletePurchase 2;fail Purchasing_DeletePendingPurchase 1;"
       "fail Purchasing_GetActivePurchasable 1",
       "PURCHASE FAILED;", true, Then::Reopen},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.faults);
    ServerProcess server;
    WriteNewPlayer(server, R"("coins": 40000, "tokens": 30)", "");
    Player anna({.server = server.Address()});
    anna.StartAtHome();
    const int64_t coins = anna.Balance();
    const int64_t tokens = ParseInt64(anna.Text("Tokens"));
    anna.Expect("RpcAsync(Purchasing_CompletePurchase)");
    anna.Expect("Request timeout");
    anna.Expect("RpcAsync(Purchasing_DeletePendingPurchase)");
    anna.Expect("Cannot connect to destination host");
    anna.Tap("Tokens");
    anna.WaitFor("Store");
    anna.Step(1);
    for (const std::string& fault : Split(each.faults, ";")) anna.Do(fault);
    if (each.then != Then::Nothing) anna.Expect("RpcAsync(Purchasing_GetActivePurchasable)");
    anna.Tap("coins_for_tokens/Buy");
    anna.Step(1);
    const List<std::string> started = kills::Texts(
        server.DatabaseFile(), "SELECT id FROM purchasing_transactions WHERE purchasable = ?",
        {"coins_for_tokens"});
    ASSERT_EQ(started.Count(), 1);
    // Through the wait, and the grant's push of the entry sold out among it, the wait stays on the
    // card tapped, which keeps its Buy until the purchase is told.
    anna.Step(3);
    EXPECT_EQ(anna.AmissWithItsWaitOn("coins_for_tokens/Buy"), "");
    EXPECT_FALSE(anna.Sees("coins_for_tokens/Bought"));
    EXPECT_EQ(anna.ToastsWithin(45), each.told);
    EXPECT_EQ(anna.Sees("coins_for_tokens/Bought"), each.granted);
    anna.Do("heal");
    // The ask that was held comes in now.
    const Json late = AnswerOf(
        anna.Do("call Purchasing_CompletePurchase " +
                Json::Object({{"transactionId", started[0]}, {"platform", "android"}}).ToString()));
    EXPECT_EQ(late["transactionResult"]["success"].BoolOr(false), each.granted) << late.ToString();
    anna.Step(4);
    EXPECT_EQ(anna.ToastsWithin(2), "") << "nothing more to tell";
    if (each.then == Then::Buy) {
      anna.Tap("tokens_for_coins/Buy");
      EXPECT_EQ(anna.ToastsWithin(6), "PURCHASE COMPLETE\nPURCHASE COMPLETE;") << "both told";
    } else if (each.then == Then::Reopen) {
      anna.Back();
      anna.Step(3);
      anna.Tap("Tokens");
      anna.WaitFor("Store");
      EXPECT_EQ(anna.ToastsWithin(6), "PURCHASE COMPLETE;");
    }
    anna.Back();
    anna.Step(2);
    const int granted = each.granted ? 1 : 0;
    const int after = each.then == Then::Buy ? 1 : 0;
    EXPECT_EQ(anna.Balance(), coins + granted * 8000 - after * 12000);
    EXPECT_EQ(ParseInt64(anna.Text("Tokens")), tokens - granted * 10 + after * 10);
  }
}

TEST(Store, ShortOfTokensTheMissingCurrencyLeadsToItsPacksAndABanBarsOnlyTheStore) {
  ServerProcess server;
  WriteNewPlayer(server, R"("coins": 40000, "tokens": 5)",
                 "chargeback@2099-01-01T00:00:00.0000000Z");
  Player anna({.server = server.Address()});
  anna.StartAtHome();
  anna.Tap("Coins");
  anna.WaitFor("Store");
  anna.Step(1);

  // Barred from the store until 2099: no dialog, a failed answer, and nothing paid.
  anna.Tap("coins_1/Buy");
  anna.Step(0.5);
  EXPECT_EQ(anna.Text("Toast"), "PURCHASE FAILED");
  anna.Step(2);
  EXPECT_FALSE(anna.Sees("SystemDialog"));
  EXPECT_FALSE(StoreWasAsked(anna, "Purchase coins_1"));
  const Json barred = anna.Do(
      R"(call Purchasing_StartPurchase {"purchasableId": "coins_1", "platform": "android", "amount": 1, "containerId": ""})");
  EXPECT_EQ(AnswerOf(barred)["transactionId"].StringOr("?"), "") << barred.ToString();

  // The page knows the balance: the tap opens the popup and asks the server nothing.
  anna.Do("fail Purchasing_StartPurchase 1");
  anna.Tap("coins_for_tokens/Buy");
  anna.WaitFor("NotEnoughPopup");
  EXPECT_EQ(anna.Text("NotEnoughPopup/Message"), "You need more tokens for this.");
  anna.Expect("Purchasing_StartPurchase");
  anna.Expect("Cannot connect to destination host");
  const Json probe = anna.Try(
      R"(call Purchasing_StartPurchase {"purchasableId": "coins_1", "platform": "android", "amount": 1, "containerId": ""})");
  EXPECT_FALSE(probe["ok"].AsBool()) << "the tap sent a call: " << probe.ToString();

  anna.Step(1);
  anna.Tap("NotEnoughPopup/Store");
  anna.WaitUntilGone("NotEnoughPopup");
  anna.WaitFor("Store");
  anna.Step(1);
  EXPECT_TRUE(InView(anna, "Sections/Content/Tokens"));

  // The game's own currencies still buy.
  anna.Tap("tokens_for_coins/Buy");
  anna.Step(3);
  anna.Back();
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), 40000 - 12000);
  EXPECT_EQ(ParseInt64(anna.Text("Tokens")), 15);
}

bool OnPage(Player& player, const std::string& entry) { return !player.Where(entry).IsNull(); }

void OpenStore(Player& player) {
  player.Do("open Store");
  player.WaitFor("Store");
  player.Step(1);
}

TEST(Store, AnOfferTakesItsEntrysPlaceUntilBoughtAndALimitedOneLeavesWhenItEnds) {
  // flash_pack stays on sale a day past the end that its entry shows.
  TemporaryDirectory config;
  std::string purchasables = ReadFile(
      JoinPath(ExecutableDirectory(), "../assets/server/config/purchasing/purchasables.json"));
  purchasables =
      Replace(purchasables, R"("end": "2026-03-08T12:00:00Z")", R"("end": "2026-03-09T12:00:00Z")");
  WriteFile(config.Path("purchasables.json"), purchasables);
  Player anna;
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"server.config", config.Path()}}).ToString());
  anna.Start();
  anna.Do("clock 2026-03-07T10:00:00.0000000Z");  // a Saturday, while flash_pack is on
  anna.StartAtHome();
  OpenStore(anna);
  EXPECT_TRUE(OnPage(anna, "Offers/Entries/starter_pack"));
  EXPECT_TRUE(OnPage(anna, "Offers/Entries/weekend_pack"));
  EXPECT_FALSE(OnPage(anna, "coins_2"));
  // The price of the entry that the offer replaces says that it was the price.
  EXPECT_EQ(anna.Text("starter_pack/OldPrice/Was"), "Was");
  EXPECT_NE(anna.Text("starter_pack/OldPrice/Value"), "");

  // Bought once, the offer is gone for good and its entry is back.
  Buy(anna, "starter_pack", "Accept");
  EXPECT_FALSE(OnPage(anna, "starter_pack"));
  EXPECT_TRUE(OnPage(anna, "Coins/Entries/coins_2"));
  anna.Kill();
  anna.StartAtHome();
  OpenStore(anna);
  EXPECT_FALSE(OnPage(anna, "starter_pack"));
  EXPECT_TRUE(OnPage(anna, "Coins/Entries/coins_2"));
  // One offer alone makes no section.
  EXPECT_FALSE(OnPage(anna, "weekend_pack"));

  // flash_pack counts down to its end, and then leaves the page, which then holds still.
  ASSERT_TRUE(OnPage(anna, "flash_pack/Expires"));
  anna.Do("clock 2026-03-08T11:59:40.0000000Z");
  anna.Step(1);
  const std::string early = anna.Text("flash_pack/Expires");
  anna.Step(2);
  EXPECT_NE(anna.Text("flash_pack/Expires"), early);
  anna.Step(20);
  EXPECT_FALSE(OnPage(anna, "flash_pack"));
  EXPECT_TRUE(OnPage(anna, "mega_pack"));
  anna.Stats();
  anna.Step(3);
  const int64_t alive = anna.Stats()["liveObjects"].AsInt64();
  anna.Step(3);
  EXPECT_EQ(anna.Stats()["liveObjects"].AsInt64(), alive);
  anna.Back();
  anna.Step(1);
  OpenStore(anna);
  EXPECT_FALSE(OnPage(anna, "flash_pack"));
}

/// Whether the middle of that entry lies within a few rows of pixels of the page's middle.
bool NearTheMiddle(Player& player, const std::string& entry) {
  const auto view = player.Where("Sections").Items();
  const auto rect = player.Where(entry).Items();
  const int middle = rect[1].AsInt() + rect[3].AsInt() / 2;
  // The page stops within 50 points of the middle, give or take the last frame's step.
  return std::abs(middle - (view[1].AsInt() + view[3].AsInt() / 2)) < 60;
}

TEST(Store, AnOfferNewSinceTheLastVisitWearsABadgeAndThePageScrollsToIt) {
  TemporaryDirectory config;
  const std::string shipped = ReadFile(
      JoinPath(ExecutableDirectory(), "../assets/server/config/purchasing/purchasables.json"));
  WriteFile(config.Path("purchasables.json"), shipped);
  Player anna;
  WriteFile(JoinPath(anna.ProfileFolder(), "settings.json"),
            Json::Object({{"server.config", config.Path()}}).ToString());
  anna.Start();
  anna.Do("clock 2026-03-07T10:00:00.0000000Z");
  anna.StartAtHome();
  OpenStore(anna);
  ASSERT_TRUE(OnPage(anna, "Offers/Entries/weekend_pack"));
  EXPECT_FALSE(OnPage(anna, "New"));  // nothing is new on the first visit
  anna.Kill();

  // The server starts selling one more offer.
  const std::string added = R"({
        "id": "autumn_pack",
        "costs": [{"id": "currency.coins", "amount": 500}],
        "rewards": [{"id": "currency.tokens", "amount": 5}],
        "tags": ["Store", "Offers"],
        "properties": {"_id": "autumn_pack", "elementId": "weekend_pack", "rank": 3}
      },
      )";
  const size_t at = shipped.find(R"({
        "id": "coins_1")");
  ASSERT_NE(at, std::string::npos);
  WriteFile(config.Path("purchasables.json"), shipped.substr(0, at) + added + shipped.substr(at));
  anna.StartAtHome();
  OpenStore(anna);
  EXPECT_TRUE(OnPage(anna, "autumn_pack/New"));
  EXPECT_FALSE(OnPage(anna, "weekend_pack/New"));
  // The badge stays on its card, clear of the section's heading above the first row.
  {
    const Json badge = anna.Where("autumn_pack/New/Tag");
    const Json card = anna.Where("autumn_pack/Card");
    const Json heading = anna.Where("Offers/Heading");
    EXPECT_GE(badge[1].AsInt(), heading[1].AsInt() + heading[3].AsInt())
        << badge.ToString() << " under " << heading.ToString() << " on " << card.ToString();
  }

  // The next visit brings it to the middle of the page, and the one after drops the badge.
  EXPECT_FALSE(NearTheMiddle(anna, "autumn_pack"));
  anna.Back();
  anna.Step(1);
  OpenStore(anna);
  anna.Step(2);
  EXPECT_TRUE(NearTheMiddle(anna, "autumn_pack"));
  anna.Back();
  anna.Step(1);
  OpenStore(anna);
  EXPECT_FALSE(OnPage(anna, "autumn_pack/New"));
}

TEST(Store, TheTopOfferAsksOnceMoreBeforeTheStoresDialog) {
  Player anna;
  anna.StartAtHome();
  const int64_t before = anna.Balance();
  OpenStore(anna);
  anna.Tap("mega_pack/Buy");
  anna.WaitFor("Confirm");
  EXPECT_FALSE(anna.Sees("SystemDialog"));
  anna.Back();  // the back key closes it, and nothing is bought
  anna.WaitUntilGone("Confirm");
  EXPECT_FALSE(StoreWasAsked(anna, "Purchase mega_pack"));

  anna.Tap("mega_pack/Buy");
  anna.WaitFor("Confirm");
  Buy(anna, "Confirm", "Accept");
  anna.Back();
  anna.Step(2);
  EXPECT_EQ(anna.Balance(), before + 90000);

  // Everything paid was granted: the restore button finds nothing to restore.
  OpenStore(anna);
  anna.Do("drag Sections 0 4000");
  anna.Step(1);
  anna.Tap("RestorePurchases");
  anna.Step(0.5);
  EXPECT_EQ(anna.Text("Toast"), "NO PURCHASES TO RESTORE");
}

/// Anna founds a club, and no division booster is on sale.
class ClubMembersStore : public club_journeys::OneClub {
 protected:
  ClubMembersStore() : OneClub(2, 130) {}
};

TEST_F(ClubMembersStore, NoHeadingStandsOverTheBoostersWhileNoneIsOnSale) {
  anna.Tap("StoreButton");
  anna.WaitFor("Store");
  anna.Step(2);
  anna.Drag("Body/Sections", 0, -3000);
  anna.Step(2);
  anna.Drag("Body/Sections", 0, 150);
  anna.Step(2);
  EXPECT_TRUE(anna.Sees("Sections/Content/TreskAnimations"));
  EXPECT_FALSE(anna.Sees("Sections/Content/Boosters"));
}

// The store's bar holds its title, the season's table tickets while a season runs, and the
// balances, on a narrow phone as on a tablet; the page under it starts where it does out of a
// season, so that its first view shows the same sections.
TEST(StoreBar, TheTitleShowsBesideTheSeasonsTicketsAndTheBalancesOnEveryScreen) {
  std::map<std::string, double> pageTop;
  for (const bool season : {false, true}) {
    ServerProcess server;
    server.Kill();
    if (season) server.UnlockAt("matchNum_seasonpass", 0);
    server.Start();
    Player anna({.server = server.Address()});
    anna.StartAtHome();
    anna.AtEverySize([&](const char* size, const char* language) {
      const std::string where = Format("{0} {1}", size, language);
      const std::string screen = where + (season ? " in a season" : "");
      anna.Do("open Store");
      anna.WaitFor("Store");
      anna.Step(2);
      anna.Shot(Format("/tmp/tresk/build/store-bar-{0}-{1}{2}.png", size, language,
                       season ? "-season" : ""));
      EXPECT_TRUE(anna.Sees("Store/TopBar/Title")) << screen;
      EXPECT_EQ(anna.Sees("Store/GoldenPassTableTickets"), season) << screen;
      const Json balances = anna.Where("Balances/Place/Content");
      if (season) {
        const Json tickets = anna.Where("Store/GoldenPassTableTickets");
        EXPECT_FALSE(Overlap(tickets, balances))
            << screen << ": " << tickets.ToString() << " under " << balances.ToString();
      }
      const double top = anna.Where("Store/Sections")[1].AsDouble();
      const auto [before, first] = pageTop.emplace(where, top);
      if (!first) EXPECT_EQ(top, before->second) << screen << ": the page moved";
    });
  }
}

// A purchase's toast over the store's page, which on a small phone leaves no strip clear of its
// words and buttons, still covers none of them, nor an offer's badge, at every size.
TEST(Store, APurchasesToastCoversNoWordNorButtonOfThePageAtEverySize) {
  for (const char* size : {"450x800", "768x1024", "1080x2400"}) {
    SCOPED_TRACE(size);
    Player anna({.language = "it", .size = size});
    anna.StartAtHome();
    anna.Do("open Store");
    anna.WaitFor("Store");
    anna.Step(3);
    Buy(anna, "popcorn_small", "Accept");
    ASSERT_EQ(anna.Text("Toast"), "ACQUISTO COMPLETATO");
    anna.Shot(Format("/tmp/store-purchase-toast-{0}.png", size));
    const Json toast = anna.Where("Toast/Plate");
    const Json screen = anna.Screen();
    for (const Json& text : screen["texts"].Items()) {
      if (text["path"].AsString().find("Toast/Plate/") != std::string::npos) continue;
      EXPECT_FALSE(Overlap(toast, text["lines"]))
          << "\"" << text["text"].AsString() << "\" at " << text["lines"].ToString()
          << ", the toast at " << toast.ToString();
    }
    for (const Json& button : screen["tappable"].Items()) {
      EXPECT_FALSE(Overlap(toast, button["rect"]))
          << button["path"].AsString() << " at " << button["rect"].ToString() << ", the toast at "
          << toast.ToString();
    }
  }
}

// While a card's purchase is on its way, its completion held, its wait shows on the card's Buy in
// place of the price, and no spinner stands over the page's cards; no tap and no back key is taken
// meanwhile, and the purchase is told once it has come.
TEST(Store, ACardsPurchaseOnItsWayShowsItsWaitOnTheCardsBuy) {
  Player anna;
  anna.StartAtHome();
  anna.AtEverySize([&](const char* size, const char* language) {
    const std::string at = std::string(size) + " " + language;
    BuyTokensWithTheCompletionHeld(anna);
    EXPECT_EQ(anna.AmissWithItsWaitOn("tokens_1/Buy"), "") << at;
    anna.Shot(Format("/tmp/tresk/build/store_card_wait_{0}_{1}.png", size, language));
    EXPECT_EQ(anna.TakenDuringItsWaitOn("tokens_1/Buy"), "") << at;
    anna.Do("heal");
    ASSERT_TRUE(anna.SeesWithin("Toast/Plate", 10)) << at;
    EXPECT_FALSE(anna.Sees("tokens_1/Buy/Wait")) << at;
    EXPECT_TRUE(anna.Sees("Store")) << at;
  });
}

// Over a small phone's store page, where no height is clear of its words and pictures, the
// purchase's toast keeps the place it took for its whole life rather than jumping to and fro.
TEST(Store, APurchasesToastKeepsItsPlaceOverTheStoresPageWhileItShows) {
  Player anna({.language = "it", .size = "450x800"});
  anna.StartAtHome();
  anna.Tap("Tokens");
  anna.WaitFor("Store");
  anna.Step(3);
  anna.Tap("tokens_1/Buy");
  anna.WaitFor("SystemDialog");
  anna.Tap("Accept");
  ASSERT_TRUE(anna.SeesWithin("Toast/Plate", 5));
  List<std::string> places;
  int frame = 0;
  for (; frame < 100 && anna.Sees("Toast/Plate"); ++frame) {
    const std::string place = anna.Where("Toast/Plate").ToString();
    if (places.IsEmpty() || places.Last() != place) places.Add(place);
    if (frame == 20) anna.Shot("/tmp/tresk/build/store-tokens-toast-450.png");
    anna.Step(0.05);
  }
  EXPECT_GT(frame, 40) << "the toast went before its time";
  EXPECT_LE(places.Count(), 2) << Join(" then ", places);
}

}  // namespace
}  // namespace tresk

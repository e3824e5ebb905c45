/*
 * Follows gifts from approval through purchase and notification to redemption, for a friend and
 * for a whole club. The buyer first has the gift approved, then buys it, and the receiver redeems
 * it with the purchaseId carried by the notification. The fixture prepares the friendships, the
 * club and Anna's money, and its helpers wrap one stage each. A second fixture changes the
 * catalogue before the server setup to put the season pass gift on sale.
 */
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "server/core/call.h"
#include "server/core/server_builder.h"
#include "server/players/player.h"
#include "server/purchasing/receipts.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// The server checks receipts with this key and Buy signs them with it, so both must use the same
// one.
constexpr char kKey[] = "receipt-key-of-the-gifts";
constexpr int kGift = 13000;

/// Anna and Bruno are friends and share a club with Dario; Carla knows nobody.
class GiftShop : public ServerTest {
 protected:
  void SetUp() override {
    // The key has to be installed before ServerTest::SetUp, because the sign-ins and calls that
    // follow need the server running.
    server.install = [](ServerBuilder& builder) { builder.Use<ReceiptKey>() = {kKey}; };
    ServerTest::SetUp();
    anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla"),
    dario = SignIn("dario");
    // Each side adds the other, which makes the friendship mutual.
    Befriend(anna, bruno);
    Befriend(bruno, anna);
    Give(anna, "currency.coins", 100000);
    Give(anna, "currency.tokens", 100);
    const Json created =
        Call(anna, "Club_Create",
             Json::Object({{"data", Json::Object({{"name", "I Lupi"}, {"open", true}})}}));
    const std::string clubId = created["club"]["id"].StringOr("");
    // A fatal failure here also keeps the test body from running, so no test goes on without the
    // club.
    ASSERT_FALSE(clubId.empty()) << created.ToString();
    Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
    Call(dario, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
    // Read last, so that the coins given above and whatever the setup spent are already in the
    // baseline.
    coins = Balance(anna, "coins");
  }
  Json Call(const Ref<TestUser>& user, const std::string& id,
            const Json& request = Json::Object()) {
    return Rpc(user, id, request.ToString());
  }
  void Befriend(const Ref<TestUser>& user, const Ref<TestUser>& other) {
    Await(user->client->Request(user->session, "AddFriends",
                                Json::Object({{"ids", Json::Array({other->Id()})}})));
  }
  // An empty `receiverId` is used for club gifts, which go to the buyer's club instead of to one
  // player.
  Json Approve(const Ref<TestUser>& user, const std::string& receiverId,
               const std::string& shortcode, const std::string& message = "Auguri!") {
    return Call(
        user, "GiftShop_ApproveGift",
        Json::Object({{"receiverId", receiverId}, {"shortcode", shortcode}, {"message", message}}));
  }
  /// Buys with the store's signed receipt, or with coins when `productId` is empty.
  Json Buy(const Ref<TestUser>& user, const std::string& purchasableId,
           const std::string& productId = {}) {
    // The transaction comes first because the receipt must name it. The store's own id is derived
    // from it as well, so two purchases never share a receipt.
    const std::string transaction = StartPurchase(user, purchasableId);
    std::string receipt;
    if (!productId.empty())
      receipt = StoreReceipt(kKey, productId, transaction, "store-" + transaction);
    return CompletePurchase(user, transaction, productId, receipt, 2);
  }
  // `gift` is the notification's content, and only its purchaseId is used. The notification data
  // sent along lets the server mark that notification as claimed, which the friend gift test reads
  // back.
  Json Redeem(const Ref<TestUser>& user, const Json& gift) {
    return Call(
        user, "RedeemReward",
        Json::Object(
            {{"reward", "GiftShopReward"},
             {"data", Json::Object({{"purchaseId", gift["purchaseId"]},
                                    {"notificationData",
                                     Json::Object({{"notificationId", "n-1"},
                                                   {"expiry", "2030-01-01T00:00:00.000Z"}})}})}}));
  }
  // Steps the server until more than `index` gifts have arrived; index 0 waits for the first.
  Json GiftOf(const Ref<TestUser>& user, int index = 0) {
    EXPECT_TRUE(StepUntil([&] { return user->Notified(kGift).Count() > index; }));
    return user->Notified(kGift)[index];
  }

  Ref<TestUser> anna, bruno, carla, dario;
  int64_t coins = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(GiftShop);

TEST_P(GiftShop, AFriendGiftReachesTheFriendWithTheMessageAndPaysHimOnce) {
  EXPECT_EQ(Approve(anna, bruno->Id(), "gift_friend_tokens")["result"], true);
  EXPECT_EQ(Buy(anna, "gift_friend_tokens")["transactionResult"]["success"], true);
  EXPECT_EQ(Balance(anna, "coins"), coins - 5000);

  const Json gift = GiftOf(bruno);
  EXPECT_EQ(gift["senderId"], anna->Id());
  EXPECT_EQ(gift["message"], "Auguri!");
  EXPECT_EQ(gift["giftType"], "friend");
  EXPECT_EQ(gift["shortcode"], "gift_friend_tokens");
  EXPECT_EQ(gift["prizes"][0]["type"], "Tokens");
  // Checked after Bruno's gift has arrived, so delivery has already taken place.
  EXPECT_TRUE(carla->Notified(kGift).IsEmpty());

  // Carla tries before Bruno does. The gift is still untaken then, so the refusal can only come
  // from its not being hers.
  EXPECT_EQ(Redeem(carla, gift)["Redeemed"], false);
  const int64_t tokens = Balance(bruno, "tokens");
  const Json redeemed = Redeem(bruno, gift);
  EXPECT_EQ(redeemed["Redeemed"], true);
  EXPECT_EQ(redeemed["Data"][0]["value"], 10);
  EXPECT_EQ(Balance(bruno, "tokens"), tokens + 10);
  EXPECT_EQ(Redeem(bruno, gift)["Redeemed"], false);
  EXPECT_EQ(Balance(bruno, "tokens"), tokens + 10);
  const Json status = Call(bruno, "Notifications_GetNotificationsStatus");
  EXPECT_EQ(status["notificationsStatus"][0]["claimed"], true);
}

TEST_P(GiftShop, AStorePaidGiftPaysTheBuyerToo) {
  ASSERT_EQ(Approve(anna, bruno->Id(), "gift_friend_coins", "")["result"], true);
  // Hides the fixture's `coins`. The store payment takes no coins, so the buyer's 2000 show up
  // undiminished.
  const int64_t coins = Balance(anna, "coins");
  EXPECT_EQ(Buy(anna, "gift_friend_coins", "gift_friend_coins")["transactionResult"]["success"],
            true);
  EXPECT_EQ(Balance(anna, "coins"), coins + 2000);
  const Json gift = GiftOf(bruno);
  EXPECT_EQ(Redeem(bruno, gift)["Data"][0]["value"], 20000);
}

TEST_P(GiftShop, AClubGiftReachesEveryOtherMember) {
  ASSERT_EQ(Approve(anna, "", "gift_team_coins")["result"], true);
  Buy(anna, "gift_team_coins", "gift_team_coins");
  EXPECT_EQ(GiftOf(bruno)["giftType"], "team");
  EXPECT_EQ(GiftOf(dario)["giftType"], "team");
  // The buyer is a member too but gets no gift of her own.
  EXPECT_TRUE(anna->Notified(kGift).IsEmpty());
  EXPECT_EQ(Redeem(dario, GiftOf(dario))["Redeemed"], true);
  EXPECT_EQ(Redeem(bruno, GiftOf(bruno))["Redeemed"], true);
}

TEST_P(GiftShop, RefusedApprovalsSayWhyAndAGiftIsNeverBoughtWithoutOne) {
  Give(carla, "currency.coins", 100000);
  const int64_t hers = Balance(carla, "coins");
  // Bruno holds the pass before the last case below tries to give him one.
  server.Run(bruno->Id(), [](server::Call& call) { Player(call).AddItem("purchasedPaidPass"); });
  struct Case {
    Ref<TestUser> buyer;
    std::string receiver;
    std::string shortcode;
    int code;
  };
  // 99 answers a stranger, oneself and no receiver alike. Carla's 98 depends on her having no club
  // yet, so this loop must run before she founds one.
  for (const auto& [buyer, receiver, shortcode, code] :
       List<Case>{{anna, carla->Id(), "gift_friend_tokens", 99},
                  {anna, anna->Id(), "gift_friend_tokens", 99},
                  {anna, "", "gift_friend_tokens", 99},
                  {carla, "", "gift_team_coins", 98},
                  {anna, bruno->Id(), "gift_seasonpass", 80}}) {
    const Json answer = Approve(buyer, receiver, shortcode);
    EXPECT_EQ(answer["result"], false) << shortcode;
    EXPECT_EQ(answer["errorCode"], code) << shortcode;
  }
  // Without an approval the purchase does not even start, and the transaction is empty.
  EXPECT_EQ(StartPurchase(carla, "gift_friend_tokens"), "");
  // Alone in a club of her own, Carla has nobody to give a club gift to.
  Give(carla, "currency.tokens", 100);
  Call(carla, "Club_Create",
       Json::Object({{"data", Json::Object({{"name", "Da Sola"}, {"open", true}})}}));
  EXPECT_EQ(Approve(carla, "", "gift_team_coins")["errorCode"], 98);
  EXPECT_EQ(Balance(carla, "coins"), hers);

  // Five gifts cost 5 * 5000 = 25000 of Anna's 100000 coins, so the sixth approval is not refused
  // for want of money.
  for (int bought = 0; bought < 5; ++bought) {
    ASSERT_EQ(Approve(anna, bruno->Id(), "gift_friend_tokens")["result"], true);
    Buy(anna, "gift_friend_tokens");
  }
  EXPECT_EQ(Approve(anna, bruno->Id(), "gift_friend_tokens")["errorCode"], 50);
}

/// The same, with the season pass's gift on sale, which it ships without.
class GiftedPass : public GiftShop {
 protected:
  // The catalogue must be written before GiftShop::SetUp brings up the server. The replacement
  // matches the exact text, spacing included, so a reformatted catalogue would leave the gift
  // locked.
  void SetUp() override {
    const std::string shipped = ReadFile(
        JoinPath(ExecutableDirectory(), "../assets/server/config/purchasing/purchasables.json"));
    server.WriteConfig("purchasables.json",
                       Replace(shipped, R"("locked": true)", R"("locked": false)"));
    GiftShop::SetUp();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(GiftedPass);

TEST_P(GiftedPass, AGivenGoldenPassEndsWithTheSeasonItWasGivenIn) {
  Give(anna, "currency.tokens", 200);
  ASSERT_EQ(Approve(anna, bruno->Id(), "gift_seasonpass")["result"], true);
  const Json bought = Buy(anna, "gift_seasonpass");
  ASSERT_EQ(bought["transactionResult"]["success"], true) << bought.ToString();
  ASSERT_EQ(Redeem(bruno, GiftOf(bruno))["Redeemed"], true);
  // Counts in a fresh server call each time, so the clock of that moment applies. The initial -1
  // tells a callback that never ran from a count of 0.
  const auto passes = [this] {
    int held = -1;
    server.Run(bruno->Id(),
               [&held](server::Call& call) { held = Player(call).ItemCount("purchasedPaidPass"); });
    return held;
  };
  EXPECT_EQ(passes(), 1);
  Clock::Jump(TimeSpan::FromDays(28));
  EXPECT_EQ(passes(), 0) << "a season later the gift is over, as a bought pass is";
}

}  // namespace
}  // namespace tresk::server

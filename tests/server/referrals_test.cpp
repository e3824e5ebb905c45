/*
 * Checks who may accept a referral, what each side is paid for it, and that no reward is paid
 * twice. Accepting leaves a stored row with each player, whose rewardId is then handed to
 * RedeemReward; a redeemed row is gone from storage, so its fields must be read first. The link
 * tests share the fixture because a link also gives a reward id for the same call. Clock jumps
 * turn new players into existing ones and make a player seem away.
 */
#include "platform/base/clock.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class Referrals : public ServerTest {
 protected:
  // A referral that is not allowed comes back as false, while an id that is empty or far too long
  // makes the call throw.
  bool Accept(const Ref<TestUser>& user, const std::string& referrerId) {
    return Rpc(user, "Referral_Accept",
               Json::Object({{"referrerId", referrerId}}).ToString())["ReferralAccepted"]
        .AsBool();
  }
  // A referee redeems without data; a referrer must name the friends under "referrees", spelt so.
  Json Redeem(const Ref<TestUser>& user, const std::string& reward, Json data = {}) {
    return Rpc(user, "RedeemReward", Json::Object({{"reward", reward}, {"data", data}}).ToString());
  }
  /// The stored referral rows of a player.
  List<Json> Rows(const Ref<TestUser>& user) { return Stored(user, 22001); }
};
TRESK_OVER_BOTH_TRANSPORTS(Referrals);

TEST_P(Referrals, ANewPlayerAcceptsOnceAndBothSidesRedeemOnce) {
  const auto anna = SignIn("anna");
  // Anna is three days old when Bruno signs in, which shows that only the one who accepts has to
  // be new.
  Clock::Jump(TimeSpan::FromDays(3));
  const auto bruno = SignIn("bruno");
  EXPECT_TRUE(Accept(bruno, anna->Id()));
  EXPECT_FALSE(Accept(bruno, anna->Id()));

  const auto brunoRows = Rows(bruno);
  ASSERT_EQ(brunoRows.Count(), 1);
  EXPECT_FALSE(brunoRows[0]["isReferrer"].AsBool());
  EXPECT_EQ(brunoRows[0]["referredBy"].AsString(), anna->Id());
  EXPECT_EQ(brunoRows[0]["referrerUser"]["id"].AsString(), anna->Id());
  const auto annaRows = Rows(anna);
  ASSERT_EQ(annaRows.Count(), 1);
  EXPECT_TRUE(annaRows[0]["isReferrer"].AsBool());
  EXPECT_EQ(annaRows[0]["referrals"][0].AsString(), bruno->Id());

  const int64_t brunoCoins = Balance(bruno, "coins"), brunoTokens = Balance(bruno, "tokens");
  // Kept apart because the row goes once it is redeemed, and Anna tries this id at the end.
  const std::string refereeReward = brunoRows[0]["rewardId"].AsString();
  EXPECT_TRUE(Redeem(bruno, refereeReward)["Redeemed"].AsBool());
  EXPECT_FALSE(Redeem(bruno, refereeReward)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(bruno, "coins"), brunoCoins + 1000);
  EXPECT_EQ(Balance(bruno, "tokens"), brunoTokens + 5);
  EXPECT_TRUE(Rows(bruno).IsEmpty());

  // The referrer names her friends; one who is no referral of hers pays nothing.
  const int64_t annaCoins = Balance(anna, "coins");
  const std::string referrerReward = annaRows[0]["rewardId"].AsString();
  const Json stranger = Json::Object({{"referrees", Json::Array({Json("someone")})}});
  // This refusal must not use up the reward: the same id pays below when the right friend is
  // named.
  EXPECT_FALSE(Redeem(anna, referrerReward, stranger)["Redeemed"].AsBool());
  const Json friends = Json::Object({{"referrees", annaRows[0]["referrals"]}});
  EXPECT_TRUE(Redeem(anna, referrerReward, friends)["Redeemed"].AsBool());
  EXPECT_FALSE(Redeem(anna, referrerReward, friends)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins"), annaCoins + 2000);
  EXPECT_TRUE(Rows(anna).IsEmpty());
  // Nor can the referrer take the referee's reward.
  EXPECT_FALSE(Redeem(anna, refereeReward)["Redeemed"].AsBool());
}

TEST_P(Referrals, RefusesAnExistingPlayerOneselfAndAnUnknownId) {
  const auto anna = SignIn("anna");
  const auto bruno = SignIn("bruno");
  // Bruno is still new here, so these refusals come from the id alone and not from his age.
  EXPECT_FALSE(Accept(bruno, bruno->Id()));
  EXPECT_FALSE(Accept(bruno, "nobody"));
  EXPECT_ANY_THROW(Accept(bruno, ""));
  EXPECT_ANY_THROW(Accept(bruno, std::string(200, 'x')));
  Clock::Jump(TimeSpan::FromDays(2));
  // The id is a good one now; two days have made Bruno an existing player.
  EXPECT_FALSE(Accept(bruno, anna->Id()));
  EXPECT_TRUE(Rows(anna).IsEmpty());
  EXPECT_TRUE(Rows(bruno).IsEmpty());
}

TEST_P(Referrals, TheReferrerIsPaidForTenFriendsAtMost) {
  const auto anna = SignIn("anna");
  for (int n = 0; n < 11; ++n) {
    // The eleventh friend is accepted too, but adds no row for Anna, so the limit falls on her pay
    // and not on her friends.
    EXPECT_TRUE(Accept(SignIn(Format("friend{0}", n)), anna->Id()));
  }
  const auto rows = Rows(anna);
  EXPECT_EQ(rows.Count(), 10);
  const int64_t coins = Balance(anna, "coins");
  // Each row has a reward id and friends of its own, so ten redemptions pay 10 * 2000 = 20,000
  // coins.
  for (const Json& row : rows) {
    Redeem(anna, row["rewardId"].AsString(), Json::Object({{"referrees", row["referrals"]}}));
  }
  EXPECT_EQ(Balance(anna, "coins"), coins + 10 * 2000);
}

class DynamicLinks : public Referrals {
 protected:
  // Null for a link that has no data, as the invite at the end of the test; an empty url throws.
  Json LinkData(const Ref<TestUser>& user, const std::string& url) {
    return Rpc(user, "GetDynamicLinkData", Json::Object({{"url", url}}).ToString())["data"];
  }
  static constexpr char kWelcomeBack[] = "https://tresk.example/welcome-back?utm=mail";
};
TRESK_OVER_BOTH_TRANSPORTS(DynamicLinks);

TEST_P(DynamicLinks, TheWelcomeBackIsForAPlayerAwayAWeekAndPaysOnce) {
  const auto anna = SignIn("anna");
  Rpc(anna, "OpenApp", "{}");
  Json data = LinkData(anna, kWelcomeBack);
  EXPECT_EQ(data["targetPanel"].AsString(), "WelcomeBackPopup");
  EXPECT_EQ(data["prizes"][0]["value"].AsInt(), 1500);
  EXPECT_FALSE(data["hasRightAudience"].AsBool());
  const std::string reward = data["reward"].AsString();
  // The link gives the reward id even to a player without the right to it, so the right is checked
  // again on redeeming. The same id pays later, once she has been away.
  EXPECT_FALSE(Redeem(anna, reward)["Redeemed"].AsBool());

  // Six days fall short of the week, so this visit earns nothing.
  Clock::Jump(TimeSpan::FromDays(6));
  Rpc(anna, "OpenApp", "{}");
  EXPECT_FALSE(LinkData(anna, kWelcomeBack)["hasRightAudience"].AsBool());

  // A week away: the link may come before this visit's open-app or after it.
  Clock::Jump(TimeSpan::FromDays(7.5));
  EXPECT_TRUE(LinkData(anna, kWelcomeBack)["hasRightAudience"].AsBool());
  Rpc(anna, "OpenApp", "{}");
  // Opening the app ends her absence, but must not take away the right before she has redeemed it.
  data = LinkData(anna, kWelcomeBack);
  EXPECT_TRUE(data["hasRightAudience"].AsBool());
  EXPECT_FALSE(data["alreadyRedeemed"].AsBool());

  const int64_t coins = Balance(anna, "coins");
  EXPECT_TRUE(Redeem(anna, reward)["Redeemed"].AsBool());
  EXPECT_FALSE(Redeem(anna, reward)["Redeemed"].AsBool());
  // The 1500 coins are the prize that the link's data promised.
  EXPECT_EQ(Balance(anna, "coins"), coins + 1500);
  EXPECT_TRUE(LinkData(anna, kWelcomeBack)["alreadyRedeemed"].AsBool());

  EXPECT_TRUE(LinkData(anna, "https://tresk.example/invite?referrer_id=x").IsNull());
  EXPECT_ANY_THROW(LinkData(anna, ""));
}

}  // namespace
}  // namespace tresk::server

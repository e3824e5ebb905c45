/*
 * Plays a weekend race between clubs through RPC calls: members feed an ingredient for score, a
 * mission multiplies it, and after the close a chest is redeemed for coins. SetUp fixes the clock
 * inside a race and puts anna and bruno in one club; tests that need an outsider or a rival club
 * sign in dario as well. Time moves only when a test sets the clock, so each test feeds first,
 * then steps past Sunday 22:00 to look at ranks and prizes. Bot clubs fill the round, and two
 * tests compare their names and emblems.
 */
#include <gmock/gmock.h>

#include <map>
#include <set>

#include "platform/base/clock.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr char kLogo[] =
    R"({"bgSprite":"shield","fgSprite":"coppe","bgColor":"red","fgColor":"gold"})";

/// The shipped race: Friday to Sunday 22:00, ten clubs a round, the rocket mission every 8 hours.
class FatRace : public ServerTest {
 public:
  // The clock is set before the base SetUp, so that the server starts and the users sign in on
  // race time; 09:30 is also the start from which the boost's hour is measured.
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-07T09:30:00Z").Ticks());  // a Friday
    ServerTest::SetUp();
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    club = Found(anna, "Golosi", "Avanti");
    JoinClub(bruno, club);
  }
  /// The id of the open club that `founder` founds, paying its tokens.
  std::string Found(const Ref<TestUser>& founder, const char* name, const char* description) {
    Give(founder, "tokens", 100);
    return NewClub(founder, Json::Object({{"name", name},
                                          {"description", description},
                                          {"joinSkillMin", 0},
                                          {"logo", kLogo},
                                          {"customData", ""}}));
  }
  Json Add(const Ref<TestUser>& user, int64_t quantity) {
    return Rpc(user, "FatRace_AddResources", Json::Object({{"quantity", quantity}}).ToString());
  }
  // Returns the status of a call that is meant to fail. In these tests 400 answers a quantity that
  // is malformed in itself, and 409 one that the present state does not allow.
  int Refused(const Ref<TestUser>& user, const std::string& id, const Json& request) {
    return RpcStatus(user, id, request.ToString());
  }
  // A chest that is not due comes back as Redeemed false in an ordinary reply, so this yields a
  // bool where Refused yields a status.
  bool Redeem(const Ref<TestUser>& user) {
    return Rpc(user, "RedeemReward", R"({"reward":"FatRaceReward"})")["Redeemed"].AsBool();
  }

  Ref<TestUser> anna;
  Ref<TestUser> bruno;
  std::string club;
};
TRESK_OVER_BOTH_TRANSPORTS(FatRace);

TEST_P(FatRace, FeedingTakesTheIngredientAndTheRocketCountsEachThreeTimes) {
  const Json status = Rpc(anna, "FatRace_GetStatus", "{}");
  EXPECT_EQ(status["resourceId"], Json("tomato"));
  EXPECT_EQ(status["resourceCurrencyId"], Json("currency.ingredients.tomato"));
  // Ten places: the one real club and nine bots.
  ASSERT_EQ(status["team"].Count(), 10) << "bot clubs make up the round";
  EXPECT_EQ(status["player"].Count(), 2);
  EXPECT_EQ(status["excluded"].Count(), 0);
  Give(anna, "ingredients.tomato", 10);
  Json fed = Add(anna, 5);
  EXPECT_EQ(fed["donatedQuantity"], Json(5));
  EXPECT_EQ(fed["postedScore"], Json(5));
  EXPECT_EQ(Balance(anna, "ingredients.tomato"), 5);
  EXPECT_EQ(fed["player"][0]["userId"], Json(anna->Id()));
  EXPECT_EQ(fed["player"][0]["score"], Json(5));

  const Json mission = fed["boostMission"];
  ASSERT_EQ(mission["ingredients"].Count(), 3);
  // Tried before the mission's ingredients are given, so it must fail and leave the mission open
  // for the real attempt below.
  EXPECT_EQ(Refused(anna, "FatRace_CompleteBoostMission", Json::Object()), 409) << "short";
  for (const auto& ingredient : mission["ingredients"].Items()) {
    Give(anna, "ingredients." + ingredient["ingredientId"].AsString(), 5);
  }
  const Json boosted = Rpc(anna, "FatRace_CompleteBoostMission", "{}");
  EXPECT_TRUE(boosted["boostMissionCompleted"].AsBool());
  EXPECT_EQ(boosted["boostMissionMultiplierActive"], Json(3));
  EXPECT_EQ(Refused(anna, "FatRace_CompleteBoostMission", Json::Object()), 409) << "twice";
  Give(anna, "ingredients.tomato", 5);
  fed = Add(anna, 5);
  // The posted score is that of this call, not the running total: 5 fed times 3 gives 15, while
  // the total would be 5 + 15 = 20.
  EXPECT_EQ(fed["postedScore"], Json(15));
  // From 09:30 to 10:31 is 61 minutes, just past the boost's hour, so 1 fed counts as 1 again and
  // not as 3.
  Clock::SetUtcTicks(Utc("2025-03-07T10:31:00Z").Ticks());
  Give(anna, "ingredients.tomato", 1);
  EXPECT_EQ(Add(anna, 1)["postedScore"], Json(1)) << "the boost lasts an hour";
}

TEST_P(FatRace, HostileCallsAreRefusedAndTheChestIsPaidOnce) {
  const auto dario = SignIn("dario");
  // Dario holds enough to feed, which leaves his lack of a club as the reason for the refusal.
  Give(dario, "ingredients.tomato", 10);
  EXPECT_EQ(Refused(dario, "FatRace_AddResources", Json::Object({{"quantity", 1}})), 409)
      << "a non-member";
  Give(anna, "ingredients.tomato", 30);
  EXPECT_EQ(Refused(anna, "FatRace_AddResources", Json::Object({{"quantity", -5}})), 400);
  // One more than the 30 she holds. The balance check that follows shows that neither refused call
  // took a part of them.
  EXPECT_EQ(Refused(anna, "FatRace_AddResources", Json::Object({{"quantity", 31}})), 409);
  EXPECT_EQ(Balance(anna, "ingredients.tomato"), 30);
  EXPECT_EQ(Add(anna, 25)["postedScore"], Json(25));
  // She has 30 - 25 = 5 left, so 995 more make exactly the 1000 fed next. Such a score is meant to
  // put the club ahead of the bots.
  Give(anna, "ingredients.tomato", 995);
  Add(anna, 1000);
  Give(bruno, "ingredients.tomato", 3);
  Add(bruno, 3);
  EXPECT_FALSE(Redeem(anna)) << "the race is on";

  Clock::SetUtcTicks(Utc("2025-03-09T22:01:00Z").Ticks());
  EXPECT_EQ(Refused(anna, "FatRace_AddResources", Json::Object({{"quantity", 1}})), 409)
      << "after the window";
  const Json status = Rpc(anna, "FatRace_GetStatus", "{}");
  ASSERT_EQ(status["team"][0]["team"]["_id"], Json(club)) << status.ToString();
  EXPECT_GT(status["prizes"].Count(), 0);
  // Read before both redeems and compared after them, so a second payment would show as 6000
  // instead of 3000.
  const int64_t coins = Balance(anna, "coins");
  EXPECT_TRUE(Redeem(anna));
  EXPECT_FALSE(Redeem(anna)) << "a double redeem";
  EXPECT_EQ(Balance(anna, "coins"), coins + 3000) << "the first club's prize";
  // Bruno is in the winning club but fed only 3: the chest asks for a share of one's own as well
  // as the club's rank. In the settling test below, 25 is enough.
  EXPECT_FALSE(Redeem(bruno)) << "under the threshold";
  // The next week races for flour.
  Clock::SetUtcTicks(Utc("2025-03-14T09:00:00Z").Ticks());
  EXPECT_EQ(Rpc(anna, "FatRace_GetStatus", "{}")["resourceId"], Json("flour"));
}

TEST_P(FatRace, WhatAMemberFedAnotherClubEarnsNoPrizeOfTheClubHeJoinsAfterTheRace) {
  Give(anna, "ingredients.tomato", 1000);
  Add(anna, 1000);
  // Dario feeds a club of his own just enough, far behind the bots.
  const auto dario = SignIn("dario");
  ASSERT_FALSE(Found(dario, "Ghiotti", "Piano").empty());
  Give(dario, "ingredients.tomato", 20);
  Add(dario, 20);

  // The race over, his club's rank pays nothing; he moves to the winners' club.
  Clock::SetUtcTicks(Utc("2025-03-09T22:01:00Z").Ticks());
  Rpc(dario, "FatRace_GetStatus", "{}");
  Rpc(dario, "Club_Leave", R"({"clubId": ""})");
  JoinClub(dario, club);
  const int64_t coins = Balance(dario, "coins");
  EXPECT_FALSE(Redeem(dario));
  EXPECT_EQ(Balance(dario, "coins"), coins);
  // Anna's chest shows that this club did win and that its prize was open, so dario's refusal
  // comes from his having fed another club.
  EXPECT_TRUE(Redeem(anna));
}

TEST_P(FatRace, EachBotClubOfARoundLooksItsOwnTheSameOnEveryCallAndNotAsAnotherRoundsBots) {
  // The bots of a round by their ids, each with its name and emblem.
  const auto botsOf = [this](const Ref<TestUser>& user) {
    // Ordered by id, so two rounds can be compared whole with ==, and begin() gives the bot with
    // the lowest id. The emblem is kept as JSON text to make it comparable.
    std::map<std::string, std::pair<std::string, std::string>> bots;
    const Json status = Rpc(user, "FatRace_GetStatus", "{}");
    for (const auto& entry : status["team"].Items()) {
      const Json& team = entry["team"];
      // Real clubs share the list with the bots and are told apart by the id's prefix.
      if (!team["_id"].AsString().starts_with("bot-")) continue;
      bots[team["_id"].AsString()] = {team["name"].AsString(), team["logo"].ToString()};
    }
    return bots;
  };
  const auto ours = botsOf(anna);
  ASSERT_EQ(ours.size(), 9u);
  // Sets drop duplicates, so nine entries from nine bots mean that no two are alike.
  std::set<std::string> names;
  std::set<std::string> logos;
  for (const auto& [id, looks] : ours) {
    names.insert(looks.first);
    logos.insert(looks.second);
  }
  EXPECT_EQ(names.size(), 9u) << "two bots of one race share a name";
  EXPECT_EQ(logos.size(), 9u) << "two bots of one race share an emblem";
  // Bruno is in the same club and so in the same round; ids, names and emblems must all match what
  // anna saw.
  EXPECT_EQ(botsOf(bruno), ours) << "a bot changed its looks between two calls";

  const auto dario = SignIn("dario");
  ASSERT_FALSE(Found(dario, "Ghiotti", "Piano").empty());
  const auto theirs = botsOf(dario);
  // Nine bots again means that dario's club is the only real one in its round and did not take a
  // bot's place in anna's.
  ASSERT_EQ(theirs.size(), 9u);
  EXPECT_NE(theirs.begin()->first, ours.begin()->first) << "a round of its own";
  EXPECT_NE(theirs.begin()->second, ours.begin()->second)
      << "the first bot of every race looks the same";
}

TEST_P(FatRace, NoBotClubOfARoundWearsTheEmblemOfARealClubInIt) {
  const auto botLogos = [this] {
    std::set<std::string> logos;
    const Json status = Rpc(anna, "FatRace_GetStatus", "{}");
    for (const auto& entry : status["team"].Items()) {
      const Json& team = entry["team"];
      if (team["_id"].AsString().starts_with("bot-")) logos.insert(team["logo"].ToString());
    }
    return logos;
  };
  // The copy is needed: the set returned by botLogos() is gone at the end of this statement, and a
  // reference into it would dangle.
  const std::string worn = *botLogos().begin();
  Rpc(anna, "Club_Update",
      Json::Object({{"clubId", club},
                    {"data", Json::Object({{"description", "default"},
                                           {"open", "default"},
                                           {"dailyMessage", "default"},
                                           {"joinSkillMin", "default"},
                                           {"logo", worn},
                                           {"customData", "default"}})}})
          .ToString());
  // The bot that wore this emblem must now show another, and one that no other bot has, or the set
  // would shrink to eight.
  const auto after = botLogos();
  EXPECT_FALSE(after.contains(worn)) << "a bot wears the club's own emblem " << worn;
  EXPECT_EQ(after.size(), 9u) << "two bots of one race share an emblem";
}

TEST_P(FatRace, ARaceSettlesOnceWhenTheClockGoesADayBackAndAWeekOn) {
  Give(anna, "ingredients.tomato", 1000);
  Add(anna, 1000);
  Give(bruno, "ingredients.tomato", 25);
  Add(bruno, 25);
  Clock::SetUtcTicks(Utc("2025-03-09T22:01:00Z").Ticks());
  const int64_t annas = Balance(anna, "coins");
  ASSERT_TRUE(Redeem(anna));
  EXPECT_EQ(Balance(anna, "coins"), annas + 3000);
  // Bruno's balance is noted before the close can pay him, and he does not redeem here, so that
  // his chest is still unclaimed when the clock moves.
  const int64_t brunos = Balance(bruno, "coins");

  // A day back, into the race: its chest is not paid again before it ends.
  Clock::SetUtcTicks(Utc("2025-03-08T22:01:00Z").Ticks());
  EXPECT_FALSE(Redeem(anna));
  EXPECT_FALSE(Redeem(bruno));

  // A week on: bruno, who fed enough and never came for his chest, was paid it at the close, once;
  // anna, who took hers, nothing more.
  Clock::SetUtcTicks(Utc("2025-03-15T22:01:00Z").Ticks());
  // False here does not mean unpaid: the chest has already gone to him, as the balance below
  // shows. Both redeems come before the balances are read, so a second payment by either call
  // would be seen.
  EXPECT_FALSE(Redeem(bruno));
  EXPECT_FALSE(Redeem(anna));
  EXPECT_EQ(Balance(bruno, "coins"), brunos + 3000);
  EXPECT_EQ(Balance(anna, "coins"), annas + 3000);
}

}  // namespace
}  // namespace tresk::server

#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "server/club_war_test.h"
#include "server/core/call.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1;
constexpr int kLost = 2;
constexpr int kQuickNotifications = 12000;

/// The shipped war: Monday 12:00 to Wednesday 12:00 and Thursday 12:00 to Saturday 12:00, each
/// shown ended a day longer; two hours of matchmaking, a ball a win at "Table_TW", three wins for
/// the chest.
class TeamWar : public ClubWarTest {
 public:
  TeamWar() : ClubWarTest("2025-03-03T12:30:00Z", "Arrembaggio") {}  // a Monday, in the matchmaking

  int Refused(const Ref<TestUser>& user, const std::string& id) { return RpcStatus(user, id); }
  Json Status(const Ref<TestUser>& user) { return Call(user, "TeamWar_GetStatus")["status"]; }
  Json Match(const std::string& matchId, int result) {
    Json matchResult = Json::Object({{"result", result}});
    if (result >= 0) {
      matchResult.Set("teamId", 0)
          .Set("matchScore", Json::Array({result == kWon ? 11 : 4, result == kWon ? 4 : 11}));
    }
    return Json::Object(
        {{"matchConfigKey", "Table_TW"}, {"matchId", matchId}, {"matchResult", matchResult}});
  }
  bool Start(const Ref<TestUser>& user, const std::string& matchId) {
    Give(user, "warbomb", 1);
    Give(user, "tokens", 5);
    return Call(user, "StartMatch", Match(matchId, -1))["Confirm"].AsBool();
  }
  void Play(const Ref<TestUser>& user, const std::string& matchId, int result = kWon) {
    ASSERT_TRUE(Start(user, matchId)) << matchId;
    Call(user, "EndMatch", Match(matchId, result));
  }
  /// The count of "TeamWar" the game hears when it opens: the enemy ship sighted.
  int64_t ShipCount(const Ref<TestUser>& user) {
    const Json answer = Call(user, "OpenApp", Json::Object());
    for (const Json& one : answer["notificationsHooks"].Items()) {
      if (one["type"].StringOr("") == "TeamWar") return one["notification"]["count"].AsInt();
    }
    return -1;
  }
  /// The id of the war that the game's button shows, first of the listed ones.
  std::string ListedWar(const Ref<TestUser>& user) {
    const Json answer = Call(user, "OpenApp", Json::Object());
    for (const Json& event : answer["unifiedSpecialEvents"].Items()) {
      if (event["eventType"] == Json("teamWar")) return event["eventId"].AsString();
    }
    return "";
  }
  bool Redeem(const Ref<TestUser>& user, const std::string& reward) {
    return Call(user, "RedeemReward", Json::Object({{"reward", reward}}))["Redeemed"].AsBool();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(TeamWar);

TEST_P(TeamWar, AClubLeftOverMeetsABotAndEachWinLoadsOneBallOnce) {
  Json status = Status(anna);
  EXPECT_EQ(status["warStatus"], Json("Active"));
  EXPECT_TRUE(status["matchmaking"].AsBool());
  EXPECT_TRUE(status["currentWar"]["valid"].AsBool());
  EXPECT_EQ(status["currentWar"]["active"]["start"], Json("2025-03-03T12:00:00.0000000Z"));
  EXPECT_FALSE(Start(anna, "tw-0")) << "no war table while the server looks for a rival";

  Skip(TimeSpan::FromHours(2));
  status = Status(anna);
  ASSERT_FALSE(status["matchmaking"].AsBool()) << status.ToString();
  EXPECT_EQ(status["teamUs"]["clubId"], Json(annaClub));
  EXPECT_EQ(status["teamUs"]["name"], Json("Draghi"));
  EXPECT_EQ(status["teamThem"]["clubId"].AsString().rfind("bot-", 0), 0u) << status.ToString();
  EXPECT_THAT(status["participantsUs"].Items(), testing::SizeIs(2));

  Play(anna, "tw-1");
  Call(anna, "EndMatch", Match("tw-1", kWon));  // counted once
  status = Status(bruno);
  EXPECT_EQ(status["teamUsScore"], Json(1));
  EXPECT_EQ(status["teamUsLeaderboard"][0]["userId"], Json(anna->Id()));
  EXPECT_EQ(status["teamUsLeaderboard"][0]["score"], Json(1));
  EXPECT_EQ(Status(anna)["playerInfo"]["last_match_id"], Json("tw-1"));
  EXPECT_EQ(Status(anna)["intermediatePrizes"]["intermediatePrizesMatchWon"], Json(1));

  // The booster period, the war's last six hours, loads two a win.
  Clock::SetUtcTicks(Utc("2025-03-05T07:00:00Z").Ticks());
  Play(anna, "tw-2");
  EXPECT_EQ(Status(anna)["teamUsScore"], Json(3));
  EXPECT_GT(Status(anna)["teamThemScore"].AsInt(), 0) << "the bot club scores on its own";

  // Once the war is over, the club's history names the bot club no club of its own to ask for.
  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());
  const Json history =
      Call(anna, "TeamWar_GetHistoryStats", Json::Object({{"clubId", annaClub}}))["history"];
  ASSERT_EQ(history["wars"].Count(), 1) << history.ToString();
  for (const Json& team : history["wars"][0]["teams"].Items()) {
    const bool bot = team["clubId"].AsString().starts_with("bot-");
    EXPECT_EQ(team["teamData"]["id"], Json(bot ? std::string() : annaClub)) << team.ToString();
  }
}

TEST_P(TeamWar, TheEnemyShipIsSightedOnlyOnceARivalIsFoundAndTillTheWarEnds) {
  Status(anna);
  EXPECT_EQ(ShipCount(anna), 0) << "no rival yet in the matchmaking";
  Skip(TimeSpan::FromHours(2));
  Status(anna);
  EXPECT_EQ(ShipCount(anna), 1);
  EXPECT_EQ(ShipCount(bruno), 1) << "the whole club hears it";
  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());
  EXPECT_EQ(ShipCount(anna), 0) << "the war is over";
  // The late round's matchmaking has no rival either.
  Clock::SetUtcTicks(Utc("2025-03-06T12:30:00Z").Ticks());
  Status(anna);
  EXPECT_EQ(ShipCount(anna), 0);
}

TEST_P(TeamWar, EachBallOfABotClubIsPushedOnceToEveryMemberOfItsRival) {
  Status(anna);
  Skip(TimeSpan::FromHours(2));
  ASSERT_EQ(Status(anna)["teamThemScore"], Json(0));
  const auto told = [&](const Ref<TestUser>& user) {
    return user->Notified(kQuickNotifications).Count();
  };
  ASSERT_TRUE(StepUntil([&] { return told(anna) > 0 && told(bruno) > 0; })) << "the pairing";
  const int annaTold = told(anna);
  const int brunoTold = told(bruno);
  Skip(TimeSpan::FromHours(6));  // longer than any bot's pace
  ASSERT_TRUE(StepUntil([&] { return told(anna) > annaTold && told(bruno) > brunoTold; }));
  EXPECT_GT(Status(anna)["teamThemScore"].AsInt(), 0);
  EXPECT_FALSE(StepUntil([&] { return told(anna) > annaTold + 1; }, 0.5))
      << "once for the balls come due at once";
  EXPECT_EQ(told(bruno), brunoTold + 1);
}

TEST_P(TeamWar, HostileCallsAreRefused) {
  // Before the war's window the table is closed.
  Clock::SetUtcTicks(Utc("2025-03-03T10:00:00Z").Ticks());
  EXPECT_FALSE(Start(anna, "tw-early"));
  Clock::SetUtcTicks(Utc("2025-03-03T15:00:00Z").Ticks());
  // A player without a club has no war and cannot play it.
  const auto dario = SignIn("dario");
  const Json status = Status(dario);
  EXPECT_FALSE(status["currentWar"]["valid"].AsBool());
  EXPECT_TRUE(status["playerExcluded"].AsBool());
  EXPECT_FALSE(Start(dario, "tw-x")) << "a non-member's attack";
  EXPECT_FALSE(Redeem(dario, "TeamWarReward"));
  EXPECT_EQ(Refused(dario, "TeamWar_IntermediatePrizesIAPPurchase"), 409);
  // A made-up match id of two characters counts for nothing.
  Status(anna);
  EXPECT_FALSE(Start(anna, "ab"));
  // Nothing ended: no chest, no consolation; no rung without its wins; no restart unbought.
  EXPECT_FALSE(Redeem(anna, "TeamWarReward"));
  EXPECT_FALSE(Redeem(anna, "TeamWarNotificationReward"));
  EXPECT_FALSE(Call(anna, "RedeemReward",
                    Json::Object({{"reward", "TeamWarReward"},
                                  {"data", Json::Object({{"type", "FREE"},
                                                         {"minVictories", 1}})}}))["Redeemed"]
                   .AsBool());
  EXPECT_EQ(Refused(anna, "TeamWar_IntermediatePrizesReset"), 409);
  EXPECT_EQ(Refused(anna, "TeamWar_IntermediatePrizesIAPPurchase"), 409);
}

TEST_P(TeamWar, TheWinnersAboveTheThresholdRedeemTheChestAndTheLosersTheirConsolationOnce) {
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromHours(2));
  Json status = Status(anna);
  ASSERT_EQ(status["teamThem"]["clubId"], Json(carlaClub)) << status.ToString();
  EXPECT_EQ(Status(carla)["teamThem"]["clubId"], Json(annaClub));
  // The pairing is heard by both clubs; then each of anna's balls by the rival too.
  ASSERT_TRUE(StepUntil([&] { return !carla->Notified(kQuickNotifications).IsEmpty(); }));
  const int told = carla->Notified(kQuickNotifications).Count();
  for (const auto* id : {"tw-1", "tw-2", "tw-3"}) Play(anna, id);
  EXPECT_TRUE(StepUntil([&] { return carla->Notified(kQuickNotifications).Count() >= told + 3; }));
  Play(carla, "tw-c1");
  Play(carla, "tw-c2", kLost);
  Status(bruno);
  // A ladder rung once, at its wins.
  const Json rung = Json::Object({{"reward", "TeamWarReward"},
                                  {"data", Json::Object({{"type", "FREE"}, {"minVictories", 1}})}});
  EXPECT_TRUE(Call(anna, "RedeemReward", rung)["Redeemed"].AsBool());
  EXPECT_FALSE(Call(anna, "RedeemReward", rung)["Redeemed"].AsBool());

  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());
  status = Status(anna);
  EXPECT_EQ(status["previousWar"]["result"], Json(1)) << status.ToString();
  EXPECT_EQ(status["previousWar"]["scoreUs"], Json(3));
  EXPECT_EQ(status["previousWar"]["playerScore"], Json(3));
  const int64_t coins = Balance(anna, "coins");
  EXPECT_TRUE(Redeem(anna, "TeamWarReward"));
  EXPECT_FALSE(Redeem(anna, "TeamWarReward")) << "a double redeem";
  EXPECT_EQ(Balance(anna, "coins"), coins + 1000);
  EXPECT_TRUE(Status(anna)["previousWar"]["redeemed"].AsBool());
  EXPECT_FALSE(Redeem(anna, "TeamWarNotificationReward")) << "the winners have no consolation";
  // Under the threshold: nothing paid, and the war is marked.
  EXPECT_FALSE(Redeem(bruno, "TeamWarReward"));
  EXPECT_TRUE(Status(bruno)["previousWar"]["redeemed"].AsBool());

  const Json lost = Status(carla)["previousWar"];
  EXPECT_EQ(lost["result"], Json(-1));
  const int64_t before = Balance(carla, "coins");
  EXPECT_FALSE(Redeem(carla, "TeamWarReward"));
  EXPECT_TRUE(Redeem(carla, "TeamWarNotificationReward"));
  EXPECT_FALSE(Redeem(carla, "TeamWarNotificationReward"));
  EXPECT_EQ(Balance(carla, "coins"), before + 200);
  EXPECT_TRUE(Status(carla)["previousWar"]["notified"].AsBool());
  // One who joins the losing club after its war had no part in it, and is consoled for nothing.
  const auto dana = SignIn("dana");
  JoinClub(dana, carlaClub);
  EXPECT_TRUE(Status(dana)["previousWar"]["excluded"].AsBool());
  EXPECT_FALSE(Redeem(dana, "TeamWarNotificationReward"));

  const Json history =
      Call(bruno, "TeamWar_GetHistoryStats", Json::Object({{"clubId", carlaClub}}))["history"];
  ASSERT_EQ(history["wars"].Count(), 1) << history.ToString();
  EXPECT_EQ(history["stats"]["totalWars"], Json(1));
  EXPECT_EQ(history["stats"]["totalWins"], Json(0));
  EXPECT_EQ(history["stats"]["bestScore"], Json(1));
  for (const Json& team : history["wars"][0]["teams"].Items()) {
    const Json& logo = team["teamData"]["logo"];
    ASSERT_TRUE(logo.IsString()) << "the game reads an emblem as text: " << logo.ToString();
    EXPECT_TRUE(Json::Parse(logo.AsString()).IsObject()) << logo.ToString();
  }
  // The next war of the week opens on Thursday.
  Clock::SetUtcTicks(Utc("2025-03-06T12:30:00Z").Ticks());
  status = Status(anna);
  EXPECT_TRUE(status["matchmaking"].AsBool());
  EXPECT_EQ(status["currentWar"]["active"]["end"], Json("2025-03-08T12:00:00.0000000Z"));
  EXPECT_EQ(status["previousWar"]["scoreUs"], Json(3));
}

TEST_P(TeamWar, AWarThatEndedSettlesOnceWhenTheClockGoesADayBackAndAWeekOn) {
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromHours(2));
  ASSERT_EQ(Status(anna)["teamThem"]["clubId"], Json(carlaClub));
  for (const auto* id : {"tw-1", "tw-2", "tw-3"}) Play(anna, id);
  Play(carla, "tw-c1");
  ASSERT_TRUE(Start(carla, "tw-c2")) << "a match begun in the war, ended after it";

  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());
  // Ended, and shown so until Thursday's war: its outcome and chest wait on the war's button.
  EXPECT_EQ(Status(anna)["warStatus"], Json("Ended"));
  EXPECT_EQ(Status(anna)["previousWar"]["result"], Json(1));
  EXPECT_EQ(ListedWar(anna), "teamWar_20250303");
  // Its ladder too: a rung that its wins reached is still taken, once; a member who did not fight
  // has no ladder of it, and opens no paid track.
  const Json rung = Json::Object({{"reward", "TeamWarReward"},
                                  {"data", Json::Object({{"type", "FREE"}, {"minVictories", 3}})}});
  EXPECT_EQ(Status(anna)["intermediatePrizes"]["intermediatePrizesMatchWon"], Json(3));
  const int64_t beforeRung = Balance(anna, "coins");
  EXPECT_TRUE(Call(anna, "RedeemReward", rung)["Redeemed"].AsBool());
  EXPECT_FALSE(Call(anna, "RedeemReward", rung)["Redeemed"].AsBool());
  EXPECT_EQ(Balance(anna, "coins"), beforeRung + 200);
  EXPECT_EQ(Status(bruno)["intermediatePrizes"]["intermediatePrizesMatchWon"], Json(0));
  EXPECT_EQ(Refused(bruno, "TeamWar_IntermediatePrizesIAPPurchase"), 409);
  EXPECT_FALSE(Redeem(bruno, "TeamWarReward"));
  const int64_t annas = Balance(anna, "coins");
  ASSERT_TRUE(Redeem(anna, "TeamWarReward"));
  EXPECT_EQ(Balance(anna, "coins"), annas + 1000);
  Call(carla, "EndMatch", Match("tw-c2", kWon));

  // A day back into the war that ended: its table stays shut, its scores stand, and its chest is
  // not paid again.
  Clock::SetUtcTicks(Utc("2025-03-04T12:01:00Z").Ticks());
  EXPECT_FALSE(Start(carla, "tw-back")) << "a war that ended is not played again";
  EXPECT_FALSE(Status(carla)["matchmaking"].AsBool());
  EXPECT_EQ(Status(carla)["warStatus"], Json("Ended"));
  EXPECT_FALSE(Redeem(anna, "TeamWarReward"));
  const int64_t carlas = Balance(carla, "coins");

  // A week on: the losers' consolation, never taken, is still there once; nothing else is paid.
  Clock::SetUtcTicks(Utc("2025-03-11T12:01:00Z").Ticks());
  const Json lost = Status(carla)["previousWar"];
  EXPECT_EQ(lost["scoreUs"], Json(1)) << lost.ToString();
  EXPECT_EQ(lost["scoreThem"], Json(3));
  EXPECT_FALSE(Redeem(anna, "TeamWarReward"));
  EXPECT_FALSE(Redeem(anna, "TeamWarNotificationReward"));
  EXPECT_EQ(Balance(anna, "coins"), annas + 1000);
  EXPECT_TRUE(Redeem(carla, "TeamWarNotificationReward"));
  EXPECT_FALSE(Redeem(carla, "TeamWarNotificationReward"));
  EXPECT_FALSE(Redeem(carla, "TeamWarReward"));
  EXPECT_EQ(Balance(carla, "coins"), carlas + 200);
  const Json history =
      Call(anna, "TeamWar_GetHistoryStats", Json::Object({{"clubId", annaClub}}))["history"];
  EXPECT_EQ(history["stats"]["totalWars"], Json(1)) << "the war ended once";
  EXPECT_EQ(history["stats"]["totalWins"], Json(1));
}

// The paid track is sold while the war runs and, after its end, only to a member whose reached paid
// prizes wait: one who reached none is refused the purchase, and a track bought before is kept.
TEST_P(TeamWar, AfterItsEndThePaidTrackIsSoldOnlyToOneWithPaidPrizesWaiting) {
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromHours(2));
  ASSERT_EQ(Status(anna)["teamThem"]["clubId"], Json(carlaClub));
  Play(anna, "tw-1");
  Play(carla, "tw-c1", kLost);
  Clock::SetUtcTicks(Utc("2025-03-05T12:01:00Z").Ticks());
  EXPECT_EQ(Status(carla)["intermediatePrizes"]["intermediatePrizesMatchWon"], Json(0));
  EXPECT_EQ(StartPurchase(carla, "teamWar_paid_track"), "") << "a track that opens nothing";
  Give(carla, "teamWar.paidTrack", 1);  // bought while the war ran
  EXPECT_EQ(Refused(carla, "TeamWar_IntermediatePrizesIAPPurchase"), 409);
  EXPECT_EQ(Balance(carla, "teamWar.paidTrack"), 1) << "nothing charged";
  EXPECT_FALSE(Status(carla)["intermediatePrizes"]["intermediatePrizesIAPPurchased"].AsBool());

  // Anna's first rung waits on its paid track: she may still buy it, once.
  EXPECT_NE(StartPurchase(anna, "teamWar_paid_track"), "");
  Give(anna, "teamWar.paidTrack", 1);
  EXPECT_EQ(StartPurchase(anna, "teamWar_paid_track"), "") << "one bought waits to be used";
  Call(anna, "TeamWar_IntermediatePrizesIAPPurchase");
  EXPECT_EQ(StartPurchase(anna, "teamWar_paid_track"), "") << "the track is open";
  Call(anna, "TeamWar_IntermediatePrizesIAPPurchase");  // repeated: nothing more spent
  EXPECT_EQ(Balance(anna, "teamWar.paidTrack"), 0);
  const Json rung = Json::Object({{"reward", "TeamWarReward"},
                                  {"data", Json::Object({{"type", "IAP"}, {"minVictories", 1}})}});
  EXPECT_TRUE(Call(anna, "RedeemReward", rung)["Redeemed"].AsBool());
}

TEST_P(TeamWar, APaidTrackBoughtAsTheWarLeavesPaysThatWarsPaidRungsNotTheNextWars) {
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromHours(2));
  Play(anna, "tw-1");
  Clock::SetUtcTicks(Utc("2025-03-06T11:59:00Z").Ticks());  // the war's last shown minute
  const std::string transaction = StartPurchase(anna, "teamWar_paid_track");
  ASSERT_FALSE(transaction.empty());
  Clock::SetUtcTicks(Utc("2025-03-06T12:01:00Z").Ticks());  // the late war is shown
  EXPECT_GT(PaidByTheStoreTwice(anna, transaction, "teamWar_paid_track"), 0)
      << "the paid rung of the win";
  EXPECT_EQ(Balance(anna, "teamWar.paidTrack"), 0) << "spent on its own war";
  EXPECT_FALSE(Status(anna)["intermediatePrizes"]["intermediatePrizesIAPPurchased"].AsBool())
      << "the next war's track is not open";
}

// A war's chest and consolation wait for their members while the war is the club's last; once the
// club's next war ends, whatever of them was not taken is paid, once.
TEST_P(TeamWar, WhatAWarOwesIsPaidWhenTheClubsNextWarEndsIfNobodyCameForIt) {
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromHours(2));
  for (const auto* id : {"tw-1", "tw-2", "tw-3"}) Play(anna, id);
  Play(carla, "tw-c1");
  Status(bruno);
  const int64_t annas = Balance(anna, "coins");
  const int64_t brunos = Balance(bruno, "coins");
  const int64_t carlas = Balance(carla, "coins");

  // Thursday's war, fought by both clubs, where nobody scores.
  Clock::SetUtcTicks(Utc("2025-03-06T12:30:00Z").Ticks());
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromHours(2));
  ASSERT_EQ(Status(anna)["teamThem"]["clubId"], Json(carlaClub));
  Clock::SetUtcTicks(Utc("2025-03-08T12:01:00Z").Ticks());
  EXPECT_EQ(Status(anna)["previousWar"]["scoreUs"], Json(0)) << "the last war is Thursday's";
  EXPECT_EQ(Balance(anna, "coins"), annas + 1000) << "Monday's chest";
  EXPECT_EQ(Balance(carla, "coins"), carlas + 200) << "Monday's consolation";
  EXPECT_EQ(Balance(bruno, "coins"), brunos) << "under the threshold";
  for (const auto& user : {anna, bruno, carla}) {
    EXPECT_FALSE(Redeem(user, "TeamWarReward"));
    EXPECT_FALSE(Redeem(user, "TeamWarNotificationReward"));
  }
  Clock::SetUtcTicks(Utc("2025-03-15T12:01:00Z").Ticks());
  Status(anna);
  EXPECT_EQ(Balance(anna, "coins"), annas + 1000) << "paid once";
  EXPECT_EQ(Balance(carla, "coins"), carlas + 200);
}

}  // namespace
}  // namespace tresk::server

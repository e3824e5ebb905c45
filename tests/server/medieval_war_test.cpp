#include <gmock/gmock.h>

#include <map>
#include <set>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/club_war_test.h"
#include "server/core/call.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1;
constexpr int kQuickNotifications = 12000;

/// The shipped war: rounds from Tuesday to Sunday 20:00, the dragon from Thursday, 400 a win.
class MedievalWar : public ClubWarTest {
 public:
  explicit MedievalWar(const char* moment = "2025-03-04T09:30:00Z")  // a Tuesday
      : ClubWarTest(moment, "Assedio") {}

  int Refused(const Ref<TestUser>& user, const std::string& id, const Json& request) {
    return RpcStatus(user, id, request.ToString());
  }
  Json Status(const Ref<TestUser>& user) { return Call(user, "MedievalWar_GetStatus")["status"]; }
  int Hp(const Json& status, const std::string& clubId) {
    for (const auto& team : status["round"]["teams"].Items()) {
      if (team["clubId"] == clubId) return team["castleHP"].AsInt();
    }
    return -1;
  }
  bool Target(const Ref<TestUser>& user, const std::string& clubId) {
    return Call(user, "MedievalWar_SetTarget", Json::Object({{"clubTargetId", clubId}}))["result"]
        .AsBool();
  }
  Json Match(const std::string& table, const std::string& matchId, int result) {
    Json matchResult = Json::Object({{"result", result}});
    if (result >= 0) matchResult.Set("teamId", 0).Set("matchScore", Json::Array({11, 4}));
    return Json::Object(
        {{"matchConfigKey", table}, {"matchId", matchId}, {"matchResult", matchResult}});
  }
  bool Start(const Ref<TestUser>& user, const std::string& matchId,
             const std::string& table = "Table_MW") {
    return Call(user, "StartMatch", Match(table, matchId, -1))["Confirm"].AsBool();
  }
  void End(const Ref<TestUser>& user, const std::string& matchId,
           const std::string& table = "Table_MW") {
    Call(user, "EndMatch", Match(table, matchId, kWon));
  }
  /// Enough won attacks of the player's on the target for the final chest, then Sunday 20:00: the
  /// war ends, and shows until Monday noon.
  void WinThreeAttacksAndEndTheWar(const Ref<TestUser>& user, const std::string& target) {
    Status(user);
    ASSERT_TRUE(Target(user, target));
    Give(user, "warbomb", 10);
    Give(user, "tokens", 50);
    for (int m = 1; m <= 3; ++m) {
      const auto id = Format("war-{0}", m);
      ASSERT_TRUE(Start(user, id));
      End(user, id);
    }
    Skip(TimeSpan::FromHours(5 * 24 + 11));
  }
  void AnnaWinsThreeAttacksAndTheWarEnds() { WinThreeAttacksAndEndTheWar(anna, carlaClub); }
};
TRESK_OVER_BOTH_TRANSPORTS(MedievalWar);

TEST_P(MedievalWar, ARoundSetsTheClubAgainstItsDivisionAndBotsAndAWinTakesItsPointsOnce) {
  Call(carla, "Club_Search", Json::Object({{"key", ""}}));  // a fresh server's open clubs
  const Json status = Status(anna);
  ASSERT_TRUE(status["warAvailable"].AsBool()) << status.ToString();
  EXPECT_EQ(status["warStatus"], Json("Active"));
  const auto& teams = status["round"]["teams"];
  ASSERT_EQ(teams.Count(), 4);
  EXPECT_EQ(Hp(status, carlaClub), 10000) << "the other club of the division is a rival";
  int bots = 0;
  for (const auto& team : teams.Items()) {
    EXPECT_EQ(team["clubId"].AsString().find('_'), std::string::npos);
    if (team["clubId"].AsString().starts_with("bot-")) ++bots;
  }
  EXPECT_EQ(bots, 2) << "the open clubs that nobody plays for are no rivals";
  EXPECT_EQ(Status(carla)["round"]["roundId"], status["round"]["roundId"]);

  EXPECT_FALSE(Start(anna, "war-1")) << "no target yet";
  ASSERT_TRUE(Target(anna, carlaClub));
  EXPECT_FALSE(Start(anna, "war-1")) << "no bombs";
  Give(anna, "warbomb", 2);
  Give(anna, "tokens", 20);
  ASSERT_TRUE(Start(anna, "war-1"));
  EXPECT_EQ(Balance(anna, "warbomb"), 1);
  const int told = bruno->Notified(kQuickNotifications).Count();
  End(anna, "war-1");
  End(anna, "war-1");
  const Json after = Status(anna);
  EXPECT_EQ(Hp(after, carlaClub), 9600);
  // The mate's and the defender's open hills hear of it.
  EXPECT_TRUE(StepUntil([&] {
    return bruno->Notified(kQuickNotifications).Count() > told &&
           !carla->Notified(kQuickNotifications).IsEmpty();
  }));
  EXPECT_EQ(after["player"]["totalPoints"], Json(1));
  EXPECT_EQ(after["intermediatePrizes"]["intermediatePrizesMatchWon"], Json(1));

  const Json log = Call(anna, "MedievalWar_GetLog", Json::Object({{"lastMessageId", ""}}));
  ASSERT_GE(log["messages"].Count(), 1);
  EXPECT_EQ(log["messages"][0]["type"], Json("attack"));
  EXPECT_EQ(log["messages"][0]["dataAttack"]["damage"], Json(400));
  const Json defense = Call(carla, "MedievalWar_GetLog", Json::Object({{"lastMessageId", ""}}));
  EXPECT_EQ(defense["messages"][0]["type"], Json("defense"));
}

// The castles rank by their health, and castles of equal health share their place, whatever the
// order in which the round lists their clubs.
TEST_P(MedievalWar, CastlesOfEqualHealthShareTheirRank) {
  const auto ranks = [&] {
    std::map<std::string, int> byClub;
    const Json status = Status(anna);
    for (const auto& team : status["round"]["teams"].Items()) {
      byClub[team["clubId"].AsString()] = team["rank"].AsInt();
    }
    return byClub;
  };
  const auto before = ranks();
  ASSERT_EQ(before.size(), 4u);
  for (const auto& [club, rank] : before) EXPECT_EQ(rank, 1) << "four whole castles: " << club;

  std::string bot;
  for (const auto& [club, rank] : before) {
    if (club.starts_with("bot-")) bot = club;
  }
  Give(anna, "warbomb", 2);
  Give(anna, "tokens", 20);
  ASSERT_TRUE(Target(anna, carlaClub));
  ASSERT_TRUE(Start(anna, "war-1"));
  End(anna, "war-1");
  ASSERT_TRUE(Target(anna, bot));
  ASSERT_TRUE(Start(anna, "war-2"));
  End(anna, "war-2");
  const auto after = ranks();
  for (const auto& [club, rank] : after) {
    const bool hit = club == carlaClub || club == bot;
    EXPECT_EQ(rank, hit ? 3 : 1) << club << (hit ? ", one of two castles at 9600" : ", whole");
  }
}

TEST_P(MedievalWar, HostileCallsAreRefused) {
  Status(anna);
  // A club that is not in the round, and the own club, are no targets.
  EXPECT_FALSE(Target(anna, annaClub));
  EXPECT_FALSE(Target(anna, "no-such-club"));
  EXPECT_FALSE(Target(anna, "DRAGON")) << "the dragon is not at the castle";
  // A player without a club has no war.
  const auto dario = SignIn("dario");
  EXPECT_FALSE(Status(dario)["warAvailable"].AsBool());
  EXPECT_FALSE(Target(dario, carlaClub));
  Give(dario, "warbomb", 5);
  Give(dario, "tokens", 50);
  EXPECT_FALSE(Start(dario, "war-x")) << "a non-member's attack";
  EXPECT_EQ(Balance(dario, "warbomb"), 5);
  // A made-up match id of two characters counts for nothing.
  ASSERT_TRUE(Target(anna, carlaClub));
  Give(anna, "warbomb", 5);
  Give(anna, "tokens", 50);
  EXPECT_FALSE(Start(anna, "ab"));
  // A repair is only ever of the own castle, and only below the threshold.
  Give(anna, "ingredients.flour", 30);
  const Json refused = Call(anna, "MedievalWar_RepairDonation");
  EXPECT_FALSE(refused["result"].AsBool());
  EXPECT_EQ(refused["errorCode"], Json(11));
  EXPECT_EQ(Balance(anna, "ingredients.flour"), 30);
  // The dragon's choice belongs to the grades that decide.
  EXPECT_EQ(Refused(bruno, "MedievalWar_DragonChoice", Json::Object({{"choice", "feed"}})), 403);
  EXPECT_EQ(
      Refused(bruno, "MedievalWar_DragonSetTarget", Json::Object({{"targetClubId", carlaClub}})),
      403);
  // Nothing ended: no final chest; no rung without its wins; no restart or paid track unbought.
  EXPECT_FALSE(
      Call(anna, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}}))["Redeemed"]
          .AsBool());
  EXPECT_FALSE(Call(anna, "RedeemReward",
                    Json::Object({{"reward", "MedievalWarReward"},
                                  {"data", Json::Object({{"type", "FREE"},
                                                         {"minVictories", 1}})}}))["Redeemed"]
                   .AsBool());
  EXPECT_EQ(Refused(anna, "MedievalWar_IntermediatePrizesReset", Json::Object()), 409);
  EXPECT_EQ(Refused(anna, "MedievalWar_IntermediatePrizesIAPPurchase", Json::Object()), 409);
  // The log and the record take ids of their own kind and length only.
  const std::string huge(500, 'x');
  for (const char* call : {"MedievalWar_GetLog", "MedievalWar_GetHistoryStats"}) {
    const char* field = std::string_view(call).ends_with("Log") ? "lastMessageId" : "clubId";
    EXPECT_EQ(Refused(anna, call, Json::Object({{field, huge}})), 400) << call;
    EXPECT_EQ(Refused(anna, call, Json::Object({{field, 7}})), 400) << call;
  }
  EXPECT_EQ(Refused(anna, "MedievalWar_GetLog", Json::Object({{"lastMessageId", "nope"}})), 404);
  EXPECT_EQ(Call(anna, "MedievalWar_GetHistoryStats",
                 Json::Object({{"clubId", "nope"}}))["history"]["stats"]["totalWars"],
            Json(0));
  // No dragon is fed that is not at the castle, and nothing is taken for it.
  Give(dario, "ingredients.tomato", 20);
  EXPECT_FALSE(Call(dario, "MedievalWar_DragonFeed")["result"].AsBool());
  EXPECT_FALSE(Call(anna, "MedievalWar_DragonFeed")["result"].AsBool());
  EXPECT_EQ(Balance(dario, "ingredients.tomato"), 20);
}

TEST_P(MedievalWar, TheRoomOfTheRoundTakesItsMembersAloneAndEveryMessageAsTheWars) {
  const std::string room = Status(anna)["round"]["chatId"].AsString();
  const auto dario = SignIn("dario");
  const Json message = Json::Object({{"channelId", room},
                                     {"channelType", 1},
                                     {"messageType", "ChatTextMessage"},
                                     {"messageContent", R"({"message":"Avanti!"})"}});
  EXPECT_FALSE(Call(dario, "Chat_SendMessage", message)["success"].AsBool());
  const Json sent = Call(carla, "Chat_SendMessage", message);
  ASSERT_TRUE(sent["success"].AsBool()) << sent.ToString();
  EXPECT_EQ(Json::Parse(sent["message"]["content"].AsString())["messageType"],
            Json("MEDIEVALWAR_CHAT"));
}

TEST_P(MedievalWar, ARepairTakesTheStonesOfTheMembersAndGivesBackHealthWhenItEnds) {
  Status(anna);
  // The bots' seeded attacks take the castle below the threshold in two days.
  Skip(TimeSpan::FromDays(3));
  Json status = Status(anna);
  ASSERT_EQ(status["round"]["teams"].Items()[0]["clubId"], Json(annaClub));
  const int before = Hp(status, annaClub);
  ASSERT_LT(before, 6000) << status.ToString();
  Give(anna, "ingredients.flour", 100);
  Give(bruno, "ingredients.flour", 100);
  for (int stone = 0; stone < 5; ++stone) {
    ASSERT_TRUE(Call(anna, "MedievalWar_RepairDonation")["result"].AsBool());
  }
  EXPECT_EQ(Call(anna, "MedievalWar_RepairDonation")["errorCode"], Json(12));
  EXPECT_EQ(Balance(anna, "ingredients.flour"), 85);
  for (int stone = 0; stone < 5; ++stone) {
    ASSERT_TRUE(Call(bruno, "MedievalWar_RepairDonation")["result"].AsBool());
  }
  status = Status(anna);
  EXPECT_EQ(status["round"]["teams"][0]["castleStatus"], Json("repairing"));
  const int repairing = Hp(status, annaClub);
  Skip(TimeSpan::FromHours(2));
  EXPECT_GE(Hp(Status(anna), annaClub), std::min(repairing + 1500, 10000) - 3 * 400);
}

TEST_P(MedievalWar, TheBotsAloneLeaveEveryCastleStandingToTheLastHour) {
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromDays(5) + TimeSpan::FromHours(10));  // Sunday 19:30
  const Json status = Status(anna);
  List<int> healths;
  for (const auto& team : status["round"]["teams"].Items()) {
    healths.Add(team["castleHP"].AsInt());
    // The floor of 2,000 less one stay of the dragon, which may come after the bots stop.
    EXPECT_GE(team["castleHP"].AsInt(), 2000 - 400 - 6 * 200) << status.ToString();
  }
  EXPECT_EQ(healths.Count(), 4);
}

TEST_P(MedievalWar, ALongAbsenceLogsTheBotsAttacksAndTheDragonInTheOrderTheyHappened) {
  Status(anna);
  Status(carla);
  Skip(TimeSpan::FromDays(
      3));  // Friday: both bots have attacked for days, the dragon since Thursday
  List<std::string> times;
  std::set<std::string> kinds;
  std::string last;
  for (bool more = true; more;) {
    const Json page = Call(anna, "MedievalWar_GetLog", Json::Object({{"lastMessageId", last}}));
    more = page["messages"].Count() > 0;
    for (const auto& entry : page["messages"].Items()) {
      times.Add(entry["when"].AsString());
      kinds.insert(entry["type"].AsString());
      last = entry["messageId"].AsString();
    }
  }
  ASSERT_GT(times.Count(), 10);
  EXPECT_TRUE(kinds.contains("defense") && kinds.contains("dragonStart"));
  for (int i = 1; i < times.Count(); ++i) {
    ASSERT_GE(times[i - 1], times[i]) << "newest first, page after page, at entry " << i;
  }
  // Another club's entry is no cursor into the caller's log, nor a way into that club's.
  const Json carlas = Call(carla, "MedievalWar_GetLog", Json::Object({{"lastMessageId", ""}}));
  ASSERT_GT(carlas["messages"].Count(), 0);
  EXPECT_EQ(Refused(anna, "MedievalWar_GetLog",
                    Json::Object({{"lastMessageId", carlas["messages"][0]["messageId"]}})),
            404);
}

TEST_P(MedievalWar, TheDragonIsSteeredByTheDecidingGradesAndFedOnce) {
  Status(anna);
  Status(carla);
  // Thursday: the dragon's stays begin, each club in turn.
  Skip(TimeSpan::FromDays(2));
  for (int hour = 0; hour < 24; ++hour) {
    const Json dragon = Status(anna)["round"]["dragon"];
    if (dragon["status"] == Json(2) && dragon["current"]["clubId"] == Json(annaClub)) break;
    Skip(TimeSpan::FromHours(1));
  }
  const Json dragon = Status(anna)["round"]["dragon"];
  ASSERT_EQ(dragon["current"]["clubId"], Json(annaClub)) << dragon.ToString();
  EXPECT_EQ(Call(anna, "MedievalWar_DragonChoice", Json::Object({{"choice", "none"}}))["errorCode"],
            Json(2));
  ASSERT_TRUE(Call(anna, "MedievalWar_DragonChoice", Json::Object({{"choice", "feed"}}))["result"]
                  .AsBool());
  EXPECT_EQ(
      Call(anna, "MedievalWar_DragonChoice", Json::Object({{"choice", "attack"}}))["errorCode"],
      Json(5));
  EXPECT_FALSE(Call(anna, "MedievalWar_DragonSetTarget",
                    Json::Object({{"targetClubId", annaClub}}))["result"]
                   .AsBool());
  ASSERT_TRUE(Call(anna, "MedievalWar_DragonSetTarget",
                   Json::Object({{"targetClubId", carlaClub}}))["result"]
                  .AsBool());
  Give(anna, "ingredients.tomato", 10);
  Give(bruno, "ingredients.tomato", 10);
  for (const auto& feeder : {anna, anna, bruno, bruno}) {
    ASSERT_TRUE(Call(feeder, "MedievalWar_DragonFeed")["result"].AsBool());
  }
  EXPECT_EQ(Call(bruno, "MedievalWar_DragonFeed")["errorCode"], Json(11));
  EXPECT_EQ(Balance(bruno, "ingredients.tomato"), 0);
  const int rival = Hp(Status(anna), carlaClub);
  Skip(TimeSpan::FromHours(1));
  EXPECT_LT(Hp(Status(anna), carlaClub), rival) << "the fed dragon burns the rival";
}

TEST_P(MedievalWar, TheFinalChestPaysTheRankOnceToThoseWithEnoughAttacks) {
  ASSERT_NO_FATAL_FAILURE(AnnaWinsThreeAttacksAndTheWarEnds());
  const Json status = Status(anna);
  EXPECT_EQ(status["warStatus"], Json("Ended"));
  const int64_t coins = Balance(anna, "coins");
  const Json chest = Call(anna, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}}));
  ASSERT_TRUE(chest["Redeemed"].AsBool()) << chest.ToString();
  EXPECT_GT(Balance(anna, "coins"), coins);
  EXPECT_FALSE(
      Call(anna, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}}))["Redeemed"]
          .AsBool());
  EXPECT_FALSE(
      Call(bruno, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}}))["Redeemed"]
          .AsBool())
      << "under the threshold";
  const Json history =
      Call(carla, "MedievalWar_GetHistoryStats", Json::Object({{"clubId", annaClub}}))["history"];
  EXPECT_EQ(history["stats"]["totalWars"], Json(1));
  // A bot club of the round names no club of its own to ask for.
  int bots = 0;
  for (const Json& team : history["wars"][0]["teams"].Items()) {
    const bool bot = team["clubId"].AsString().starts_with("bot-");
    bots += bot ? 1 : 0;
    EXPECT_EQ(team["teamData"]["id"], Json(bot ? std::string() : team["clubId"].AsString()))
        << team.ToString();
  }
  EXPECT_GT(bots, 0) << history.ToString();

  // A day back into the war that ended, and a week on: it stays ended, and pays nobody again.
  Clock::SetUtcTicks((DateTime::UtcNow() - TimeSpan::FromDays(1)).Ticks());
  if (Start(anna, "war-back")) End(anna, "war-back");
  const int64_t paid = Balance(anna, "coins");
  Skip(TimeSpan::FromDays(7));
  for (const auto& user : {anna, bruno}) {
    EXPECT_FALSE(
        Call(user, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}}))["Redeemed"]
            .AsBool());
  }
  EXPECT_EQ(Balance(anna, "coins"), paid);
  const Json later =
      Call(carla, "MedievalWar_GetHistoryStats", Json::Object({{"clubId", annaClub}}))["history"];
  EXPECT_EQ(later["stats"]["totalWars"], Json(1)) << "the war ended once";
}

// After the round's end the paid track is sold only to a member whose reached paid prizes wait.
TEST_P(MedievalWar, AfterItsEndThePaidTrackIsSoldOnlyToOneWithPaidPrizesWaiting) {
  Status(bruno);
  ASSERT_NO_FATAL_FAILURE(AnnaWinsThreeAttacksAndTheWarEnds());
  ASSERT_EQ(Status(bruno)["warStatus"], Json("Ended"));
  EXPECT_EQ(StartPurchase(bruno, "medievalWar_paid_track"), "") << "a track that opens nothing";
  Give(bruno, "medievalWar.paidTrack", 1);  // bought while the round ran
  EXPECT_EQ(Refused(bruno, "MedievalWar_IntermediatePrizesIAPPurchase", Json::Object()), 409);
  EXPECT_EQ(Balance(bruno, "medievalWar.paidTrack"), 1) << "nothing charged";

  EXPECT_NE(StartPurchase(anna, "medievalWar_paid_track"), "");
  Give(anna, "medievalWar.paidTrack", 1);
  EXPECT_EQ(StartPurchase(anna, "medievalWar_paid_track"), "") << "one bought waits to be used";
  Call(anna, "MedievalWar_IntermediatePrizesIAPPurchase");
  Call(anna, "MedievalWar_IntermediatePrizesIAPPurchase");  // repeated: nothing more spent
  EXPECT_EQ(Balance(anna, "medievalWar.paidTrack"), 0);
  EXPECT_EQ(StartPurchase(anna, "medievalWar_paid_track"), "") << "the track is open";
}

TEST_P(MedievalWar, APaidTrackBoughtAsTheRoundLeavesPaysThatRoundsPaidRungsNotTheNextRounds) {
  ASSERT_NO_FATAL_FAILURE(AnnaWinsThreeAttacksAndTheWarEnds());
  Clock::SetUtcTicks(Utc("2025-03-10T11:59:00Z").Ticks());  // the round's last shown minute
  const std::string transaction = StartPurchase(anna, "medievalWar_paid_track");
  ASSERT_FALSE(transaction.empty());
  Clock::SetUtcTicks(Utc("2025-03-10T12:01:00Z").Ticks());
  Status(anna);  // the round closes, and pays the final chest that nobody came for
  EXPECT_GT(PaidByTheStoreTwice(anna, transaction, "medievalWar_paid_track"), 0)
      << "the paid rungs of the three wins";
  EXPECT_EQ(Balance(anna, "medievalWar.paidTrack"), 0) << "spent on its own round";
  const int64_t paid = Balance(anna, "coins") + Balance(anna, "tokens");

  // The next round's paid track is not open.
  Clock::SetUtcTicks(Utc("2025-03-11T10:00:00Z").Ticks());
  EXPECT_FALSE(Status(anna)["intermediatePrizes"]["intermediatePrizesIAPPurchased"].AsBool());
  EXPECT_EQ(Balance(anna, "coins") + Balance(anna, "tokens"), paid);
}

// Once the round has ended, nothing of it is played: each call is refused and changes nothing.
TEST_P(MedievalWar, ARoundThatEndedTakesNoTargetRepairOrFeed) {
  ASSERT_NO_FATAL_FAILURE(AnnaWinsThreeAttacksAndTheWarEnds());
  Give(anna, "ingredients.flour", 30);
  Give(anna, "ingredients.tomato", 30);
  const auto held = [&] {
    return Json::Object({{"status", Status(anna)},
                         {"flour", Balance(anna, "ingredients.flour")},
                         {"tomato", Balance(anna, "ingredients.tomato")},
                         {"warbomb", Balance(anna, "warbomb")},
                         {"tokens", Balance(anna, "tokens")}});
  };
  const Json before = held();
  ASSERT_EQ(before["status"]["warStatus"], Json("Ended"));
  const std::pair<const char*, Json> cases[] = {
      {"MedievalWar_SetTarget", Json::Object({{"clubTargetId", carlaClub}})},
      {"MedievalWar_RepairDonation", Json::Object()},
      {"MedievalWar_DragonFeed", Json::Object()},
      {"MedievalWar_DragonChoice", Json::Object({{"choice", "feed"}})},
      {"MedievalWar_DragonSetTarget", Json::Object({{"targetClubId", carlaClub}})},
      {"MedievalWar_IntermediatePrizesReset", Json::Object()},
  };
  for (const auto& [id, request] : cases) {
    const int status = RpcStatus(anna, id, request.ToString());
    if (status == 200) EXPECT_FALSE(Call(anna, id, request)["result"].BoolOr(false)) << id;
    EXPECT_EQ(held(), before) << id;
  }
  EXPECT_FALSE(Start(anna, "war-late")) << "no attack after the end";
}

TEST_P(MedievalWar, AttacksWonForOneClubOpenNoChestOfAnotherClubOfTheRound) {
  ASSERT_NO_FATAL_FAILURE(WinThreeAttacksAndEndTheWar(carla, annaClub));
  // The war over, carla moves to the club she attacked.
  Call(carla, "Club_Leave", Json::Object({{"clubId", carlaClub}}));
  JoinClub(carla, annaClub);
  const int64_t coins = Balance(carla, "coins");
  EXPECT_FALSE(
      Call(carla, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}}))["Redeemed"]
          .AsBool());
  EXPECT_EQ(Balance(carla, "coins"), coins);
}

TEST_P(MedievalWar, AFinalChestThatNobodyCameForIsPaidAtTheCloseOnce) {
  ASSERT_NO_FATAL_FAILURE(AnnaWinsThreeAttacksAndTheWarEnds());
  const int64_t coins = Balance(anna, "coins");
  const int64_t brunos = Balance(bruno, "coins");
  // A week on, without a visit in between: paid at the close, and not again.
  Skip(TimeSpan::FromDays(7));
  Status(carla);
  EXPECT_GT(Balance(anna, "coins"), coins) << "the chest of the club's rank";
  const int64_t paid = Balance(anna, "coins");
  EXPECT_FALSE(
      Call(anna, "RedeemReward", Json::Object({{"reward", "MedievalWarReward"}}))["Redeemed"]
          .AsBool());
  Skip(TimeSpan::FromDays(7));
  Status(anna);
  EXPECT_EQ(Balance(anna, "coins"), paid);
  EXPECT_EQ(Balance(bruno, "coins"), brunos) << "under the threshold";
}

/// Clubs that meet for the first time on Thursday morning, while the dragon already stays.
class MedievalWarJoinedLate : public MedievalWar {
 public:
  MedievalWarJoinedLate() : MedievalWar("2025-03-06T05:07:00Z") {}
};
TRESK_OVER_BOTH_TRANSPORTS(MedievalWarJoinedLate);

TEST_P(MedievalWarJoinedLate,
       TheDragonBurnsNoneOfTheHoursBeforeTheRoundFormedAndIsLoggedOnlyAtItsHost) {
  const Json status = Status(anna);
  ASSERT_EQ(status["round"]["dragon"]["status"], Json(2)) << status.ToString();
  for (const auto& team : status["round"]["teams"].Items()) {
    EXPECT_EQ(team["castleHP"], Json(10000)) << team.ToString();
  }
  const std::string host = status["round"]["dragon"]["current"]["clubId"].AsString();
  Skip(TimeSpan::FromHours(1));
  EXPECT_EQ(Hp(Status(anna), host), 9800) << "the stay's next hour burns as before";
  // Two stays have begun, at two clubs: the log tells each club only of its own.
  const Json log = Call(anna, "MedievalWar_GetLog", Json::Object({{"lastMessageId", ""}}));
  for (const auto& entry : log["messages"].Items()) {
    if (entry["type"] != Json("dragonStart")) continue;
    EXPECT_EQ(entry["dataDragonStart"]["onClubId"], Json(annaClub)) << entry.ToString();
  }
}

/// The Monday before the war's first Tuesday, as the evening comes on.
class MedievalWarBroadcast : public MedievalWar {
 public:
  MedievalWarBroadcast() : MedievalWar("2025-03-03T17:30:00Z") {}

  /// The war's broadcasts that the player's inbox keeps.
  List<Json> Broadcasts(const Ref<TestUser>& user) { return Stored(user, 20002); }
  bool Redeem(const Ref<TestUser>& user, const std::string& rewardId) {
    return Call(user, "RedeemReward", Json::Object({{"reward", rewardId}}))["Redeemed"].AsBool();
  }
  void Tick(TimeSpan span) {
    Skip(span);
    server.Core().Tick();
  }
};
TRESK_OVER_BOTH_TRANSPORTS(MedievalWarBroadcast);

// In the six hours before the siege every member of a club of the war is given one broadcast,
// which pays its bombs and coins once, to that member alone; the club-less and the late get none.
TEST_P(MedievalWarBroadcast, TheMembersOfTheWarsClubsAreGivenOneBroadcastThatPaysThemOnce) {
  const auto dario = SignIn("dario");
  Tick(TimeSpan::FromMinutes(1));
  EXPECT_TRUE(Broadcasts(anna).IsEmpty()) << "17:31 is over six hours before the siege";
  Tick(TimeSpan::FromHours(1));
  Tick(TimeSpan::FromMinutes(2));
  for (const auto& user : {anna, bruno, carla}) {
    const auto broadcasts = Broadcasts(user);
    ASSERT_EQ(broadcasts.Count(), 1) << user->Id();
    EXPECT_EQ(broadcasts[0]["bombPrize"], Json(5));
    EXPECT_EQ(broadcasts[0]["coinsPrize"], Json(500));
    EXPECT_EQ(broadcasts[0]["tokensPrize"], Json(0));
  }
  EXPECT_TRUE(Broadcasts(dario).IsEmpty()) << "no club, no war";
  const std::string annas = Broadcasts(anna)[0]["rewardId"].AsString();
  const std::string brunos = Broadcasts(bruno)[0]["rewardId"].AsString();
  EXPECT_NE(annas, brunos);

  const int64_t bombs = Balance(anna, "warbomb"), coins = Balance(anna, "coins");
  EXPECT_TRUE(Redeem(anna, annas));
  EXPECT_EQ(Balance(anna, "warbomb"), bombs + 5);
  EXPECT_EQ(Balance(anna, "coins"), coins + 500);
  EXPECT_TRUE(Broadcasts(anna).IsEmpty()) << "a paid broadcast leaves the inbox";
  EXPECT_FALSE(Redeem(anna, annas)) << "a replay";
  EXPECT_EQ(Balance(anna, "warbomb"), bombs + 5);

  // Another member's id, one never given, and the bare prefix pay nothing; her own still pays.
  const int64_t brunoBombs = Balance(bruno, "warbomb");
  for (const std::string& id :
       {annas, std::string("MedievalWarBroadcast.made-up"), std::string("MedievalWarBroadcast.")}) {
    EXPECT_FALSE(Redeem(bruno, id)) << id;
    EXPECT_FALSE(Redeem(dario, id)) << id;
  }
  EXPECT_EQ(Balance(bruno, "warbomb"), brunoBombs);
  EXPECT_EQ(Balance(dario, "warbomb"), 0);
  EXPECT_EQ(Broadcasts(bruno).Count(), 1);
  EXPECT_TRUE(Redeem(bruno, brunos));
  EXPECT_EQ(Balance(bruno, "warbomb"), brunoBombs + 5);

  // The timer that comes again gives nobody a second one, nor one once the siege has begun.
  Tick(TimeSpan::FromHours(6));
  JoinClub(dario, annaClub);
  Tick(TimeSpan::FromMinutes(2));
  EXPECT_TRUE(Broadcasts(anna).IsEmpty());
  EXPECT_TRUE(Broadcasts(dario).IsEmpty()) << "joined once the siege had begun";
}

}  // namespace
}  // namespace tresk::server

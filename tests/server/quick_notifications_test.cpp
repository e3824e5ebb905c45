#include <functional>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/club_war_test.h"

namespace tresk::server {
namespace {

constexpr int kWon = 1;

/// A table against bots dear enough to fill the piggy in thirty matches.
constexpr char kDear[] = R"({"type": "table", "name": "Dear", "content": {
    "_id": "Dear", "material": "Baize", "playMode": "Multiplayer",
    "bet": {"type": "Coins", "value": 30000}, "fee": {"type": "Tokens", "value": 50},
    "betWinMulti": 2}})";

/// The clubs of the wars' tests, on the Monday of the shipped events' week.
class QuickNotificationsDue : public ClubWarTest {
 public:
  QuickNotificationsDue() : ClubWarTest("2025-03-03T12:30:00Z", "Sempre avanti") {
    server.WriteConfig("dear.json", kDear);
    server.WriteConfig("cheap.json", kCheapTable);
  }

  /// Whether the game, opening with a clock a second behind the server's (as a clock set by a web
  /// date to the second may be), counts the notification of that type as due.
  bool DueToAClockASecondBehind(const Ref<TestUser>& user, const std::string& type) {
    const DateTime behind = DateTime::UtcNow() - TimeSpan::FromSeconds(1);
    const Json answer = Call(user, "OpenApp");
    for (const Json& hook : answer["notificationsHooks"].Items()) {
      if (hook["type"].StringOr("") != type) continue;
      const Json& notification = hook["notification"];
      EXPECT_GT(notification["count"].AsInt(), 0) << "nothing to tell";
      const auto scheduled = DateTime::TryParse(notification["scheduled"].AsString());
      return notification["count"].AsInt() > 0 &&
             (!scheduled || scheduled->ToUniversalTime() <= behind);
    }
    ADD_FAILURE() << "no notification " << type;
    return false;
  }

  /// The count of that type in the last quick notifications that the player was told, once a
  /// telling of them comes after `told` of them.
  int ToldAfter(const Ref<TestUser>& user, int told, const std::string& type) {
    constexpr int kQuickNotifications = 12000;
    EXPECT_TRUE(StepUntil([&] { return user->Notified(kQuickNotifications).Count() > told; }))
        << "nothing told of " << type;
    const List<Json> all = user->Notified(kQuickNotifications);
    if (all.Count() <= told) return -1;
    for (const Json& each : all.Last()["notifications"].Items()) {
      if (each["type"].StringOr("") == type) return each["notification"]["count"].IntOr(0);
    }
    return 0;
  }
  static int Told(const Ref<TestUser>& user) { return user->Notified(12000).Count(); }

  void Post(const Ref<TestUser>& user, const std::string& clubId) {
    Call(user, "Chat_SendMessage",
         Json::Object({{"channelId", clubId},
                       {"channelType", 3},
                       {"messageType", "ChatTextMessage"},
                       {"messageContent", Json::Object({{"message", "ciao"}}).ToString()}}));
  }
};
TRESK_OVER_BOTH_TRANSPORTS(QuickNotificationsDue);

/// Each kind comes about at a moment of the week and is read a minute later: each is due since
/// the moment it came about, not since the server's now at its delivery.
TEST_P(QuickNotificationsDue, EachKindIsDueToAPlayerWhoseClockIsASecondBehind) {
  const auto dario = SignIn("dario"), elena = SignIn("elena");
  Call(anna, "OpenApp");  // she has read her club's chat so far
  struct Case {
    const char* type;
    const char* moment;
    /// Makes it come about, and gives the player who hears of it.
    std::function<Ref<TestUser>()> arrange;
  };
  const Case cases[] = {
      {"PiggyBank", "2025-03-03T12:30:00Z",
       [&] {
         Give(anna, "coins", 10'000'000);
         Give(anna, "tokens", 10'000);
         for (int m = 0; m < 30; ++m) StartMatch(anna, "Dear", Format("dear-{0}", m));
         return anna;
       }},
      {"NewLeagueRounds", "2025-03-03T12:30:00Z",
       [&] {
         for (int m = 0; m < 5; ++m) {  // the points of the club's chest too
           const std::string id = Format("cheap-{0}", m);
           StartMatch(anna, "Cheap", id);
           EndMatch(anna, "Cheap", id, kWon);
         }
         return anna;
       }},
      {"TeamEventStarted", "2025-03-03T12:30:00Z", [&] { return anna; }},
      {"WordGame", "2025-03-03T12:30:00Z",
       [&] {
         Call(anna, "GuessTheWord_NewWord", Json::Object({{"force", false}}));
         return anna;
       }},
      {"TeamChatMessage", "2025-03-03T12:30:00Z",
       [&] {
         Post(bruno, annaClub);
         return anna;
       }},
      {"ClubJoinRequests", "2025-03-03T12:30:00Z",
       [&] {
         Give(dario, "tokens", 100);
         const std::string closed =
             NewClub(dario, Json::Object({{"name", "Le Volpi"}, {"open", false}}));
         Call(elena, "Club_JoinRequest", Json::Object({{"clubId", closed}}));
         return dario;
       }},
      {"FoodTruck", "2025-03-03T12:30:00Z",  // the first truck opens with its recipe's ingredients
       [&] {
         Call(anna, "FoodTruck_OpenTruck", Json::Object({{"truckId", "pizzeria"}}));
         return anna;
       }},
      {"FoodTruck", "2025-03-03T13:00:00Z",  // that recipe cooked, and done twenty minutes on
       [&] {
         Call(anna, "FoodTruck_StartRecipe", Json::Object({{"truckId", "pizzeria"}}));
         Skip(TimeSpan::FromMinutes(20));
         return anna;
       }},
      {"TeamWar", "2025-03-03T14:31:00Z",  // the rival found after two hours of matchmaking
       [&] {
         Call(anna, "TeamWar_GetStatus");
         return anna;
       }},
      {"MedievalWar", "2025-03-04T09:30:00Z", [&] { return anna; }},
      {"Tournament", "2025-03-05T13:00:00Z", [&] { return anna; }},
      {"SeasonPass", "2025-03-05T13:00:00Z", [&] { return anna; }},
      {"FatRace", "2025-03-07T09:30:00Z", [&] { return anna; }},
      {"FatRaceMission", "2025-03-07T09:30:00Z",
       [&] {
         Call(anna, "FatRace_GetStatus");
         return anna;
       }},
      {"TeamEventRedeemable", "2025-03-08T01:00:00Z", [&] { return anna; }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.type);
    Clock::SetUtcTicks(std::max(Utc(each.moment), DateTime::UtcNow()).Ticks());
    const Ref<TestUser> reader = each.arrange();
    Skip(TimeSpan::FromMinutes(1));
    EXPECT_TRUE(DueToAClockASecondBehind(reader, each.type));
  }
}

/// A war calls the members of its clubs alone: a player who joins a club at war hears it at once,
/// and one who leaves it, or is put out of it, hears at once that neither war calls them now.
TEST_P(QuickNotificationsDue, AClubJoinedOrLeftTellsAtOnceWhetherItsWarsCallThePlayer) {
  Clock::SetUtcTicks(Utc("2025-03-03T14:31:00Z").Ticks());
  Call(anna, "TeamWar_GetStatus");                          // the club's rival found
  Clock::SetUtcTicks(Utc("2025-03-04T09:30:00Z").Ticks());  // the siege's Tuesday too
  const auto dario = SignIn("dario");
  ASSERT_EQ(QuickCount(bruno, "MedievalWar"), 1);
  ASSERT_EQ(QuickCount(bruno, "TeamWar"), 1);
  ASSERT_EQ(QuickCount(dario, "MedievalWar"), 0);

  for (const char* type : {"MedievalWar", "TeamWar"}) {
    SCOPED_TRACE(type);
    int told = Told(dario);
    Call(dario, "Club_JoinRequest", Json::Object({{"clubId", annaClub}}));
    EXPECT_EQ(ToldAfter(dario, told, type), 1) << "the joined club's war";

    told = Told(dario);
    EXPECT_TRUE(
        Call(dario, "Club_Leave", Json::Object({{"clubId", annaClub}}))["operationCompleted"]
            .AsBool());
    EXPECT_EQ(ToldAfter(dario, told, type), 0) << "left";
  }

  const int told = Told(bruno);
  EXPECT_TRUE(
      Call(anna, "Club_Kick",
           Json::Object({{"clubId", annaClub}, {"userId", bruno->Id()}}))["operationCompleted"]
          .AsBool());
  EXPECT_EQ(ToldAfter(bruno, told, "MedievalWar"), 0) << "put out";
  EXPECT_EQ(ToldAfter(bruno, told, "TeamWar"), 0) << "put out";
}

/// A player whose socket was down as the quick notifications were told again hears them once a
/// socket of theirs opens: one who left a club at war with the socket down is called to neither
/// war.
TEST_P(QuickNotificationsDue, ASocketThatOpensHearsWhatWasToldWhileItWasDown) {
  Clock::SetUtcTicks(Utc("2025-03-03T14:31:00Z").Ticks());
  Call(anna, "TeamWar_GetStatus");                          // the club's rival found
  Clock::SetUtcTicks(Utc("2025-03-04T09:30:00Z").Ticks());  // the siege's Tuesday too
  const auto dario = SignIn("dario");
  int told = Told(dario);
  Call(dario, "Club_JoinRequest", Json::Object({{"clubId", annaClub}}));
  ASSERT_EQ(ToldAfter(dario, told, "MedievalWar"), 1);

  HangUp(dario);
  EXPECT_TRUE(Call(dario, "Club_Leave", Json::Object({{"clubId", annaClub}}))["operationCompleted"]
                  .AsBool());
  const auto back = SignIn("dario");
  for (const char* type : {"MedievalWar", "TeamWar"}) {
    EXPECT_EQ(ToldAfter(back, 0, type), 0) << type << " calls the player who left its club";
  }
}

}  // namespace
}  // namespace tresk::server

/*
 * Exercises what members do together once a club exists: matches among themselves, the club's
 * event settings and its post on the bulletin board. The set-up founds one open club and joins two
 * members to it, leaving a fourth player outside as the one to be refused. The tests then send
 * RPCs as different players, jump the clock to make things expire, and follow token balances and
 * notifications to see the effects. A club match is known by its creation date, which the later
 * calls pass back.
 */
#include "platform/base/clock.h"
#include "server/clubs/club_chat.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

constexpr int kClubMatchUpdate = 10210;

/// A club of anna (Founder), bruno and carla, with diego outside.
class ClubLife : public ServerTest {
 protected:
  Json Call(const Ref<TestUser>& user, const std::string& id, const Json& request = {}) {
    // The default request is a null Json; it is sent as an empty object, so that the payload is {}
    // and not null.
    return Rpc(user, id, (request.IsNull() ? Json::Object() : request).ToString());
  }
  void GiveTokens(const Ref<TestUser>& user, int64_t amount) { Give(user, "tokens", amount); }
  int64_t Tokens(const Ref<TestUser>& user) { return Balance(user, "tokens"); }
  void SetUp() override {
    ServerTest::SetUp();
    anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla"),
    diego = SignIn("diego");
    GiveTokens(anna, 100);
    const Json created =
        Call(anna, "Club_Create",
             Json::Object(
                 {{"data",
                   Json::Object(
                       {{"name", "I Lupi"}, {"description", ""}, {"open", true}, {"logo", ""}})}}));
    ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
    clubId = created["club"]["id"].AsString();
    // The club is open, so a join request makes a member at once, with no answer from the founder.
    for (const auto& member : {bruno, carla}) {
      ASSERT_EQ(Call(member, "Club_JoinRequest",
                     Json::Object({{"clubId", clubId}}))["operationCompleted"],
                true);
    }
  }
  Json Match(const Ref<TestUser>& user, const std::string& id, const std::string& date) {
    return Call(user, id, Json::Object({{"creationDate", date}}));
  }

  Ref<TestUser> anna, bruno, carla, diego;
  std::string clubId;
};
TRESK_OVER_BOTH_TRANSPORTS(ClubLife);

TEST_P(ClubLife, AClubMatchFillsWithMembersTellsThemAndExpires) {
  const Json created = Call(anna, "ClubMatch_CreateMatch",
                            Json::Object({{"playersRequest", 2}, {"playersId", Json::Array()}}));
  ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  const auto date = created["creationDate"].AsString();
  EXPECT_TRUE(date.ends_with("Z")) << date;
  // Delivery takes steps of the server, so the test waits for bruno's update first; diego's empty
  // list would say nothing before that.
  ASSERT_TRUE(StepUntil([&] { return !bruno->Notified(kClubMatchUpdate).IsEmpty(); }));
  EXPECT_EQ(bruno->Notified(kClubMatchUpdate)[0]["challengeID"], date);
  EXPECT_TRUE(diego->Notified(kClubMatchUpdate).IsEmpty());
  // Only its creator may announce it in the club's channel, and once.
  const auto announce = [&](const Ref<TestUser>& user) {
    bool taken = false;
    // The type needs its qualified name here, because the fixture's own method Call hides it.
    server.Run(user->Id(), [&](server::Call& call) {
      taken = call.Use<ClubChatPosts>().takeChallenge(call, clubId, user->Id(), date);
    });
    return taken;
  };
  // Bruno's refused try comes first and must not use up the one announcement, which anna then
  // gets.
  EXPECT_FALSE(announce(bruno));
  EXPECT_TRUE(announce(anna));
  EXPECT_FALSE(announce(anna));

  // Outsiders can neither join nor see it; a second date never repeats the first.
  EXPECT_EQ(Match(diego, "ClubMatch_JoinMatch", date)["operationCompleted"], false);
  const auto other = Call(carla, "ClubMatch_CreateMatch", Json::Object({{"playersRequest", 2}}));
  EXPECT_NE(other["creationDate"], date);
  EXPECT_EQ(Call(diego, "ClubMatch_CreateMatch",
                 Json::Object({{"playersRequest", 2}}))["operationCompleted"],
            false);

  // Two seats were asked for and the creator holds the first, so bruno's join fills the match and
  // makes it ready. His repeat must take no further seat.
  const Json joined = Match(bruno, "ClubMatch_JoinMatch", date);
  EXPECT_EQ(joined["operationCompleted"], true);
  EXPECT_EQ(joined["ready"], true);
  EXPECT_EQ(joined["playersId"], Json::Array({anna->Id(), bruno->Id()}));
  EXPECT_EQ(Match(bruno, "ClubMatch_JoinMatch", date)["ready"], true);                // a repeat
  EXPECT_EQ(Match(carla, "ClubMatch_JoinMatch", date)["operationCompleted"], false);  // full
  // An update read too early could still list one player, hence the wait for three or more before
  // the newest is read.
  ASSERT_TRUE(StepUntil([&] { return anna->Notified(kClubMatchUpdate).Count() >= 3; }));
  EXPECT_EQ(anna->Notified(kClubMatchUpdate).Last()["players"].Count(), 2);

  // After 61 seconds both matches are gone: reading an expired one gives an empty list of players,
  // joining one is refused.
  Clock::Jump(TimeSpan::FromSeconds(61));
  EXPECT_EQ(Match(anna, "ClubMatch_GetMatchInfo", date)["playersId"], Json::Array());
  EXPECT_EQ(
      Match(carla, "ClubMatch_JoinMatch", other["creationDate"].AsString())["operationCompleted"],
      false);
}

TEST_P(ClubLife, LeavingAClubMatchFreesTheSeatAndTheLastOneEndsIt) {
  const auto date =
      Call(anna, "ClubMatch_CreateMatch", Json::Object({{"playersRequest", 4}}))["creationDate"]
          .AsString();
  // Two of four seats are taken, so the match isn't ready, and bruno's leaving puts the list back
  // to anna alone. The clock isn't moved before carla's refusal: the match ended because it was
  // empty.
  EXPECT_EQ(Match(bruno, "ClubMatch_JoinMatch", date)["ready"], false);
  EXPECT_EQ(Match(bruno, "ClubMatch_LeaveMatch", date)["playersId"], Json::Array({anna->Id()}));
  EXPECT_EQ(Match(anna, "ClubMatch_LeaveMatch", date)["playersId"], Json::Array());
  EXPECT_EQ(Match(carla, "ClubMatch_JoinMatch", date)["operationCompleted"], false);
}

TEST_P(ClubLife, EventSettingsKeepToTheirBoundsAndToTheGradesThatMayChangeThem) {
  EXPECT_ANY_THROW(Call(diego, "Clubs_GetSettings"));
  const Json read = Call(bruno, "Clubs_GetSettings");
  const auto& events = read["teamSettings"]["events"];
  ASSERT_EQ(events.Count(), 4) << read.ToString();
  EXPECT_EQ(events[0]["id"], "fatRace_redeem_thresold");
  EXPECT_EQ(events[0]["editable"], false);
  const auto first = events[3]["updateTime"];

  const auto change = [](const std::string& id, int value) {
    return Json::Object(
        {{"settings",
          Json::Object(
              {{"events", Json::Array({Json::Object({{"id", id}, {"value", value}})})}})}});
  };
  // Bruno sends the same value, 30, that anna saves below, so his grade is what refuses him;
  // anna's two tries fail on the range and on an unknown id.
  EXPECT_ANY_THROW(Call(bruno, "Clubs_UpdateSettings", change("clubChest_redeem_thresold", 30)));
  EXPECT_ANY_THROW(Call(anna, "Clubs_UpdateSettings", change("clubChest_redeem_thresold", 101)));
  EXPECT_ANY_THROW(Call(anna, "Clubs_UpdateSettings", change("nothing", 1)));
  // Time has to move before the save, or a rewritten update time could equal the old one. The
  // untouched event must keep its own.
  Clock::Jump(TimeSpan::FromMinutes(5));
  const Json saved = Call(anna, "Clubs_UpdateSettings", change("clubChest_redeem_thresold", 30));
  const auto& after = saved["teamSettings"]["events"];
  EXPECT_EQ(after[3]["value"], 30);
  EXPECT_EQ(after[3]["editable"], true);
  EXPECT_NE(after[3]["updateTime"], first);
  EXPECT_EQ(after[0]["updateTime"], events[0]["updateTime"]);
  EXPECT_EQ(Call(bruno, "Clubs_GetSettings")["teamSettings"]["events"][3]["value"], 30);
}

TEST_P(ClubLife, ABulletinCostsOnceForViceOrFounderLastsThreeDaysAndPagesByItsStart) {
  const auto set = [&](const Ref<TestUser>& user, const std::string& message, bool remove = false) {
    return Call(user, "BulletinBoard_SetBulletin",
                Json::Object({{"message", message}, {"toDelete", remove}}));
  };
  const auto board = [&](const Ref<TestUser>& user, const std::string& cursor, int limit) {
    return Call(user, "BulletinBoard_GetBoard",
                Json::Object({{"cursor", cursor}, {"limit", limit}, {"sortOrder", true}}));
  };
  EXPECT_EQ(Tokens(anna), 30);
  EXPECT_EQ(set(anna, "Cerchiamo giocatori")["result"], false);  // not enough tokens
  // 30 + 30 = 60 tokens, and 10 remain once the post is up, so a publication costs 50 and anna's
  // refused tries cost nothing.
  GiveTokens(anna, 30);
  EXPECT_EQ(set(bruno, "Cerchiamo giocatori")["result"], false);  // a plain member
  EXPECT_EQ(set(anna, "Corto")["result"], false);                 // too short
  EXPECT_EQ(set(anna, std::string(141, 'a'))["result"], false);   // too long
  const Json published = set(anna, "Cerchiamo giocatori");
  EXPECT_EQ(published["result"], true);
  EXPECT_EQ(Tokens(anna), 10);
  EXPECT_EQ(set(anna, "Cerchiamo giocatori forti")["result"], true);
  EXPECT_EQ(Tokens(anna), 10);  // a change of the live post is free

  // Two more clubs post, a second later each.
  List<std::string> clubs{clubId};
  for (const auto& name : {"Le Volpi", "Gli Orsi"}) {
    // The board pages by publication start, so the posts need different times for the cursor to
    // part them.
    Clock::Jump(TimeSpan::FromSeconds(1));
    const auto owner = SignIn(name);
    GiveTokens(owner, 150);
    const Json created =
        Call(owner, "Club_Create",
             Json::Object({{"data", Json::Object({{"name", name}, {"open", true}})}}));
    clubs.Add(created["club"]["id"].AsString());
    EXPECT_EQ(set(owner, "Venite a giocare con noi")["result"], true);
  }
  // Newest first, two to a page: the first page holds the two later clubs, and the start time of
  // its last row is the cursor, which leaves the older post of clubId for the next page. Diego has
  // no club, so no bulletin of his own comes with it.
  const Json first = board(diego, "", 2);
  ASSERT_EQ(first["board"].Count(), 2) << first.ToString();
  EXPECT_EQ(first["board"][0]["clubId"], clubs[2]);
  EXPECT_FALSE(first.Contains("clubBulletin"));
  const Json next = board(diego, first["board"][1]["publishStartTime"].AsString(), 2);
  ASSERT_EQ(next["board"].Count(), 1);
  const auto& mine = next["board"][0];
  EXPECT_EQ(mine["clubId"], clubId);
  EXPECT_EQ(mine["message"], "Cerchiamo giocatori forti");
  EXPECT_EQ(mine["rank"], 1);  // three members
  EXPECT_EQ(mine["clubData"]["name"], "I Lupi");
  EXPECT_EQ(board(bruno, "", 10)["clubBulletin"]["clubId"], clubId);

  Clock::Jump(TimeSpan::FromHours(72));
  EXPECT_EQ(board(diego, "", 10)["board"].Count(), 0);
  EXPECT_FALSE(board(bruno, "", 10).Contains("clubBulletin"));
  // 10 + 40 = 50, just the price.
  GiveTokens(anna, 40);
  EXPECT_EQ(set(anna, "Di nuovo in bacheca")["result"], true);  // a new publication pays again
  EXPECT_EQ(Tokens(anna), 0);
  // A removal isn't held to the minimum length and is free: the balance is already 0.
  EXPECT_EQ(set(anna, "", true)["result"], true);
  EXPECT_FALSE(board(bruno, "", 10).Contains("clubBulletin"));
}

}  // namespace
}  // namespace tresk::server

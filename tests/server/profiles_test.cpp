/*
 * Runs a game server through the RPCs of signed-in users and checks what comes back for profiles,
 * celebrations, link rewards, player reports and monthly summaries. The shared fixture plays
 * matches and files reports, while signing in, gifts, balances and server steps come from its base
 * class. A test usually brings a player into some state, then reads it back through another RPC, a
 * notification, or a Player built inside server.Run. The tests that depend on dates move the Clock
 * first, and the summary tests then step the server until the notification arrives.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// Builds one body that serves both the start and the end of a match. A result of 1 gets the score
// 11 to 4 and any other value 4 to 11, so callers pass 2 for a loss.
std::string MatchRequest(const std::string& matchId, int result, int treske = 1) {
  const Json matchResult =
      Json::Object({{"result", result},
                    {"handsPlayed", 2},
                    {"treske", treske},
                    {"goldSeven", 1},
                    {"teamId", 0},
                    {"matchScore", result == 1 ? Json::Array({11, 4}) : Json::Array({4, 11})}});
  return Json::Object(
             {{"matchConfigKey", "TableT_2"}, {"matchId", matchId}, {"matchResult", matchResult}})
      .ToString();
}

class Profiles : public ServerTest {
 protected:
  // Start and end get the same request, so both name the same match. The number in the match ID
  // runs on between calls: after nine matches a further Play begins at 9, not at 0, and no ID
  // repeats within a test.
  void Play(const Ref<TestUser>& user, int matches, int result = 1) {
    for (int i = 0; i < matches; ++i) {
      const auto request = MatchRequest(Format("{0}-{1}", user->Id(), played_++), result);
      Rpc(user, "StartMatch", request);
      Rpc(user, "EndMatch", request);
    }
  }
  Json Report(const Ref<TestUser>& user, const Ref<TestUser>& target,
              const std::string& type = "CHAT_ABUSE") {
    return Rpc(user, "UserBan_ReportUser",
               Json::Object({{"playerId", target->Id()}, {"reportTypes", Json::Array({type})}})
                   .ToString());
  }
  // Takes the payload as raw text and gives back the status instead of the answer, so that
  // requests which Report cannot build, such as one without a playerId, can be sent too.
  int StatusOfReport(const Ref<TestUser>& user, const std::string& payload) {
    return StatusOf(user->client->RpcAsync(user->session, "UserBan_ReportUser", payload));
  }

  int played_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(Profiles);

TEST_P(Profiles, AStepOfALadderIsGrantedOnceWhenItsStatisticReachesIt) {
  const auto anna = SignIn("anna");
  // Nine matches stop one short of the step; the tenth reaches it.
  Play(anna, 9);
  EXPECT_EQ(Balance(anna, "trophy.fedelta_1"), 0);
  Play(anna, 1);
  EXPECT_EQ(Balance(anna, "trophy.fedelta_1"), 1);
  // An eleventh match lies beyond the step, and the balance must stay at 1 instead of growing with
  // each further match.
  Play(anna, 1);
  EXPECT_EQ(Balance(anna, "trophy.fedelta_1"), 1);
  EXPECT_EQ(Balance(anna, "trophy.fedelta_2"), 0);

  // Another player does the reading, so the awards are checked as others see them. The single
  // entry also shows that the second step, still at zero, is not listed.
  const auto bruno = SignIn("bruno");
  const Json profile =
      Rpc(bruno, "TreskUser_Get", Json::Object({{"targetUserId", anna->Id()}}).ToString());
  const auto awards = profile["profile"]["awards"];
  ASSERT_EQ(awards.Count(), 1);
  EXPECT_EQ(awards[0]["id"], Json("trophy.fedelta_1"));
  EXPECT_EQ(awards[0]["amount"], Json(1));
}

// A member's card names the club and the grade, as the member's own game does; one outside a
// club has none.
TEST_P(Profiles, AMembersCardNamesTheClubAndTheGrade) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  Give(anna, "coins", 100'000);
  Give(anna, "tokens", 1'000);
  const auto card = [&](const Ref<TestUser>& of) {
    return Rpc(bruno, "TreskUser_Get",
               Json::Object({{"targetUserId", of->Id()}}).ToString())["profile"];
  };
  // Outside a club the card lacks the key altogether, instead of carrying an empty team.
  EXPECT_FALSE(card(anna).Contains("team"));
  const Json created = Rpc(
      anna, "Club_Create",
      Json::Object(
          {{"data",
            Json::Object({{"name", "I Lupi"}, {"description", ""}, {"open", true}, {"logo", ""}})}})
          .ToString());
  ASSERT_EQ(created["operationCompleted"], true) << created.ToString();
  const Json team = card(anna)["team"];
  EXPECT_EQ(team["id"], created["club"]["id"]);
  EXPECT_EQ(team["name"], Json("I Lupi"));
  EXPECT_FALSE(team["grade"].AsString().empty());
  const Json listed = Rpc(bruno, "TreskUser_GetFriendsByIds",
                          Json::Object({{"userIds", Json::Array({anna->Id()})}}).ToString());
  EXPECT_EQ(listed["profiles"][0]["team"]["name"], Json("I Lupi")) << "as a list keeps it";
  // The rename has to be finished before the search, which looks for the new name and expects
  // exactly one hit.
  Await(anna->client->Request(anna->session, "UpdateAccount",
                              Json::Object({{"displayName", "Annalisa"}})));
  const Json found = Rpc(bruno, "TreskUser_FindPlayers",
                         Json::Object({{"searchTerm", "Annalisa"}, {"limit", 10}}).ToString());
  ASSERT_EQ(found["players"].Count(), 1) << found.ToString();
  EXPECT_EQ(found["players"][0]["team"]["name"], Json("I Lupi")) << "as a search does";
}

TEST_P(Profiles, OnlyAnOwnedCelebrationCanBeChosen) {
  const auto anna = SignIn("anna");
  const auto choose = [&](int id) {
    return Rpc(anna, "TreskAnimation_SetTreskAnimation",
               Json::Object({{"treskId", id}}).ToString())["confirm"]
        .AsBool();
  };
  // Reads the stored choice directly, so a refusal can be checked for leaving it unchanged and not
  // only for its answer.
  const auto chosen = [&] {
    std::string value;
    server.Run(anna->Id(), [&](Call& call) { value = Player(call).Data("treskAnimation"); });
    return value;
  };
  EXPECT_FALSE(choose(1));
  EXPECT_FALSE(choose(99));
  EXPECT_EQ(chosen(), "0");
  Give(anna, "treskAnimation.fuochi", 1);
  EXPECT_TRUE(choose(1));
  EXPECT_EQ(chosen(), "1");
  // A refused choice keeps the earlier one: the stored value stays at 1 and does not fall back to
  // 0.
  EXPECT_FALSE(choose(3));
  EXPECT_EQ(chosen(), "1");
  // Choosing 0 needs no gift beforehand, so a player can always go back to it.
  EXPECT_TRUE(choose(0));
  EXPECT_EQ(chosen(), "0");
}

TEST_P(Profiles, TheStoreSellsTheFirstCelebrationThePlayerLacksAndEachOnlyOnce) {
  const auto anna = SignIn("anna");
  const auto onSale = [&] {
    return Rpc(anna, "TreskAnimation_GetStore", "{}")["store"].AsString();
  };
  const auto buy = [&](const std::string& purchasable) { return Buy(anna, purchasable); };
  Give(anna, "tokens", 1000);
  EXPECT_EQ(onSale(), "treskanimation_fuochi");
  EXPECT_TRUE(buy("treskanimation_fuochi"));
  EXPECT_EQ(Balance(anna, "treskAnimation.fuochi"), 1);
  EXPECT_FALSE(buy("treskanimation_fuochi"));
  EXPECT_EQ(onSale(), "treskanimation_coriandoli");
  // These two are given, not bought, so the store has to go by what the player owns and not by
  // what it has sold.
  Give(anna, "treskAnimation.coriandoli", 1);
  Give(anna, "treskAnimation.corona", 1);
  const Json none = Rpc(anna, "TreskAnimation_GetStore", "{}");
  EXPECT_FALSE(none["confirm"].AsBool());
  EXPECT_EQ(none["store"].AsString(), "");
}

TEST_P(Profiles, ALinkAchievementPaysOnceAndCompletesItsStatistic) {
  const auto anna = SignIn("anna");
  const int64_t tokens = Balance(anna, "tokens");
  const auto redeem = [&](const std::string& data) {
    return Rpc(anna, "RedeemReward",
               Json::Object({{"reward", "AchievementRedeem"}, {"data", data}}).ToString());
  };
  EXPECT_TRUE(redeem("commentInStore")["Redeemed"].AsBool());
  EXPECT_FALSE(redeem("commentInStore")["Redeemed"].AsBool());
  EXPECT_TRUE(redeem("followFacebook")["Redeemed"].AsBool());
  // The 40 tokens come from the two successful redemptions together; had the repeated one paid as
  // well, the sum would be higher.
  EXPECT_EQ(Balance(anna, "tokens"), tokens + 40);
  server.Run(anna->Id(), [](Call& call) {
    EXPECT_EQ(Player(call).Statistic("CommentInStore"), 1);
    EXPECT_EQ(Player(call).Statistic("FollowFacebook"), 1);
  });
  // An unknown achievement fails the whole call with 400, whereas one already redeemed gets a
  // normal answer with Redeemed false.
  EXPECT_EQ(StatusOf(anna->client->RpcAsync(
                anna->session, "RedeemReward",
                R"({"reward": "AchievementRedeem", "data": "anythingElse"})")),
            400);
}

TEST_P(Profiles, AReporterReportsEachPlayerOnceADayAndSoManyInAll) {
  const auto anna = SignIn("anna");
  List<Ref<TestUser>> others;
  for (int i = 0; i < 6; ++i) others.Add(SignIn(Format("other{0}", i)));
  EXPECT_TRUE(Report(anna, others[0])["result"].AsBool());
  // The type differs but the player is the same, so the daily limit per player holds whatever the
  // reason given.
  const Json again = Report(anna, others[0], "CHEATING_SUSPECT");
  EXPECT_FALSE(again["result"].AsBool());
  EXPECT_EQ(again["errorMessage"], Json("already_reported"));
  // With the first report these four make five. The refused repeat in between did not use up a
  // place, or the last of them would fail.
  for (int i = 1; i < 5; ++i) EXPECT_TRUE(Report(anna, others[i])["result"].AsBool());
  EXPECT_EQ(Rpc(anna, "OpenApp", "{}")["userBan"]["reportData"]["dailyReports"], Json(5));
  // This player has not been reported yet, so only the daily total can be the cause of the
  // refusal. The same report succeeds after the jump of a day.
  EXPECT_EQ(Report(anna, others[5])["errorMessage"], Json("reached_max_reports"));

  Clock::Jump(TimeSpan::FromDays(1));
  EXPECT_EQ(Rpc(anna, "OpenApp", "{}")["userBan"]["reportData"]["dailyReports"], Json(0));
  EXPECT_TRUE(Report(anna, others[5])["result"].AsBool());

  // A seat that no account holds, such as a bot's, is refused and counts nothing.
  EXPECT_EQ(StatusOfReport(anna, R"({"playerId": "nobody", "reportTypes": ["CHAT_ABUSE"]})"), 200);
  // The same request again, this time for its body: the refusal is in the answer, while the status
  // is 200.
  const Json nobody =
      Rpc(anna, "UserBan_ReportUser", R"({"playerId": "nobody", "reportTypes": ["CHAT_ABUSE"]})");
  EXPECT_FALSE(nobody["result"].AsBool());
  EXPECT_EQ(nobody["errorMessage"], Json("unknown_player"));
  for (const auto* bad : {R"({"playerId": "", "reportTypes": ["CHAT_ABUSE"]})",
                          R"({"reportTypes": ["CHAT_ABUSE"]})"}) {
    EXPECT_NE(StatusOfReport(anna, bad), 200) << bad;
  }
  // The target is valid and not yet reported since the jump, so the 400 comes from the types: an
  // empty list, a type that is not accepted, and a bare string in place of a list.
  for (const auto& types :
       {std::string(R"([])"), std::string(R"(["SPAM"])"), std::string(R"("CHAT_ABUSE")")}) {
    EXPECT_EQ(StatusOfReport(anna, Format(R"({{"playerId": "{0}", "reportTypes": {1}}})",
                                          others[1]->Id(), types)),
              400)
        << types;
  }
  // Players cannot report themselves.
  EXPECT_EQ(StatusOfReport(anna, Format(R"({{"playerId": "{0}", "reportTypes": ["CHAT_ABUSE"]}})",
                                        anna->Id())),
            400);
}

TEST_P(Profiles, ChatAbuseFromThreePlayersWithinADayBansTheChatForADay) {
  const auto bruno = SignIn("bruno");
  const auto chatBans = [&] {
    int bans = 0;
    const Json answer = Rpc(bruno, "OpenApp", "{}");
    for (const auto& ban : answer["userBan"]["banData"].Items()) {
      if (ban["type"] == Json("CHAT")) ++bans;
    }
    return bans;
  };
  // Each report needs its own reporter, as one player can report another only once a day. Three
  // have reported after this group, but only two for chat abuse; Elena's is the third that counts.
  Report(SignIn("anna"), bruno);
  Report(SignIn("carla"), bruno, "CHEATING_SUSPECT");
  Report(SignIn("dario"), bruno);
  EXPECT_EQ(chatBans(), 0) << "a suspicion of cheating is no chat abuse";
  Report(SignIn("elena"), bruno);
  EXPECT_EQ(chatBans(), 1);
  Clock::Jump(TimeSpan::FromHours(23));
  EXPECT_EQ(chatBans(), 1);
  // Together with the 23 hours before, this makes 25, just past the day that the ban lasts.
  Clock::Jump(TimeSpan::FromHours(2));
  EXPECT_EQ(chatBans(), 0);
}

TEST_P(Profiles, AJumpOverAWholeMonthStillSummarisesTheMonthPlayed) {
  const auto anna = SignIn("anna");
  Play(anna, 2, 1);
  const auto now = DateTime::UtcNow();
  // Counts from the first of the month, so adding months cannot run into a shorter month's end.
  // Matches played in January move the clock to 1 March, 00:00:30, with the whole of February
  // skipped.
  const auto later = DateTime(now.Year(), now.Month(), 1, 0, 0, 30, DateTimeKind::Utc).AddMonths(2);
  Clock::Jump(later - now);
  ASSERT_TRUE(StepUntil([&] { return !anna->Notified(18010).IsEmpty(); }));
  // Leaves time for a second summary to arrive, so that the count of one below means that none was
  // sent for the empty month.
  StepSeconds(120);
  ASSERT_EQ(anna->Notified(18010).Count(), 1);
  const Json summary = anna->Notified(18010)[0];
  EXPECT_EQ(DateTime::Parse(summary["date"].AsString()).Month(), now.Month());
  EXPECT_EQ(summary["personal"]["match"]["value"], Json("2"));
}

TEST_P(Profiles, EachPlayerWhoPlayedGetsTheSummaryOfTheMonthOnce) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  // Two wins and a loss with one treske each give the 3 matches, 2 wins, 1 loss and 3 treske
  // expected below.
  Play(anna, 2, 1);
  Play(anna, 1, 2);
  const auto now = DateTime::UtcNow();
  const auto next = DateTime(now.Year(), now.Month(), 1, 0, 0, 30, DateTimeKind::Utc).AddMonths(1);
  Clock::Jump(next - now);
  ASSERT_TRUE(StepUntil([&] { return !anna->Notified(18010).IsEmpty(); }));
  Clock::Jump(TimeSpan::FromMinutes(3));
  Step(1);
  ASSERT_EQ(anna->Notified(18010).Count(), 1);
  // Bruno signed in but played nothing, so he gets no summary.
  EXPECT_TRUE(bruno->Notified(18010).IsEmpty());
  const Json summary = anna->Notified(18010)[0];
  EXPECT_FALSE(summary["hasPreviousMonth"].AsBool());
  EXPECT_EQ(summary["personal"]["match"]["value"], Json("3"));
  EXPECT_EQ(summary["personal"]["wins"]["value"], Json("2"));
  EXPECT_EQ(summary["personal"]["losts"]["value"], Json("1"));
  EXPECT_EQ(summary["personal"]["treske"]["value"], Json("3"));
  EXPECT_EQ(summary["personal"]["match"]["change"], Json("NA"));
  // Anna is the only one who played, so the global figure equals her own.
  EXPECT_EQ(summary["global"]["treske"], Json("3"));
  EXPECT_EQ(DateTime::Parse(summary["date"].AsString()).Month(), now.Month());

  // These fall in the following month: 6 matches against 3 make +100%, and no loss against 1 makes
  // -100%.
  Play(anna, 6, 1);
  // The clock stands just after the start of a month, so 33 days pass the end of even the longest
  // one without reaching the month after next.
  Clock::Jump(TimeSpan::FromDays(33));
  ASSERT_TRUE(StepUntil([&] { return anna->Notified(18010).Count() == 2; }));
  const Json second = anna->Notified(18010)[1];
  EXPECT_TRUE(second["hasPreviousMonth"].AsBool());
  EXPECT_EQ(second["personal"]["match"]["change"], Json("+100%"));
  EXPECT_EQ(second["personal"]["match"]["direction"], Json(1));
  EXPECT_EQ(second["personal"]["losts"]["change"], Json("-100%"));
  EXPECT_EQ(second["personal"]["losts"]["direction"], Json(-1));
}

}  // namespace
}  // namespace tresk::server

/*
 * Takes one round of an event from entry to payment by calling the server as two players and
 * moving the clock by hand. The fixture signs the players in on a Wednesday inside the round; its
 * helpers ask for the event, send a call about it, or play a match as a start followed by an end.
 * Tests must join before they play, and move the clock to Saturday before they collect. Balances
 * are compared before and after, so that a prize paid twice or to the wrong player shows up.
 */
#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// Request takes any negative number for a match not yet finished, so neither result may be
// negative.
constexpr int kWon = 1, kLost = 2;
// The id joins the event's name to the Monday its round began, here 3 March 2025. Some requests
// below spell it out in raw strings, which must change along with it.
constexpr char kEvent[] = "ferragosto_20250303";

/// The shipped ticketed event: a week from Monday, joined for free and played until Saturday, its
/// places collected until the next Monday; ten matches at "Table_SE", a point a win.
class TicketedEventServer : public ServerTest {
 public:
  // The clock is set before the base SetUp, so that everything set up there and both sign-ins
  // already see a day inside the round.
  void SetUp() override {
    Clock::SetUtcTicks(Utc("2025-03-05T10:00:00Z").Ticks());  // a Wednesday
    ServerTest::SetUp();
    anna = SignIn("anna");
    bruno = SignIn("bruno");
    for (const auto& user : {anna, bruno}) Give(user, "coins", 10'000);
  }

  // For moments when exactly one event is shown. Where none is expected, the test asks
  // SE_GetEvents itself.
  Json Event(const Ref<TestUser>& user) {
    const Json events = Rpc(user, "SE_GetEvents")["events"];
    EXPECT_EQ(events.Count(), 1);
    return events[0];
  }
  Json Call(const Ref<TestUser>& user, const std::string& id, const std::string& eventId = kEvent) {
    return Rpc(user, id, Json::Object({{"eventId", eventId}}).ToString());
  }
  // Takes any JSON, so that a test can also send requests without a usable event id.
  int StatusOf(const Ref<TestUser>& user, const std::string& id, const Json& request) {
    return RpcStatus(user, id, request.ToString());
  }
  int Refusal(const Ref<TestUser>& user, const std::string& id) {
    return StatusOf(user, id, Json::Object({{"eventId", kEvent}}));
  }

  /// A whole match at the event's table; none when its start is refused, else the end's answer.
  Optional<Json> Play(const Ref<TestUser>& user, int result) {
    // The counter is shared by both players and also moves on a refused start, so no match id is
    // used twice in a test: m1, m2 and so on.
    const std::string matchId = Format("m{0}", ++matches_);
    const Json started = Rpc(user, "StartMatch", Request(matchId, -1));
    // A refused start is an ordinary answer whose Confirm is false, not an error status. No
    // EndMatch is sent after it, so the refusal leaves no half-played match behind.
    if (!started["Confirm"].AsBool()) return {};
    EXPECT_EQ(started["EventData"]["_id"], Json(kEvent)) << "the start names the event";
    return Rpc(user, "EndMatch", Request(matchId, result));
  }

  Ref<TestUser> anna, bruno;

 private:
  // A start passes -1 and sends only {"result": -1}. An end adds the team and the score: a win
  // sends result 1, teamId 0 and matchScore [11, 4], a loss the same score reversed.
  static std::string Request(const std::string& matchId, int result) {
    Json matchResult = Json::Object({{"result", result}});
    if (result >= 0) {
      matchResult.Set("teamId", 0)
          .Set("matchScore", result == kWon ? Json::Array({11, 4}) : Json::Array({4, 11}));
    }
    return Json::Object(
               {{"matchConfigKey", "Table_SE"}, {"matchId", matchId}, {"matchResult", matchResult}})
        .ToString();
  }

  int matches_ = 0;
};
TRESK_OVER_BOTH_TRANSPORTS(TicketedEventServer);

TEST_P(TicketedEventServer, JoinedPlayersScoreTheirWinsAndEachPlaceIsPaidOnce) {
  const Json offered = Event(anna);
  EXPECT_EQ(offered["_id"], Json(kEvent));
  EXPECT_EQ(offered["masterEvent"], Json("ferragosto"));
  EXPECT_EQ(offered["tables"], Json::Array({"Table_SE"}));
  EXPECT_TRUE(offered["canJoin"].AsBool());
  EXPECT_FALSE(offered["canPlay"].AsBool());
  EXPECT_FALSE(offered.Contains("userData"));
  EXPECT_FALSE(Play(anna, kWon)) << "the table waits for the entry";

  const Json joined = Call(anna, "SE_JoinEvent");
  EXPECT_TRUE(joined["updatedEvent"]["isJoined"].AsBool());
  EXPECT_TRUE(joined["updatedEvent"]["canPlay"].AsBool());
  EXPECT_FALSE(joined["updatedEvent"]["canJoin"].AsBool());
  EXPECT_EQ(Refusal(anna, "SE_JoinEvent"), 409) << "joined once";
  Call(bruno, "SE_JoinEvent");
  // Before a match, both stand in the ranking with no place.
  const Json waiting = Rpc(anna, "SE_GetEvent", R"({"eventId": "ferragosto_20250303",
                                                     "getLeaderboard": "True"})")["leaderboard"];
  ASSERT_EQ(waiting["top"].Count(), 2) << waiting.ToString();
  EXPECT_EQ(waiting["top"][0]["userId"], Json(anna->Id())) << "the first to join first";
  EXPECT_EQ(waiting["top"][1]["rank"], Json(0));
  EXPECT_EQ(waiting["top"][1]["prizes"]["currencies"].Count(), 0);

  ASSERT_TRUE(Play(anna, kWon));
  // The answer to the end of a match already carries the new standing: two wins at a point each
  // make a score of 2.
  const auto ended = Play(anna, kWon);
  ASSERT_TRUE(ended);
  EXPECT_EQ((*ended)["EventData"]["userData"]["score"], Json(2));
  EXPECT_EQ((*ended)["EventData"]["userData"]["played"], Json(2));
  ASSERT_TRUE(Play(bruno, kWon));
  // The loss adds to the matches played but not to the score, so Bruno stands at 1 point against
  // Anna's 2 and takes second place, worth 2500 coins.
  ASSERT_TRUE(Play(bruno, kLost));

  const Json answer = Rpc(bruno, "SE_GetEvent", R"({"eventId": "ferragosto_20250303",
                                                    "getLeaderboard": "True"})");
  const Json top = answer["leaderboard"]["top"];
  ASSERT_EQ(top.Count(), 2);
  EXPECT_EQ(top[0]["userId"], Json(anna->Id()));
  EXPECT_EQ(top[0]["rank"], Json(1));
  EXPECT_EQ(top[1]["user"]["id"], Json(bruno->Id()));
  EXPECT_EQ(top[1]["prizes"]["currencies"][0]["value"], Json(2500));
  EXPECT_EQ(answer["eventData"]["userData"]["rank"], Json(2));
  EXPECT_EQ(answer["eventData"]["joinedCount"], Json(2));
  EXPECT_EQ(Refusal(anna, "SE_RedeemPrize"), 409) << "still played";

  Clock::SetUtcTicks(Utc("2025-03-08T10:00:00Z").Ticks());  // Saturday: played no more
  EXPECT_FALSE(Event(anna)["canJoin"].AsBool());
  EXPECT_TRUE(Event(anna)["canRedeem"].AsBool());
  EXPECT_FALSE(Play(anna, kWon));
  // Read after the last match and just before collecting, so that the differences below hold the
  // prize alone.
  const int64_t coins = Balance(anna, "coins"), tokens = Balance(anna, "tokens");
  const Json collected = Call(anna, "SE_RedeemPrize");
  EXPECT_TRUE(collected["updatedEvent"]["userData"]["redeemed"].AsBool());
  EXPECT_FALSE(collected["updatedEvent"]["canRedeem"].AsBool());
  EXPECT_EQ(Refusal(anna, "SE_RedeemPrize"), 409);
  EXPECT_EQ(Balance(anna, "coins") - coins, 5000);
  EXPECT_EQ(Balance(anna, "tokens") - tokens, 50);

  // Bruno never collected: the round's close pays his place, once.
  const int64_t his = Balance(bruno, "coins");
  // The next round's Monday. Bruno sends no redeem call, so the 2500 coins can only come from the
  // close, which has to happen within these steps.
  Clock::SetUtcTicks(Utc("2025-03-10T10:00:00Z").Ticks());
  Step(2);
  EXPECT_EQ(Balance(bruno, "coins") - his, 2500);
  // Still measured from before Anna collected: the close pays nothing more to a player who already
  // has her prize.
  EXPECT_EQ(Balance(anna, "coins") - coins, 5000);
  EXPECT_EQ(Event(bruno)["_id"], Json("ferragosto_20250310"));
  // Back to the Sunday of the round just closed. It is neither shown again nor paid again,
  // although its dates would still include this day.
  Clock::SetUtcTicks(Utc("2025-03-09T10:00:00Z").Ticks());
  EXPECT_EQ(Rpc(bruno, "SE_GetEvents")["events"].Count(), 0) << "a closed round stays closed";
  EXPECT_EQ(Balance(bruno, "coins") - his, 2500);
}

TEST_P(TicketedEventServer, TheTableClosesAfterTheEventsMatches) {
  Call(anna, "SE_JoinEvent");
  // Odd numbers win: matches 1, 3, 5, 7 and 9 give the score of 5, while all ten count as played.
  for (int match = 0; match < 10; ++match) ASSERT_TRUE(Play(anna, match % 2 ? kWon : kLost));
  EXPECT_FALSE(Play(anna, kWon)) << "ten matches";
  const Json event = Event(anna);
  EXPECT_FALSE(event["canPlay"].AsBool());
  EXPECT_EQ(event["userData"]["score"], Json(5));
  EXPECT_EQ(event["userData"]["played"], Json(10));
}

// Twelve join and only the first plays: those beyond the first ten, with no place, still find their
// own row, after a gap when someone stands between.
TEST_P(TicketedEventServer, AnEntrantBeyondTheFirstTenFindsHerOwnRow) {
  List<Ref<TestUser>> entrants = {anna, bruno};
  // Numbers 2 to 11 join Anna and Bruno, so an entrant's index is also the order of joining, which
  // the cases below rely on.
  for (int more = 2; more < 12; ++more) entrants.Add(SignIn(Format("entrant{0}", more)));
  for (int at = 0; at < entrants.Count(); ++at) {  // a second apart, so in this order
    Clock::SetUtcTicks(Utc("2025-03-05T10:00:00Z").AddSeconds(at).Ticks());
    Call(entrants[at], "SE_JoinEvent");
  }
  ASSERT_TRUE(Play(anna, kWon));
  const auto board = [&](const Ref<TestUser>& user) {
    return Rpc(user, "SE_GetEvent", R"({"eventId": "ferragosto_20250303",
                                        "getLeaderboard": "True"})")["leaderboard"];
  };
  struct Case {
    int entrant;
    // Ten rows are shown to everyone. Entrant 10 is next in line, so the own row follows directly
    // and makes 11; entrant 11 has entrant 10 in between, so a gap row and the own row make 12.
    int rows;  // in the first chunk
    bool gap;  // before the entrant's own row
  };
  for (const Case& c :
       {Case{1, 10, false}, Case{9, 10, false}, Case{10, 11, false}, Case{11, 12, true}}) {
    const Json top = board(entrants[c.entrant])["top"];
    ASSERT_EQ(top.Count(), c.rows) << c.entrant << ": " << top.ToString();
    EXPECT_EQ(top[0]["userId"], Json(anna->Id())) << "the one who played first";
    // Within the first ten, the row's index is the entrant's own; beyond them, the own row is the
    // last one.
    const Json& own = top[c.rows > 10 ? c.rows - 1 : c.entrant];
    EXPECT_EQ(own["userId"], Json(entrants[c.entrant]->Id())) << c.entrant;
    EXPECT_EQ(own["rank"], Json(0)) << c.entrant;
    if (c.rows > 10) {
      // A gap is a row whose user is null. For entrant 10 this same index holds the own row, so it
      // must have a user.
      EXPECT_EQ(top[10]["user"].IsNull(), c.gap) << c.entrant << ": " << top[10].ToString();
      // The tenth row is still there, so the own row is added to the first ten and does not
      // replace one of them.
      EXPECT_EQ(top[9]["userId"], Json(entrants[9]->Id()));
    }
  }
}

TEST_P(TicketedEventServer, AClientGetsNothingItIsNotOwed) {
  // An id that is missing, of the wrong type or empty is a malformed request, answered 400 before
  // any event is looked for.
  for (const char* bad : {R"({})", R"({"eventId": 7})", R"({"eventId": ""})"}) {
    EXPECT_EQ(StatusOf(anna, "SE_JoinEvent", Json::Parse(bad)), 400) << bad;
  }
  const Json longId = Json::Object({{"eventId", std::string(100, 'f')}});
  EXPECT_EQ(StatusOf(anna, "SE_GetEvent", longId), 400);
  // The Monday one week earlier: the id is well formed, so the answer is 404 and not 400.
  EXPECT_EQ(StatusOf(anna, "SE_JoinEvent", Json::Object({{"eventId", "ferragosto_20250224"}})), 404)
      << "a round no longer shown";

  // Bruno joins and plays nothing: no place, so no prize.
  Call(bruno, "SE_JoinEvent");
  // Saturday is when prizes can be collected, so the refusals below come from the players'
  // standing and not from the date.
  Clock::SetUtcTicks(Utc("2025-03-08T10:00:00Z").Ticks());
  EXPECT_EQ(Refusal(anna, "SE_RedeemPrize"), 409) << "never joined";
  const Json his = Event(bruno);
  EXPECT_EQ(his["userData"]["rank"], Json(0));
  EXPECT_FALSE(his["canRedeem"].AsBool());
  const int64_t coins = Balance(bruno, "coins");
  EXPECT_EQ(Refusal(bruno, "SE_RedeemPrize"), 409);
  EXPECT_EQ(Balance(bruno, "coins"), coins);
}

}  // namespace
}  // namespace tresk::server

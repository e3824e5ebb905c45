/*
 * Checks that the server refuses with 429 once a burst has used up a limit, and lets calls through
 * again as time passes. The fixture sets small limits before anyone signs in; Burst then repeats a
 * call until the first refusal, and the number that went through is compared with the configured
 * count. StepSeconds moves time on so that the buckets fill again.
 */
#include "platform/base/format.h"
#include "platform/base/http_message.h"
#include "server/core/server.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

/// `tresk_server`'s limits, small enough for a burst to meet them.
class RateLimits : public ServerTest {
 public:
  RateLimits() {
    // A full bucket holds `count` and gains `count` over `seconds`: two calls a second for a
    // player, an account every ten seconds for an address, a chat line every 3.3 seconds, and a
    // friend request or a club join every thirty.
    server.LimitRates(R"({
          "calls": {"player": {"count": 40, "seconds": 20}, "address": {"count": 400, "seconds": 20}},
          "accounts": {"address": {"count": 6, "seconds": 60}},
          "chatLines": {"player": {"count": 3, "seconds": 10}},
          "friendRequests": {"player": {"count": 2, "seconds": 60}},
          "clubJoins": {"player": {"count": 2, "seconds": 60}}})");
  }

  /// How many of `tries` go through before the first is refused; fails unless that is with 429.
  int Burst(int tries, const std::function<Task<>()>& call) {
    for (int i = 0; i < tries; ++i) {
      const int status = StatusOf(call());
      if (status == 429) return i;
      // Another status fails the test, yet the burst goes on and counts that try as gone through.
      EXPECT_EQ(status, 200) << "try " << i;
    }
    // No refusal was met. The caller can tell this from a refusal only if `tries` is above the
    // expected count.
    return tries;
  }
  Task<> Ask(const Ref<TestUser>& user, const std::string& id,
             const Json& request = Json::Object()) {
    return user->socket->RpcAsync(id, request.ToString());
  }
};
TRESK_OVER_BOTH_TRANSPORTS(RateLimits);

TEST_P(RateLimits, ABurstOfCallsIsRefusedWith429UntilItsWaitHasPassed) {
  const auto anna = SignIn("anna");
  const int through = Burst(60, [&] { return Ask(anna, "Ftue_GetFtueUser"); });
  // Her sign-in counts too, and the bucket fills a little while the burst goes on.
  EXPECT_GE(through, 35);
  // From a bucket of 40 refilled at two a second, 45 allows for a burst of about 2.5 seconds; the
  // lower bound of 35 leaves five calls for the sign-in.
  EXPECT_LE(through, 45);
  // Another player is not held back by her burst.
  const auto bruno = SignIn("bruno");
  EXPECT_EQ(StatusOf(Ask(bruno, "Ftue_GetFtueUser")), 200);
  // One second gives back two calls, enough for the one that follows.
  StepSeconds(1);
  EXPECT_EQ(StatusOf(Ask(anna, "Ftue_GetFtueUser")), 200) << "the bucket fills at its pace";

  // Over HTTP the refusal says how long to wait, and an address has a limit of its own.
  HttpRequest request{.method = "POST",
                      .url = "/v1/rpc/Ftue_GetFtueUser",
                      .headers = {{"Authorization", "Bearer " + bruno->session->AuthToken},
                                  {std::string(Server::kPeerHeader), "203.0.113.9"}}};
  HttpResponse response;
  // Sixty requests stay far below the 400 of the address, so it is Bruno's own limit of 40 that
  // ends this loop.
  for (int i = 0; i < 60 && response.status != 429; ++i) response = server.Core().Handle(request);
  ASSERT_EQ(response.status, 429);
  // At two calls a second the next one is at most half a second off, which in whole seconds is
  // told as 1.
  EXPECT_EQ(response.headers.Get("Retry-After"), "1");
}

TEST_P(RateLimits, APlayerWithinTheLimitsNeverMeetsOne) {
  const auto anna = SignIn("anna");
  // One call a second is half of what the bucket regains. The 120 calls are three times what a
  // full one holds, so they pass only because it fills.
  for (int i = 0; i < 120; ++i) {
    ASSERT_EQ(StatusOf(Ask(anna, "Ftue_GetFtueUser")), 200) << i;
    StepSeconds(1);
  }
}

TEST_P(RateLimits, ChatLinesFriendRequestsAndClubJoinsHaveLimitsOfTheirOwn) {
  const auto anna = SignIn("anna");
  const auto club = SignIn("founder");
  server.Run(club->Id(), [](Call& call) { Player(call).Add("tokens", 100); });
  const Json created = Json::Parse(
      Await(club->socket->RpcAsync(
                "Club_Create",
                Json::Object({{"data", Json::Object({{"name", "Gli Assi"},
                                                     {"description", ""},
                                                     {"open", true},
                                                     {"joinSkillMin", 0},
                                                     {"logo", R"({"bgSprite":"shield"})"},
                                                     {"customData", ""}})}})
                    .ToString()))
          .Payload);
  const std::string clubId = created["club"]["id"].StringOr("");
  ASSERT_FALSE(clubId.empty()) << created.ToString();
  // The same club is asked for each time, and the second request still answers 200: the limit
  // counts requests, not clubs joined.
  EXPECT_EQ(
      Burst(10, [&] { return Ask(anna, "Club_JoinRequest", Json::Object({{"clubId", clubId}})); }),
      2);

  List<Ref<TestUser>> strangers;
  // With Anna and the founder these make five accounts, within the six that one address may make
  // in a burst.
  for (int i = 0; i < 3; ++i) strangers.Add(SignIn(Format("stranger-{0}", i)));
  int asked = 0;
  // Each try names another stranger, so the tries must not outnumber the list; the third is the
  // one refused.
  const int requests = Burst(3, [&] {
    return Task<>(
        anna->client->Request(anna->session, "AddFriends",
                              Json::Object({{"ids", Json::Array({strangers[asked++]->Id()})}})));
  });
  EXPECT_EQ(requests, 2);

  const Json line = Json::Object({{"channelId", "lobby"},
                                  {"channelType", 1},
                                  {"messageType", "ChatTextMessage"},
                                  {"messageContent", R"({"message":"ciao"})"}});
  Await(anna->socket->JoinChatAsync("lobby", net::ChannelType::Room, true, false));
  EXPECT_EQ(Burst(10, [&] { return Ask(anna, "Chat_SendMessage", line); }), 3);
  // A line comes back every 3.3 seconds, so four seconds are enough for one.
  StepSeconds(4);
  EXPECT_EQ(StatusOf(Ask(anna, "Chat_SendMessage", line)), 200);
}

TEST_P(RateLimits, AnAddressMakesOnlySoManyAccountsAtATime) {
  if (GetParam() == TransportKind::Direct) GTEST_SKIP() << "the direct transport has no address";
  // Every number gives a new device id, so no try signs in to an account already made; 100 lies
  // beyond those the burst uses.
  const auto signUp = [&](int n) {
    return Task<>(NewClient()->AuthenticateAsync(
        "Device", Json::Object({{"id", Format("device-{0}", n)}}), {}, true, {}));
  };
  int made = 0;
  EXPECT_EQ(Burst(10, [&] { return signUp(made++); }), 6);
  // Six a minute is one every ten seconds, and eleven seconds are just past that.
  StepSeconds(11);
  EXPECT_EQ(StatusOf(signUp(100)), 200);
}

}  // namespace
}  // namespace tresk::server

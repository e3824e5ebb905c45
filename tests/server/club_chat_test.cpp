/*
 * Checks a club's chat: who may post what, under which name a post appears, and what members away
 * from the chat are told. Clubs are created and joined, and posts sent, by RPC. For challenges and
 * donations the server asks the functions in ClubChatPosts whether the player is owed the post, so
 * the tests set their own there first. Unseen messages and waiting requests are counted twice, in
 * the OpenApp answer and in pushed notifications.
 */
#include "server/clubs/club_chat.h"
#include "server/core/call.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

// Sent as text inside the request, not as a nested object.
constexpr char kLogo[] =
    R"({"bgSprite":"shield","fgSprite":"coppe","bgColor":"red","fgColor":"gold"})";

class ClubChat : public ServerTest {
 protected:
  // Inside this class the name Call means this function, so the tests write server::Call for the
  // type.
  Json Call(const Ref<TestUser>& user, const std::string& id, const Json& request) {
    return Rpc(user, id, request.ToString());
  }
  // Credits tokens first, so that creating the club does not hinge on the owner's starting
  // balance. The club is open and asks for no skill, so a join request is enough to enter.
  std::string ClubOf(const Ref<TestUser>& owner, const std::string& name) {
    server.Run(owner->Id(), [&](server::Call& call) { Player(call).Add("tokens", 100); });
    const Json created = Call(owner, "Club_Create",
                              Json::Object({{"data", Json::Object({{"name", name},
                                                                   {"description", "Chi va piano"},
                                                                   {"open", true},
                                                                   {"joinSkillMin", 0},
                                                                   {"logo", kLogo},
                                                                   {"customData", ""}})}}));
    return created["club"]["id"].AsString();
  }
  Json Post(const Ref<TestUser>& user, const std::string& clubId, const std::string& type,
            const Json& content) {
    return Call(user, "Chat_SendMessage",
                Json::Object({{"channelId", clubId},
                              {"channelType", 3},
                              {"messageType", type},
                              {"messageContent", content.ToString()}}));
  }
  // The name x is nobody's, so a test can see the server replace it. A challenge is recognised by
  // its creationDate; donations leave that empty.
  static Json Special(const std::string& kind, const std::string& userId,
                      const std::string& creationDate = {}) {
    return Json::Object({{"systemMessageType", kind},
                         {"toUserId", userId},
                         {"toUsername", "x"},
                         {"challenge", Json::Object({{"creationDate", creationDate}})}});
  }
};
TRESK_OVER_BOTH_TRANSPORTS(ClubChat);

/// A member whose club screens are closed hears, by the quick notifications, how much the chat
/// holds that they have not seen, and one who answers join requests how many wait.
TEST_P(ClubChat, AMemberAwayFromTheChatHearsOfItAndAnAnswererOfTheRequests) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  // Gives -1 when the answer has no hook of the type, which differs from a hook that counts 0.
  const auto hookAtOpen = [&](const Ref<TestUser>& user, const std::string& type) {
    const Json answer = Call(user, "OpenApp", Json::Object());
    for (const Json& one : answer["notificationsHooks"].Items()) {
      if (one["type"].StringOr("") == type) return one["notification"]["count"].AsInt();
    }
    return -1;
  };
  // Goes back from the newest quick notification, code 12000, to the latest that carries the type.
  // One without it does not hide an older count.
  const auto lastPushed = [&](const Ref<TestUser>& user, const std::string& type) {
    for (const auto& note : user->notifications.Reversed()) {
      if (note.Code != 12000) continue;
      const Json content = Json::Parse(note.Content);
      for (const Json& one : content["notifications"].Items()) {
        if (one["type"].StringOr("") == type) return one["notification"]["count"].AsInt();
      }
    }
    return -1;
  };
  const auto clubId = ClubOf(anna, "I Lupi");
  Call(bruno, "Club_JoinRequest", Json::Object({{"clubId", clubId}}));
  // A newcomer counts from the club's welcome on.
  const int before = hookAtOpen(bruno, "TeamChatMessage");
  // The chat may already hold messages, so later counts are compared with these baselines.
  const int annasBefore = hookAtOpen(anna, "TeamChatMessage");
  EXPECT_LE(before, 1);
  const Json text = Json::Object({{"message", "ciao"}});
  Post(anna, clubId, "ChatTextMessage", text);
  Post(anna, clubId, "ChatTextMessage", text);
  ASSERT_TRUE(StepUntil([&] { return lastPushed(bruno, "TeamChatMessage") == before + 2; }));
  EXPECT_EQ(hookAtOpen(bruno, "TeamChatMessage"), before + 2);
  EXPECT_EQ(hookAtOpen(anna, "TeamChatMessage"), annasBefore) << "her own messages are seen";
  // Joining the channel on the socket is what marks its messages as seen.
  Await(bruno->socket->JoinChatAsync(clubId, net::ChannelType::Group, true, false));
  EXPECT_EQ(hookAtOpen(bruno, "TeamChatMessage"), 0) << "the chat has been opened";

  // A private club's requests: its owner hears each one come and go; a member who may not
  // answer them hears nothing.
  const auto carla = SignIn("carla"), dario = SignIn("dario");
  server.Run(carla->Id(), [&](server::Call& call) { Player(call).Add("tokens", 100); });
  // With open set to false, a join request waits for an answer.
  const std::string closedId =
      NewClub(carla, Json::Object({{"name", "Le Volpi"}, {"open", false}}));
  Call(dario, "Club_JoinRequest", Json::Object({{"clubId", closedId}}));
  ASSERT_TRUE(StepUntil([&] { return lastPushed(carla, "ClubJoinRequests") == 1; }));
  EXPECT_EQ(hookAtOpen(carla, "ClubJoinRequests"), 1);
  // 0 and not -1: Bruno gets the hook, though no request waits for him.
  EXPECT_EQ(hookAtOpen(bruno, "ClubJoinRequests"), 0);
  Call(carla, "Club_JoinResponse",
       Json::Object({{"clubId", closedId}, {"userId", dario->Id()}, {"accepted", false}}));
  // The refusal must push a new count of 0; without it lastPushed would still find the earlier 1.
  EXPECT_TRUE(StepUntil([&] { return lastPushed(carla, "ClubJoinRequests") == 0; }));
  EXPECT_EQ(hookAtOpen(carla, "ClubJoinRequests"), 0);
}

TEST_P(ClubChat, MembersWriteTextAndOnlyThePostsTheyAreOwed) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  const auto clubId = ClubOf(anna, "I Lupi");
  const auto otherId = ClubOf(bruno, "Le Volpi");
  // What Anna is still owed; the functions below use it up as they admit posts.
  List<std::string> owedChallenges = {"2026-12-29T10:00:00.0000000+00:00"};
  int owedDonations = 1;
  server.Run(anna->Id(), [&](server::Call& call) {
    auto& posts = call.Use<ClubChatPosts>();
    // The conditions are joined by &&, so a post for another club or user consumes nothing. Both
    // functions stay set after this Run and hold the test's locals by reference, so they serve the
    // posts made within this test.
    posts.takeChallenge = [&](server::Call&, const std::string& club, const std::string& user,
                              const std::string& date) {
      return club == clubId && user == anna->Id() && owedChallenges.Remove(date);
    };
    posts.takeDonation = [&](server::Call&, const std::string& club, const std::string& user) {
      return club == clubId && user == anna->Id() && owedDonations-- > 0;
    };
  });
  // A copy, because the list loses its entry when the challenge is admitted.
  const auto date = owedChallenges[0];
  // The order of the rows matters. The refused tries come before her challenge, to show that they
  // do not use it up, and the repeat comes after it. The first donation takes the count from 1 to
  // 0, so the second is refused.
  const struct {
    const char* what;
    std::string type;
    Json content;
    bool admitted;
  } cases[] = {
      {"text", "ChatTextMessage", Json::Object({{"message", "Stasera partita?"}}), true},
      {"broken text", "ChatTextMessage", Json("not an object"), true},
      {"the server's line", "ClubSystemMessage", Special("CLUB_PROMOTION", anna->Id()), false},
      {"someone else's challenge", "MATCH_REQUEST", Special("MATCH_REQUEST", bruno->Id(), date),
       false},
      {"an unknown challenge", "MATCH_REQUEST", Special("MATCH_REQUEST", anna->Id(), "1"), false},
      {"her challenge", "MATCH_REQUEST", Special("MATCH_REQUEST", anna->Id(), date), true},
      {"her challenge again", "MATCH_REQUEST", Special("MATCH_REQUEST", anna->Id(), date), false},
      {"her donation", "ClubSystemMessage", Special("CLUB_DONATION", anna->Id()), true},
      {"a donation she did not make", "ClubSystemMessage", Special("CLUB_DONATION", anna->Id()),
       false},
      {"an ingredient request", "FOOD_TRUCK_INGREDIENT_REQUEST",
       Special("FOOD_TRUCK_INGREDIENT_REQUEST", anna->Id()), false},
  };
  for (const auto& one : cases) {
    EXPECT_EQ(Post(anna, clubId, one.type, one.content)["success"], one.admitted) << one.what;
  }
  // Anna is not in Bruno's club, so even plain text is refused there.
  EXPECT_EQ(Post(anna, otherId, "ChatTextMessage", Json::Object({{"message", "Ciao"}}))["success"],
            false);
}

TEST_P(ClubChat, APostNamesItsSenderAsPlayersSeeHerWhateverItSaid) {
  const auto anna = SignIn("anna");
  const auto clubId = ClubOf(anna, "I Lupi");
  server.Run(anna->Id(), [&](server::Call& call) {
    call.Db().Execute("UPDATE accounts SET display_name = 'Anna' WHERE id = ?", call.UserId());
    // Admits any donation, which leaves the name as the one thing under test.
    call.Use<ClubChatPosts>().takeDonation = [](server::Call&, const std::string&,
                                                const std::string&) { return true; };
  });
  // The donor's own line names her as the club sees her, not as her post said.
  const Json donation =
      Post(anna, clubId, "ClubSystemMessage", Special("CLUB_DONATION", anna->Id()));
  ASSERT_EQ(donation["success"], true) << donation.ToString();
  EXPECT_EQ(donation["message"]["username"], "Anna");
  // Two layers of text: the message holds an envelope, whose content field holds the post, where x
  // has become Anna.
  const auto body = Json::Parse(donation["message"]["content"].AsString());
  EXPECT_EQ(Json::Parse(body["content"].AsString())["toUsername"], "Anna") << body.ToString();
}

}  // namespace
}  // namespace tresk::server

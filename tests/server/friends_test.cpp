/*
 * Checks how friendships between signed-in players are asked for, accepted, limited, blocked and
 * ended, and what search and direct chat show as a result. Changes go through one request shape
 * that names the other player, and reads come back mostly as lists of user ids to compare. The
 * same AddFriends is a request when it comes first and an acceptance when it answers one, so who
 * calls and in which order decides the outcome.
 */
#include "platform/base/format.h"
#include "server/accounts/accounts.h"
#include "server/core/call.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class Friends : public ServerTest {
 protected:
  // The first user acts and the second is the one acted upon. AddFriends, DeleteFriends and
  // BlockFriends share this body, a list of ids with a single entry.
  Json Ask(const Ref<TestUser>& user, const std::string& operation, const Ref<TestUser>& other) {
    return Await(user->client->Request(user->session, operation,
                                       Json::Object({{"ids", Json::Array({other->Id()})}})));
  }
  // Sends the same request as Ask but returns its status, for the cases where the server refuses.
  int StatusOfAsk(const Ref<TestUser>& user, const std::string& operation,
                  const Ref<TestUser>& other) {
    return StatusOf(user->client->Request(user->session, operation,
                                          Json::Object({{"ids", Json::Array({other->Id()})}})));
  }
  // Keeps the order of the records, so comparing the result with a list checks order and number as
  // well as the ids. Search results name the field id instead of userId, which is why Found has a
  // loop of its own.
  List<std::string> IdsIn(const Json& records) {
    List<std::string> ids;
    for (const auto& record : records.Items()) ids.Add(record["userId"].AsString());
    return ids;
  }
  List<std::string> FriendsOf(const Ref<TestUser>& user) {
    return IdsIn(Rpc(user, "Friends_GetAllFriends", "{}")["friends"]);
  }
  List<std::string> Found(const Ref<TestUser>& user, const std::string& term) {
    const Json answer = Rpc(user, "TreskUser_FindPlayers",
                            Json::Object({{"searchTerm", term}, {"limit", 10}}).ToString());
    List<std::string> ids;
    for (const auto& player : answer["players"].Items()) ids.Add(player["id"].AsString());
    return ids;
  }
  void Rename(const Ref<TestUser>& user, const std::string& name) {
    Await(user->client->Request(user->session, "UpdateAccount",
                                Json::Object({{"displayName", name}})));
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Friends);

TEST_P(Friends, ARequestNotifiesTheOtherAndAddingBackMakesBothFriends) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  Rename(bruno, "Brunello");
  Ask(anna, "AddFriends", bruno);
  // Code -2 announces a request and -3 further down its acceptance. Both reach the client apart
  // from the answer to the add, so they have to be waited for.
  ASSERT_TRUE(StepUntil(
      [&] { return bruno->notifications.Any([](const auto& n) { return n.Code == -2; }); }));
  EXPECT_EQ(bruno->notifications.Last().SenderId, anna->Id());
  // One tie seen from both ends: the asker finds it under invited, the one asked under pending,
  // and neither counts as a friend yet.
  EXPECT_EQ(IdsIn(Rpc(anna, "Friends_GetAllFriends", "{}")["invited"]),
            List<std::string>{bruno->Id()});
  EXPECT_EQ(IdsIn(Rpc(bruno, "Friends_GetPendingFriendRequests", "{}")["pending"]),
            List<std::string>{anna->Id()});
  EXPECT_TRUE(FriendsOf(anna).IsEmpty());

  Ask(bruno, "AddFriends", anna);
  ASSERT_TRUE(StepUntil(
      [&] { return anna->notifications.Any([](const auto& n) { return n.Code == -3; }); }));
  EXPECT_EQ(FriendsOf(anna), List<std::string>{bruno->Id()});
  EXPECT_EQ(FriendsOf(bruno), List<std::string>{anna->Id()});
  EXPECT_TRUE(Rpc(bruno, "Friends_GetPendingFriendRequests", "{}")["pending"].Items().IsEmpty());
  // In the format string the doubled braces stand for literal ones and {0} is replaced by the id,
  // so an id of abc gives {"userId":"abc"}.
  const Json record =
      Rpc(anna, "Friends_GetFriendById", Format(R"({{"userId":"{0}"}})", bruno->Id()));
  // userData is a string that itself holds JSON, so it is parsed a second time. The key
  // user.displayName is one flat name with a dot in it, not a path.
  EXPECT_EQ(Json::Parse(record["friend"]["userData"].AsString())["user.displayName"], "Brunello");
  EXPECT_TRUE(Rpc(anna, "Friends_GetFriendById", R"({"userId":"nobody"})")["friend"].IsNull());

  // A decline, a withdrawal and an unfriending are one operation, from either side.
  Ask(bruno, "DeleteFriends", anna);
  EXPECT_TRUE(FriendsOf(anna).IsEmpty());
}

TEST_P(Friends, TheLimitsHoldInTheCheckAndInTheAdd) {
  server.WriteConfig(
      "friend_limits.json",
      R"({"type":"friendLimits","serverOnly":true,"content":{"maxFriends":1,"maxInvites":1}})");
  // The server already ran when the file was written, so it is restarted to run with the new
  // limits. The players sign in afterwards, on the restarted server.
  server.Stop();
  server.Start();
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  // The two flags choose which limits are looked at. The check reports 101 for too many
  // invitations and 100 for too many friends, while the add itself answers 409 for either.
  const auto check = [&](const Ref<TestUser>& user, const Ref<TestUser>& other, bool friends,
                         bool invited) {
    return Rpc(user, "Friends_CanAddFriends",
               Json::Object({{"userIds", Json::Array({other->Id()})},
                             {"checkFriends", friends},
                             {"checkInvited", invited}})
                   .ToString());
  };
  Ask(anna, "AddFriends", bruno);
  EXPECT_EQ(check(anna, carla, true, true)["errorCode"], 101);
  EXPECT_EQ(StatusOfAsk(anna, "AddFriends", carla), 409);
  Ask(bruno, "AddFriends", anna);  // accepts: both at one friend now
  // Being asked does not count against Bruno's limits, so Carla's request is stored although he
  // already has his one friend.
  Ask(carla, "AddFriends", bruno);
  EXPECT_EQ(check(bruno, carla, true, false)["errorCode"], 100);
  EXPECT_EQ(check(bruno, carla, true, false)["result"], false);
  EXPECT_EQ(StatusOfAsk(bruno, "AddFriends", carla), 409);
  // The refused acceptance leaves Carla's request pending instead of dropping it.
  EXPECT_EQ(IdsIn(Rpc(bruno, "Friends_GetPendingFriendRequests", "{}")["pending"]),
            List<std::string>{carla->Id()});
}

TEST_P(Friends, AGuestIsFoundByTheNameTheGameShowsInEitherLanguageAndNobodyElseIs) {
  const auto anna = SignIn("anna");
  List<Ref<TestUser>> guests;
  // Four guests at once, so that each search has to pick one out of several similar names.
  for (int i = 0; i < 4; ++i) guests.Add(SignIn(Format("guest-{0}", i)));
  for (const auto& guest : guests) {
    std::string name;
    // The stored name is read inside the server because it differs from the one shown to players,
    // which is what the search has to match.
    server.Run(guest->Id(),
               [&](server::Call& call) { name = GetAccount(call, guest->Id()).displayName; });
    ASSERT_TRUE(name.starts_with("$GUEST$ ")) << name;
    // The prefix $GUEST$ with its space is 8 characters long, so a stored "$GUEST$ 1234" leaves
    // "1234".
    const std::string number = name.substr(8);
    for (const std::string& shown :
         {"Player " + number, "Giocatore " + number, "player " + number, number}) {
      EXPECT_EQ(Found(anna, shown), List<std::string>{guest->Id()}) << shown;
    }
  }
}

TEST_P(Friends, ABlockEndsEverythingAndHidesTheBlockerFromSearchAndChat) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  Rename(anna, "Annalisa");
  Rename(bruno, "Brunello");
  EXPECT_EQ(Found(bruno, "ANNA"), List<std::string>{anna->Id()});
  EXPECT_TRUE(Found(bruno, "an").IsEmpty());   // below the shortest search
  EXPECT_TRUE(Found(anna, "anna").IsEmpty());  // never the caller
  // The two become friends first, so that the block has a friendship to end on both sides.
  Ask(anna, "AddFriends", bruno);
  Ask(bruno, "AddFriends", anna);
  Ask(anna, "BlockFriends", bruno);
  EXPECT_TRUE(FriendsOf(anna).IsEmpty());
  EXPECT_TRUE(FriendsOf(bruno).IsEmpty());
  EXPECT_EQ(Rpc(anna, "TreskUser_GetBlockedUserIds", "{}")["userIds"], Json::Array({bruno->Id()}));
  EXPECT_TRUE(Found(bruno, "anna").IsEmpty());
  // The hiding works one way: the blocked player no longer finds the blocker, but the blocker
  // still finds him.
  EXPECT_EQ(Found(anna, "brun"), List<std::string>{bruno->Id()});
  // Neither can ask the other while the block lasts, and a delete by the blocked one keeps it.
  Ask(bruno, "AddFriends", anna);
  Ask(bruno, "DeleteFriends", anna);
  EXPECT_TRUE(Rpc(anna, "Friends_GetPendingFriendRequests", "{}")["pending"].Items().IsEmpty());
  EXPECT_EQ(Rpc(anna, "TreskUser_GetBlockedUserIds", "{}")["userIds"].Count(), 1);
  const Json send = Rpc(bruno, "Chat_SendMessage",
                        Json::Object({{"channelId", anna->Id()},
                                      {"channelType", 2},
                                      {"messageType", "ChatTextMessage"},
                                      {"messageContent", R"({"message":"ciao"})"}})
                            .ToString());
  // A message to a player who has blocked the sender is answered normally, with success false in
  // the body.
  EXPECT_EQ(send["success"], false);
  // Unblocking is deleting the tie.
  Ask(anna, "DeleteFriends", bruno);
  // The same delete had no effect when Bruno sent it. Only the one who set the block can lift it,
  // and then the search finds her again.
  EXPECT_EQ(Found(bruno, "anna"), List<std::string>{anna->Id()});
}

TEST_P(Friends, TheSummaryGivesTheBareTextAndKeepsTheMarks) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  Ask(anna, "AddFriends", bruno);
  Ask(bruno, "AddFriends", anna);
  const Json sent = Rpc(anna, "Chat_SendMessage",
                        Json::Object({{"channelId", bruno->Id()},
                                      {"channelType", 2},
                                      {"messageType", "ChatTextMessage"},
                                      {"messageContent", R"({"message":"ciao"})"}})
                            .ToString());
  ASSERT_EQ(sent["success"], true) << sent.ToString();
  const auto messageId = sent["messageDetails"]["messageId"].AsString();
  // A direct chat is named by the other player's id, so Anna sent to Bruno's id and Bruno marks
  // the same chat under hers.
  Rpc(bruno, "Friends_UpdateChatStatus",
      Json::Object({{"ChatId", anna->Id()}, {"MessageId", messageId}, {"Read", true}}).ToString());
  const Json summary = Rpc(bruno, "Friends_GetAllFriendsLastMessage", "{}");
  ASSERT_EQ(summary["friends"].Count(), 1) << summary.ToString();
  const Json& entry = summary["friends"][0];
  EXPECT_EQ(entry["userId"], anna->Id());
  // The message was sent as a JSON object with a message field, and the summary gives just the
  // text inside it.
  EXPECT_EQ(entry["messageList"]["messages"][0]["content"], "ciao");
  EXPECT_EQ(entry["lastMessageRead"], messageId);
  EXPECT_EQ(entry["lastMessageDeleted"], "");
}

TEST_P(Friends, AStrangersMarksMalformedIdsAndBotsChangeNothing) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  const auto marks = Json::Object({{"ChatId", bruno->Id()}, {"MessageId", "m1"}, {"Read", true}});
  EXPECT_EQ(
      StatusOf(anna->client->RpcAsync(anna->session, "Friends_UpdateChatStatus", marks.ToString())),
      403)
      << "no marks on a conversation with a stranger";
  // Takes a raw id, unlike StatusOfAsk, so that ids no signed-in player could have can be sent.
  const auto add = [&](const std::string& id) {
    return StatusOf(anna->client->Request(anna->session, "AddFriends",
                                          Json::Object({{"ids", Json::Array({id})}})));
  };
  EXPECT_EQ(add(""), 400);
  EXPECT_EQ(add(std::string(1000, 'x')), 400);
  // A bot's id is accepted with 200 but leaves no tie, so a client cannot take the status alone as
  // proof that a request exists.
  EXPECT_EQ(add("server-bot-1"), 200);
  EXPECT_TRUE(FriendsOf(anna).IsEmpty()) << "a bot is never stored";
  EXPECT_TRUE(Rpc(bruno, "Friends_GetPendingFriendRequests", "{}")["pending"].Items().IsEmpty());
}

}  // namespace
}  // namespace tresk::server

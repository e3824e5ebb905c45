/*
 * Drives chat, emoji decks, broadcasts and notification statuses through the requests a game
 * sends, and checks the answers as well as what users' sockets receive. A test signs users in,
 * prepares or reads state inside server.Run, then sends RPCs and steps the server until pushed
 * messages arrive. Some tests restart the server or move the shared Clock, because what they check
 * must outlast a restart or end on time.
 */
#include "platform/base/clock.h"
#include "platform/base/format.h"
#include "server/core/call.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"
#include "support/server/server_test.h"

namespace tresk::server {
namespace {

class Chat : public ServerTest {
 protected:
  // History requests take the returned channel's Id, while Send takes the target itself: a room's
  // name or a player's id.
  net::Channel Join(const Ref<TestUser>& user, const std::string& target, net::ChannelType type) {
    return Await(user->socket->JoinChatAsync(target, type, true, false));
  }
  // Every message claims a false sender id and name, so a test that sees the right sender also
  // proves that these fields are ignored. Type 1 is a room, 2 a direct channel and 3 a club. The
  // content travels as text, even when it is JSON.
  Json Send(const Ref<TestUser>& user, const std::string& key, int type,
            const std::string& messageType = "ChatTextMessage",
            const std::string& content = R"({"message":"ciao"})") {
    return Rpc(user, "Chat_SendMessage",
               Json::Object({{"channelId", key},
                             {"channelType", type},
                             {"messageType", messageType},
                             {"messageContent", content},
                             {"senderId", "someone else"},
                             {"senderName", "Impostor"}})
                   .ToString());
  }
  /// Direct channels are only between friends.
  void Befriend(const Ref<TestUser>& one, const Ref<TestUser>& other) {
    // Runs once from each side, so that the friendship is mutual and not a request left waiting.
    for (const auto& [from, to] : {std::pair{one, other}, std::pair{other, one}}) {
      Await(from->client->Request(from->session, "AddFriends",
                                  Json::Object({{"ids", Json::Array({to->Id()})}})));
    }
  }
  // Reads back from the newest message. An empty cursor starts there, and each later page passes
  // the nextCursor of the one before.
  Json Page(const Ref<TestUser>& user, const std::string& channelId, int limit,
            const std::string& cursor = {}) {
    return Await(user->client->Request(
        user->session, "ListChannelMessages",
        Json::Object(
            {{"channelId", channelId}, {"limit", limit}, {"forward", false}, {"cursor", cursor}})));
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Chat);

TEST_P(Chat, AMessageReachesEveryMemberAndTheSenderUnderTheNameThatPlayersSee) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  // The account's user name is an id; players know her by her display name.
  server.Run(anna->Id(), [](server::Call& call) {
    call.Db().Execute("UPDATE accounts SET display_name = 'Anna' WHERE id = ?", call.UserId());
  });
  List<net::ApiChannelMessage> heard[3];
  const Ref<TestUser> users[] = {anna, bruno, carla};
  for (int index = 0; index < 3; ++index) {
    // The handler copies index, since the loop variable is gone by the time a message arrives;
    // heard is shared by reference.
    users[index]->socket->ReceivedChannelMessage.Subscribe(
        kNoOwner, [&, index](const net::ApiChannelMessage& message) { heard[index].Add(message); });
  }
  const auto channel = Join(anna, "table-7", net::ChannelType::Room);
  Join(bruno, "table-7", net::ChannelType::Room);
  EXPECT_EQ(channel.RoomName, "table-7");

  const Json answer = Send(anna, "table-7", 1);
  ASSERT_EQ(answer["success"], true) << answer.ToString();
  // Sent to the room's name, the message is reported under the channel's Id.
  EXPECT_EQ(answer["messageDetails"]["channelId"], channel.Id);
  EXPECT_EQ(answer["messageDetails"]["username"], "Anna");
  ASSERT_TRUE(StepUntil([&] { return heard[0].Count() == 1 && heard[1].Count() == 1; }));
  const auto& message = heard[1][0];
  EXPECT_EQ(message.SenderId, anna->Id());
  EXPECT_EQ(message.Username, "Anna");
  // The content is an envelope with the type and, still as text, what the sender wrote. Both sides
  // are parsed so that spacing does not matter.
  EXPECT_EQ(Json::Parse(message.Content),
            Json::Parse(R"({"messageType":"ChatTextMessage","content":"{\"message\":\"ciao\"}"})"));
  // Carla never joined. Looking after both members have heard the message keeps her empty list
  // from being merely too early.
  EXPECT_TRUE(heard[2].IsEmpty());
}

TEST_P(Chat, RefusesWhatTheSenderMayNotWrite) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  const auto refused = [&](const std::string& key, int type, const std::string& messageType,
                           const std::string& content) {
    return Send(anna, key, type, messageType, content)["success"] == false;
  };
  EXPECT_TRUE(refused("room", 1, "ClubSystemMessage", "{}"));
  // The limit of 1024 characters is inclusive. The accepted text is not JSON, so the content does
  // not have to be.
  EXPECT_TRUE(refused("room", 1, "ChatTextMessage", std::string(1025, 'a')));
  EXPECT_FALSE(refused("room", 1, "ChatTextMessage", std::string(1024, 'a')));
  // From here on the target is wrong: a club she is not in, an unknown player, herself, and a type
  // that names no kind of channel.
  EXPECT_TRUE(refused("club", 3, "ChatTextMessage", "{}"));
  EXPECT_TRUE(refused("no such player", 2, "ChatTextMessage", "{}"));
  EXPECT_TRUE(refused(anna->Id(), 2, "ChatTextMessage", "{}"));
  EXPECT_TRUE(refused("room", 9, "ChatTextMessage", "{}"));
  // The same request before and after the friendship, so that nothing else explains the change.
  EXPECT_TRUE(refused(bruno->Id(), 2, "ChatTextMessage", "{}"));
  Befriend(anna, bruno);
  EXPECT_FALSE(refused(bruno->Id(), 2, "ChatTextMessage", "{}"));
}

TEST_P(Chat, ADirectChannelIsTheSameForBothAndItsHistoryPagesToTheEnd) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno"), carla = SignIn("carla");
  Befriend(anna, bruno);
  // Each names the other as the target, yet both must reach one channel, so its id cannot depend
  // on which of them asks.
  const auto mine = Join(anna, bruno->Id(), net::ChannelType::DirectMessage);
  const auto theirs =
      Await(bruno->socket->JoinChatAsync(anna->Id(), net::ChannelType::DirectMessage));
  EXPECT_EQ(mine.Id, theirs.Id);
  for (int index = 1; index <= 5; ++index) {
    Send(index % 2 ? anna : bruno, index % 2 ? bruno->Id() : anna->Id(), 2, "ChatTextMessage",
         ToText(index));
  }
  std::string read, cursor;
  // Pages of two, newest first, give 54, 32 and 1. The last has no nextCursor, which ends the loop
  // in its third round; the bound of five stops a cursor that never runs out.
  for (int page = 0; page < 5; ++page) {
    const Json answer = Page(bruno, theirs.Id, 2, cursor);
    const Json messages = answer["messages"];
    for (const auto& message : messages.Items()) {
      read += Json::Parse(message["content"].AsString())["content"].AsString();
    }
    if (!answer.Contains("nextCursor")) break;
    cursor = answer["nextCursor"].AsString();
    ASSERT_FALSE(cursor.empty());
  }
  EXPECT_EQ(read, "54321");
  // Knowing the channel's id is not enough to read it, as Carla is neither of its two players.
  EXPECT_EQ(StatusOf(carla->client->Request(carla->session, "ListChannelMessages",
                                            Json::Object({{"channelId", mine.Id}}))),
            403);
}

TEST_P(Chat, AChatBanSilencesUntilItsEndAndAnUnknownKindBansNothing) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  const auto now = DateTime::UtcNow();
  // Doubled braces in the format stand for literal ones; {2} is yesterday and {3} tomorrow.
  // Bruno's entry is active and has no end, so its unknown type is the one reason for it to have
  // no effect.
  server.WriteConfig(
      "sanctions.json",
      Format(R"({{"type":"sanctions","serverOnly":true,"content":{{"sanctions":[
      {{"userId":"{0}","type":"CHAT","status":"ACTIVE_TEMP","start":"{2}","end":"{3}"}},
      {{"userId":"{1}","type":"FOO","status":"ACTIVE_PERMANENT","start":"{2}"}}]}}}})",
             anna->Id(), bruno->Id(), now.AddDays(-1).ToString("O"), now.AddDays(1).ToString("O")));
  // The file was written while the server ran, so a restart comes before the checks. The users
  // carry on with the sessions they had.
  server.Stop();
  server.Start();
  const auto openApp = [&](const Ref<TestUser>& user) { return Rpc(user, "OpenApp", "{}"); };
  const Json annaBan = openApp(anna)["userBan"];
  ASSERT_EQ(annaBan["banData"].Count(), 1) << annaBan.ToString();
  EXPECT_EQ(annaBan["banData"][0]["type"], "CHAT");
  // The duration covers the whole ban, from yesterday to tomorrow, and not the single day that is
  // left.
  EXPECT_EQ(annaBan["chatBanDuration"], 2 * 86400.0);
  EXPECT_EQ(openApp(bruno)["userBan"]["banData"].Count(), 0);
  EXPECT_EQ(Send(anna, "room", 1)["success"], false);
  EXPECT_EQ(Send(bruno, "room", 1)["success"], true);

  // Just past the one day left, and without a restart, so the ban's end has to be judged against
  // the clock.
  Clock::Jump(TimeSpan::FromDays(1.1));
  EXPECT_EQ(openApp(anna)["userBan"]["banData"].Count(), 0);
  EXPECT_EQ(Send(anna, "room", 1)["success"], true);
}

class Emojis : public ServerTest {};
TRESK_OVER_BOTH_TRANSPORTS(Emojis);

TEST_P(Emojis, TheDeckTakesOnlyOwnedEmojisInItsEightSlots) {
  const auto anna = SignIn("anna");
  // Gives the deck as it stands after the request, so a refused change shows as the old deck.
  const auto deck = [&](const std::string& request) {
    return Rpc(anna, "Emoji_SetDeck", request)["deck"].ToString();
  };
  const std::string first = "[301,302,303,304,305,306,307,308]";
  EXPECT_EQ(Rpc(anna, "Emoji_GetDeck")["deck"].ToString(), first);
  EXPECT_EQ(deck(R"({"slotId":0,"emojiId":401})"), first) << "a Carte emoji she lacks";
  // Slots run from 0 to 7; 8 and -1 lie just outside.
  EXPECT_EQ(deck(R"({"slotId":8,"emojiId":309})"), first);
  EXPECT_EQ(deck(R"({"slotId":-1,"emojiId":309})"), first);
  // Emoji 0 empties the slot.
  EXPECT_EQ(deck(R"({"slotId":7,"emojiId":0})"), "[301,302,303,304,305,306,307,0]");
  server.Run(anna->Id(), [](Call& call) {
    // Ownership comes in two forms: emoji.Carte is a set that brings 401 with it, while
    // emoji.emoji_601 grants the single emoji 601.
    Player(call).Add("emoji.Carte", 1);
    Player(call).Add("emoji.emoji_601", 1);
  });
  EXPECT_EQ(deck(R"({"slotId":0,"emojiId":401})"), "[401,302,303,304,305,306,307,0]");
  EXPECT_EQ(deck(R"({"slotId":1,"emojiId":601})"), "[401,601,303,304,305,306,307,0]");
  EXPECT_EQ(Rpc(anna, "OpenApp", "{}")["emojiDeck"].ToString(), "[401,601,303,304,305,306,307,0]");
  // The store goes on listing Carte now that she owns it.
  EXPECT_EQ(Rpc(anna, "Emoji_GetStore")["store"].ToString(), R"(["emoji.Carte","emoji.Festa"])");
}

class Broadcasts : public ServerTest {
 protected:
  Json Claim(const Ref<TestUser>& user, const std::string& id) {
    return Rpc(user, "RedeemReward",
               Format(R"({{"reward":"BroadcastReward","data":{{"notificationId":"{0}"}}}})", id));
  }
  // Tests compare two readings of this balance, so they do not depend on what a new player starts
  // with.
  int64_t Coins(const Ref<TestUser>& user) {
    int64_t coins = 0;
    server.Run(user->Id(), [&](Call& call) { coins = Player(call).Balance("coins"); });
    return coins;
  }
};
TRESK_OVER_BOTH_TRANSPORTS(Broadcasts);

TEST_P(Broadcasts, TheWelcomePaysOnceAndADeletedOneNeverReturns) {
  const auto anna = SignIn("anna");
  // Writes the ids in the order listed, with a star after a claimed one, so that one comparison
  // covers presence, order and claims.
  const auto listed = [&] {
    std::string ids;
    const Json answer = Rpc(anna, "Broadcast_GetNotifications");
    for (const auto& entry : answer["notificationsResult"].Items())
      ids += entry["notificationId"].AsString() + (entry["claimed"].AsBool() ? "*" : "") + " ";
    return ids;
  };
  EXPECT_EQ(listed(), "welcome sweep_week ");
  const int64_t before = Coins(anna);
  EXPECT_EQ(Claim(anna, "welcome")["Redeemed"], true);
  EXPECT_EQ(Coins(anna), before + 200);
  // Neither a second claim nor an unknown id pays, so the balance keeps the 200 of the first
  // claim.
  EXPECT_EQ(Claim(anna, "welcome")["Redeemed"], false);
  EXPECT_EQ(Claim(anna, "summer_2020")["Redeemed"], false);
  EXPECT_EQ(Coins(anna), before + 200);
  EXPECT_EQ(listed(), "welcome* sweep_week ");

  const auto remove = [&](const char* id) {
    return Rpc(anna, "Broadcast_DeleteNotification", Format(R"({{"notificationId":"{0}"}})", id));
  };
  EXPECT_EQ(remove("sweep_week")["completed"], false) << "its gift would go with it";
  EXPECT_EQ(listed(), "welcome* sweep_week ");
  // Once its gift is claimed the broadcast can be deleted, and after that it cannot be claimed
  // again.
  EXPECT_EQ(Claim(anna, "sweep_week")["Redeemed"], true);
  EXPECT_EQ(remove("sweep_week")["completed"], true);
  EXPECT_EQ(Claim(anna, "sweep_week")["Redeemed"], false);
  // After a restart the claim and the deletion can come only from what was stored.
  server.Stop();
  server.Start();
  EXPECT_EQ(listed(), "welcome* ");
  Clock::Jump(TimeSpan::FromDays(8));
  EXPECT_EQ(
      Rpc(anna, "Broadcast_ReadNotification", R"({"notificationId":"sweep_week"})")["completed"],
      false);
}

TEST_P(Broadcasts, OneWithoutRewardsShowsInItsWindowAndPaysNothing) {
  const auto listed = [&](const Ref<TestUser>& user) {
    List<std::string> ids;
    const Json answer = Rpc(user, "Broadcast_GetNotifications");
    for (const auto& entry : answer["notificationsResult"].Items()) {
      ids.Add(entry["notificationId"].AsString());
    }
    return ids;
  };
  EXPECT_FALSE(listed(SignIn("anna")).Contains("weekend_climb"));
  // Inside the window on 6 March 2025; the jump of 26 days below leads to 1 April, outside it.
  Clock::SetUtcTicks(DateTime(2025, 3, 6, 12, 0, 0, DateTimeKind::Utc).Ticks());
  const auto anna = SignIn("anna");
  EXPECT_TRUE(listed(anna).Contains("weekend_climb"));
  const int64_t before = Coins(anna);
  // With no rewards, the claim is answered by an empty list.
  EXPECT_EQ(Claim(anna, "weekend_climb")["Data"], Json::Array());
  EXPECT_EQ(Coins(anna), before);
  Clock::Jump(TimeSpan::FromDays(26));
  EXPECT_FALSE(listed(SignIn("anna")).Contains("weekend_climb"));
}

TEST_P(Broadcasts, AServerStoppedAroundTheClaimPaysExactlyOnce) {
  const auto anna = SignIn("anna");
  const int64_t before = Coins(anna);
  for (int attempt = 0; attempt < 4; ++attempt) {
    // The rounds let the server take 0, 1, 2 and 3 steps before it stops, so the stop falls at
    // different points of the claim. The answer is not awaited, since it may never come.
    const auto claim = anna->client->RpcAsync(
        anna->session, "RedeemReward",
        R"({"reward":"BroadcastReward","data":{"notificationId":"welcome"}})");
    for (int frame = 0; frame < attempt; ++frame) Step();
    server.Stop();
    server.Start();
  }
  // Pays if none of the interrupted claims did; otherwise it must add nothing. Either way the
  // total is one gift of 200.
  Claim(anna, "welcome");
  EXPECT_EQ(Coins(anna), before + 200);
}

TEST_P(Broadcasts, ANotificationKeepsItsStatusUntilItsExpiry) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  // Sends the user a notification and reads its id back from their newest row, which is why it has
  // to be persistent.
  const auto stored = [&](const Ref<TestUser>& user) {
    std::string id;
    server.Run(user->Id(), [&](Call& call) {
      Notify(call, call.UserId(), {.code = 150, .persistent = true});
      id = call.Db()
               .QueryValue("SELECT id FROM notifications WHERE user_id = ? ORDER BY position DESC",
                           call.UserId())
               .Text();
    });
    return id;
  };
  const std::string mine = stored(anna), brunos = stored(bruno);
  const auto expiry =
      DateTime::UtcNow().AddDays(7).ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'");
  const auto set = [&](const char* call, const std::string& id, const std::string& when) {
    return Rpc(anna, call, Format(R"({{"notificationId":"{0}","expiry":"{1}"}})", id, when));
  };
  // The two changes add up on one notification: the status expected below is both read and
  // claimed.
  for (const char* call : {"Notifications_ReadNotification", "Notifications_ClaimNotification"}) {
    EXPECT_EQ(set(call, mine, expiry)["completed"], true);
  }
  Step();
  EXPECT_EQ(anna->Notified(88888).Count(), 2) << "every change tells the inbox";
  EXPECT_EQ(set("Notifications_ReadNotification", mine, "soon")["completed"], false);
  // Another player's notification and an id that was never sent get the same error.
  for (const std::string& other : {brunos, std::string("club-2")}) {
    const Json refused = set("Notifications_DeleteNotification", other, expiry);
    EXPECT_EQ(refused["completed"], false) << other;
    EXPECT_EQ(refused["error"], "No such notification");
  }
  EXPECT_EQ(set("Notifications_ReadNotification", "welcome", expiry)["completed"], true)
      << "a broadcast is every player's";
  const std::string expected =
      Format(R"([{{"id":"{0}","read":true,"deleted":false,"claimed":true}},)"
             R"({{"id":"welcome","read":true,"deleted":false,"claimed":false}}])",
             mine);
  EXPECT_EQ(Rpc(anna, "Notifications_GetNotificationsStatus")["notificationsStatus"].ToString(),
            expected);
  // A status belongs to the player who set it: Anna's mark on welcome does not show for Bruno.
  EXPECT_EQ(Rpc(bruno, "Notifications_GetNotificationsStatus")["notificationsStatus"].ToString(),
            "[]");
  // One day past the expiry of seven days, so both entries are gone.
  Clock::Jump(TimeSpan::FromDays(8));
  EXPECT_EQ(Rpc(anna, "Notifications_GetNotificationsStatus")["notificationsStatus"].ToString(),
            "[]");
}

TEST_P(Broadcasts, ANotificationStatusIsOnlyForWhatThePlayerReceived) {
  const auto anna = SignIn("anna"), bruno = SignIn("bruno");
  const auto expiry =
      DateTime::UtcNow().AddDays(7).ToString("yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fff'Z'");
  // The expiry is valid in each request, which leaves the id as the reason for a refusal.
  const auto mark = [&](const auto& user, const char* call, const char* id) {
    return Rpc(user, call, Format(R"({{"notificationId":"{0}","expiry":"{1}"}})", id, expiry));
  };
  const auto statuses = [&](const auto& user) {
    return Rpc(user, "Notifications_GetNotificationsStatus")["notificationsStatus"].ToString();
  };
  // Only what the player received, or a broadcast, has a status: any other id is refused.
  const Json refused = mark(anna, "Notifications_ReadNotification", "never-sent");
  EXPECT_EQ(refused["completed"], false);
  EXPECT_EQ(refused["error"], "No such notification");
  EXPECT_EQ(mark(bruno, "Notifications_DeleteNotification", "never-sent")["completed"], false);
  // A refused request must leave no entry behind.
  EXPECT_EQ(statuses(anna), "[]");
  EXPECT_EQ(statuses(bruno), "[]");
  EXPECT_EQ(mark(anna, "Notifications_ClaimNotification", "")["completed"], false);
}

}  // namespace
}  // namespace tresk::server

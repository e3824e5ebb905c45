/*
 * Carries player chat over three kinds of channel: messages are stored in one database table and
 * pushed to the sockets that have joined. Requests name a channel by kind and key or by id, and
 * both ways lead to Resolve, which checks the caller's right and builds the Channel that the rest
 * works on. Joined sockets are held per channel id in ChatMembers, which joining, leaving and
 * disconnecting change and Write reads. Sending runs its refusals first, then Write inserts,
 * trims, reads back, delivers and tells the group hook. A row's position orders the history and
 * serves as the paging cursor.
 */
#include "server/chat/chat.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "server/accounts/accounts.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/friends/friends.h"
#include "server/moderation/moderation.h"

namespace tresk::server {
namespace {

// The numbers are also the first character of channel ids ("1.", "2.", "3."), which are stored
// with each message, and clients send them as the kind. Renumbering would cut stored history off
// from its channels.
enum class Kind { Room = 1, Direct = 2, Group = 3 };

constexpr int kMaxPage = 100;
constexpr size_t kMaxRoomName = 64;
// Like the other size limits here, counted in bytes of the string, so text outside ASCII reaches
// it with fewer characters.
constexpr size_t kMaxContent = 1024;
constexpr size_t kMaxMessageType = 64;
/// The history a channel keeps: many times the pages that the friend and club chats scroll back by.
constexpr int kKeptPerChannel = 1000;
/// Anyone may open a room by naming it, so the rooms together keep no more of one sender.
constexpr int kKeptPerRoomSender = 1000;
/// Only the server writes these into a club's channel.
constexpr std::string_view kSystemMessageType = "ClubSystemMessage";

/// A channel, named by what its members know it by.
struct Channel {
  // Gives all five keys for every kind; those that do not apply are empty strings.
  Json ToJson() const {
    return Json::Object({{"id", id},
                         {"roomName", roomName},
                         {"groupId", groupId},
                         {"userIdOne", userIdOne},
                         {"userIdTwo", userIdTwo}});
  }

  // The kind's number, a dot and the key: "1.lobby", "2.a.b" or "3.club7". It is the key of
  // ChatMembers and the channel_id of stored rows.
  std::string id;
  std::string roomName;
  std::string groupId;
  // The lesser of the two ids in string order, set only for a direct channel.
  std::string userIdOne;
  std::string userIdTwo;
};

/// The sockets that have joined each channel; a socket that closes leaves them all.
struct ChatMembers {
  // By channel id, with one entry for each session, so a player with two sockets stands in a list
  // twice. Leaving empties a list but keeps its key.
  OrderedMap<std::string, List<Connection>> byChannel;
};

/// The channel of that kind and key as the caller may use it. Throws the refusal.
Channel Resolve(Call& call, int kind, const std::string& key) {
  // The number comes from the request and may match no enumerator; it then passes the switch and
  // reaches the throw at the end.
  switch (static_cast<Kind>(kind)) {
    case Kind::Room: {
      if (key.empty() || key.size() > kMaxRoomName) throw BadRequest("The room name is not valid");
      // A room without an owner is open to anyone, but an owner that gave no isMember shuts its
      // rooms to everyone.
      const auto* owner = call.Use<ChatRooms>().Of(key);
      if (owner && (!owner->isMember || !owner->isMember(call, key, call.UserId()))) {
        throw Forbidden("Not in the room");
      }
      return {.id = "1." + key, .roomName = key};
    }
    case Kind::Direct: {
      if (key == call.UserId() || !AccountExists(call, key)) throw NotFound("No such player");
      // A block ends the friendship, so this keeps out blocked players too.
      if (!AreFriends(call, call.UserId(), key)) throw Forbidden("Not a friend");
      // Sorting makes the id the same whichever player asks: "a" writing to "b" and "b" writing to
      // "a" both get "2.a.b".
      const auto [one, two] = std::minmax(call.UserId(), key);
      return {.id = Format("2.{0}.{1}", one, two), .userIdOne = one, .userIdTwo = two};
    }
    case Kind::Group: {
      const auto& groups = call.Use<ChatGroups>();
      // While no feature has set isMember, every group channel is refused.
      if (key.empty() || !groups.isMember || !groups.isMember(call, key, call.UserId())) {
        throw Forbidden("Not a member of the club");
      }
      return {.id = "3." + key, .groupId = key};
    }
  }
  throw BadRequest("The channel type is not valid");
}

/// The channel that a member may read, from its id. Throws the refusal.
Channel FromId(Call& call, const std::string& channelId) {
  // Dropping the two characters of the prefix leaves the key, and going through Resolve again
  // means that knowing an id is not enough: membership is checked on each read.
  if (channelId.starts_with("1.")) return Resolve(call, 1, channelId.substr(2));
  if (channelId.starts_with("2.")) {
    const auto ids = channelId.substr(2);
    // Splits at the first dot, which relies on user ids holding none. Resolve then gets the other
    // player's id and rebuilds the channel in sorted order, so "2.b.a" also ends as "2.a.b".
    const auto dot = ids.find('.');
    if (dot == std::string::npos) throw NotFound("No such channel");
    const auto one = ids.substr(0, dot), two = ids.substr(dot + 1);
    if (one != call.UserId() && two != call.UserId()) throw Forbidden("Not in the channel");
    return Resolve(call, 2, one == call.UserId() ? two : one);
  }
  if (channelId.starts_with("3.")) return Resolve(call, 3, channelId.substr(2));
  throw NotFound("No such channel");
}

/// A group's member has seen what its channel holds, on joining it or on leaving it.
void TellSeen(Call& call, const std::string& channelId, const std::string& userId) {
  const auto& seen = call.Use<ChatGroups>().seen;
  if (channelId.starts_with("3.") && seen) seen(call, channelId.substr(2), userId);
}

// The "target" is a bare key, such as a room name or a player's id, not a channel id; the answer
// carries the id that later calls need.
Json JoinChat(Call& call, const Json& request) {
  const Channel channel = Resolve(call, request["type"].AsInt(), request["target"].AsString());
  auto& members = call.Use<ChatMembers>().byChannel;
  auto& joined = members[channel.id];
  const Connection& self = call.Socket();
  // Drops an earlier entry of the same session, so that joining twice does not deliver each
  // message twice.
  joined.RemoveAll([&](const Connection& member) { return member.sessionId == self.sessionId; });
  joined.Add(self);
  TellSeen(call, channel.id, self.userId);
  Json answer = channel.ToJson();
  answer.Set("self", self.Presence());
  // Built after the caller was added, so the list includes the caller.
  auto presences = Json::Array();
  for (const Connection& member : joined) presences.Add(member.Presence());
  answer.Set("presences", presences);
  return answer;
}

// Takes the channel id as it stands without Resolve, so a player who has lost access can still
// leave. An unknown channel is ignored.
void LeaveChat(Call& call, const Json& request) {
  const auto channelId = request["channelId"].AsString();
  auto* joined = call.Use<ChatMembers>().byChannel.Find(channelId);
  if (!joined) return;
  const auto& sessionId = call.Socket().sessionId;
  // Only a socket that was really in the channel marks it as seen.
  if (joined->RemoveAll([&](const Connection& member) { return member.sessionId == sessionId; })) {
    TellSeen(call, channelId, call.Socket().userId);
  }
}

// Visits every channel, as nothing records which ones a session joined. It changes the lists but
// not the map's keys, which keeps the loop valid.
void LeaveAllChats(Call& call) {
  const auto& sessionId = call.Socket().sessionId;
  for (auto& [channelId, joined] : call.Use<ChatMembers>().byChannel) {
    if (joined.RemoveAll([&](const Connection& member) { return member.sessionId == sessionId; })) {
      TellSeen(call, channelId, call.Socket().userId);
    }
  }
}

// Reads columns by index, so each query that feeds it must select position, id, code, sender_id,
// username, content and create_time in that order. Rows are not edited after they are written,
// hence the update time equal to the creation time.
Json MessageJson(const Channel& channel, const Row& row) {
  return Json::Object({{"channelId", channel.id},
                       {"messageId", row[1].Text()},
                       {"code", row[2].Int()},
                       {"senderId", row[3].Text()},
                       {"username", row[4].Text()},
                       {"content", row[5].Text()},
                       {"createTime", row[6].Text()},
                       {"updateTime", row[6].Text()},
                       {"persistent", true},
                       {"roomName", channel.roomName},
                       {"groupId", channel.groupId},
                       {"userIdOne", channel.userIdOne},
                       {"userIdTwo", channel.userIdTwo}});
}

Json PageOf(Call& call, const Channel& channel, const Json& request);

/// Newest first unless `forward`. An empty cursor is the newest page, or the oldest going forward;
/// a page with nothing beyond it has no next cursor, so that paging ends.
Json ListChannelMessages(Call& call, const Json& request) {
  return PageOf(call, FromId(call, request["channelId"].AsString()), request);
}

// Checks no membership itself; the caller must have settled that the channel may be read.
Json PageOf(Call& call, const Channel& channel, const Json& request) {
  const int limit = std::clamp(IntOf(request["limit"], "limit", 1), 1, kMaxPage);
  const bool forward = request["forward"].BoolOr(false);
  const auto cursorText = request["cursor"].StringOr("");
  // An absent cursor and an unreadable one are kept apart: the first starts at an end of the
  // history, the second is refused.
  const auto cursor = cursorText.empty() ? Optional<int64_t>() : TryParseInt64(cursorText);
  if (!cursorText.empty() && !cursor) throw BadRequest("Malformed cursor");

  // Asks for one row more than the page to learn whether anything lies beyond. With positions 1 to
  // 5 and a limit of 2, the first page reads 5, 4, 3, shows 5 and 4 and gives "4" as the next
  // cursor; the next reads 3, 2, 1 and shows 3 and 2. The strict comparisons keep the cursor's own
  // message from showing twice.
  const auto rows = forward ? call.Db().Query(
                                  "SELECT position, id, code, sender_id, username, content, "
                                  "create_time FROM chat_messages WHERE channel_id = ? "
                                  "AND position > ? ORDER BY position LIMIT ?",
                                  channel.id, cursor.ValueOr(0), limit + 1)
                            : call.Db().Query(
                                  "SELECT position, id, code, sender_id, username, content, "
                                  "create_time FROM chat_messages WHERE channel_id = ? "
                                  "AND position < ? ORDER BY position DESC LIMIT ?",
                                  channel.id, cursor.ValueOr(INT64_MAX), limit + 1);
  auto messages = Json::Array();
  for (int index = 0; index < std::min<int>(limit, rows.Count()); ++index) {
    messages.Add(MessageJson(channel, rows[index]));
  }
  Json answer = Json::Object({{"messages", messages}});
  // The last message shown, not the extra row, which would otherwise be skipped by the next page.
  if (rows.Count() > limit) answer.Set("nextCursor", ToText(rows[limit - 1][0].Int()));
  // The page's first message, for paging back the other way: from a page of 3 and 2, going forward
  // from "3" gives 4 and 5. A request without a cursor gets none.
  if (cursor && !rows.IsEmpty()) answer.Set("prevCursor", ToText(rows[0][0].Int()));
  if (!rows.IsEmpty()) {
    // Going forward the newest is the last row shown, and the min leaves out the extra row;
    // otherwise it is the first.
    const auto newest = forward ? rows[std::min<int>(limit, rows.Count()) - 1] : rows[0];
    answer.Set("cacheableCursor", ToText(newest[0].Int()));
  }
  return answer;
}

/// Drops what the channel, and the sender's messages in rooms, hold beyond what they keep.
void Trim(Call& call, const Channel& channel, const std::string& senderId) {
  // The offset skips the newest messages to keep, and the next older one marks where deletion
  // starts. Keeping 3 of positions 2, 5, 7 and 9 finds 2 and deletes only that. With too few rows
  // the subquery is NULL, the comparison is not true and nothing goes.
  call.Db().Execute(
      "DELETE FROM chat_messages WHERE channel_id = ? AND position <= (SELECT position FROM "
      "chat_messages WHERE channel_id = ? ORDER BY position DESC LIMIT 1 OFFSET ?)",
      channel.id, channel.id, kKeptPerChannel);
  if (channel.roomName.empty() || senderId.empty()) return;
  // Counts the sender's messages over all rooms together, so a post in one room can push out the
  // oldest in another. Direct and group messages are untouched.
  call.Db().Execute(
      "DELETE FROM chat_messages WHERE sender_id = ? AND channel_id LIKE '1.%' AND position <= "
      "(SELECT position FROM chat_messages WHERE sender_id = ? AND channel_id LIKE '1.%' "
      "ORDER BY position DESC LIMIT 1 OFFSET ?)",
      senderId, senderId, kKeptPerRoomSender);
}

/// Keeps a message in the channel's history and delivers it to every member who has joined.
Json Write(Call& call, const Channel& channel, const std::string& senderId,
           const std::string& username, std::string_view messageType, const std::string& content) {
  const auto id = call.NewId();
  // The type has no column of its own; it is wrapped with the text into one JSON record, which
  // clients receive as "content".
  const auto body = Json::Object({{"messageType", messageType}, {"content", content}}).ToString();
  call.Db().Execute(
      "INSERT INTO chat_messages(channel_id, id, code, sender_id, username, content, create_time) "
      "VALUES(?, ?, 0, ?, ?, ?, ?)",
      channel.id, id, senderId, username, body, call.Now().ToString("O"));
  // The position column is the table's rowid, so this is the new message's place. It must be read
  // before anything else inserts on the connection; the deletes in Trim do not alter it.
  const auto position = call.Db().QueryValue("SELECT last_insert_rowid()").Int();
  Trim(call, channel, senderId);

  // Read back so that the pushed message has the same form as one listed later. The row is there
  // because Trim removes the oldest, and this one is the newest.
  const auto stored = call.Db().QueryRow(
      "SELECT position, id, code, sender_id, username, content, create_time FROM chat_messages "
      "WHERE position = ?",
      position);
  const Json message = MessageJson(channel, *stored);
  const auto& groups = call.Use<ChatGroups>();
  List<std::string> present;
  if (const auto* joined = call.Use<ChatMembers>().byChannel.Find(channel.id)) {
    for (const Connection& member : *joined) {
      // A club's messages reach only who is a member now, whatever sockets joined before.
      if (!channel.groupId.empty() &&
          (!groups.isMember || !groups.isMember(call, channel.groupId, member.userId))) {
        continue;
      }
      call.PushToSession(member.sessionId, "ChannelMessage", message);
      // Each player once, however many sockets they have, since `posted` is told of players and
      // not of sessions.
      if (!present.Contains(member.userId)) present.Add(member.userId);
    }
  }
  if (!channel.groupId.empty() && groups.posted) {
    groups.posted(call, channel.groupId, senderId, present);
  }
  return message;
}

// A refusal is a normal answer with success false, its reason under "message", where a sent
// message would otherwise stand.
Json Refused(const std::string& reason) {
  return Json::Object({{"success", false}, {"message", Json::Object({{"error", reason}})}});
}

/// The sender is always the caller, under the name that players see, whatever the request says.
Json SendMessage(Call& call, const Json& request) {
  // Comes before the checks, so refused attempts pass through it too.
  call.Limit("chatLines");
  const auto messageType = request["messageType"].StringOr("");
  auto content = request["messageContent"].StringOr("");
  if (messageType.empty() || messageType.size() > kMaxMessageType) {
    return Refused("The message type is not valid");
  }
  if (content.size() > kMaxContent) return Refused("The message is too long");
  if (IsBanned(call, call.UserId(), BanKind::Chat)) return Refused("Banned from the chat");

  Channel channel;
  try {
    // Here the request's "channelId" is the bare key that Resolve takes, while the answer's is the
    // full id: kind 1 with "lobby" comes back as "1.lobby".
    channel = Resolve(call, IntOf(request["channelType"], "channelType", 0),
                      request["channelId"].StringOr(""));
  } catch (const HttpError& refusal) {
    return Refused(refusal.what());
  }
  const auto& groups = call.Use<ChatGroups>();
  // In a group with an `admit` hook that hook alone decides, the system type included, and it may
  // rewrite `content` before it is stored. Everywhere else, rooms and direct channels too, only
  // the system type is refused.
  const auto refusal =
      !channel.groupId.empty() && groups.admit
          ? groups.admit(call, channel.groupId, messageType, content)
          : std::string(messageType == kSystemMessageType ? "Only the server writes that message"
                                                          : "");
  if (!refusal.empty()) return Refused(refusal);

  const auto* room =
      channel.roomName.empty() ? nullptr : call.Use<ChatRooms>().Of(channel.roomName);
  const std::string keptType = room && !room->messageType.empty() ? room->messageType : messageType;
  // The name is stored with the message, so a later change of name leaves old messages as they
  // were.
  const auto username = SenderName(call, call.UserId());
  const Json message = Write(call, channel, call.UserId(), username, keptType, content);
  return Json::Object(
      {{"success", true},
       {"messageDetails", Json::Object({{"channelId", channel.id},
                                        {"messageId", message["messageId"]},
                                        {"code", 0},
                                        {"username", username},
                                        {"createTime", call.Now().ToUnixSeconds()}})},
       {"message", message}});
}

}  // namespace

// The first owner whose prefix fits wins, so of overlapping prefixes the longer must be added
// first. An empty prefix is passed over, as it would match every room. The pointer leads into
// `owners` and does not outlive a change to that vector.
const ChatRooms::Owner* ChatRooms::Of(std::string_view room) const {
  for (const auto& owner : owners) {
    if (!owner.prefix.empty() && room.starts_with(owner.prefix)) return &owner;
  }
  return nullptr;
}

// Falls back to the user name when no display name is set, and gives an empty string for an
// unknown account.
std::string SenderName(Call& call, std::string_view userId) {
  const auto account = call.Db().QueryRow(
      "SELECT display_name, username FROM accounts WHERE id = ?", std::string(userId));
  if (!account) return {};
  const auto shown = (*account)[0].Text();
  return shown.empty() ? (*account)[1].Text() : shown;
}

// Builds the channel itself rather than through Resolve, so friendship is not asked; the caller's
// own id is always one half of the key.
Json DirectMessages(Call& call, std::string_view otherId, int limit) {
  const std::string other(otherId);
  const auto [one, two] = std::minmax(call.UserId(), other);
  const Channel channel{.id = Format("2.{0}.{1}", one, two), .userIdOne = one, .userIdTwo = two};
  return PageOf(call, channel, Json::Object({{"limit", limit}, {"forward", false}}));
}

// The empty sender marks the server's own message: it counts as unseen for every player in
// GroupMessagesAfter. Going straight to Write, it passes by the checks of SendMessage, including
// `admit`.
void WriteGroupMessage(Call& call, const std::string& groupId, std::string_view messageType,
                       const Json& content) {
  Write(call, {.id = "3." + groupId, .groupId = groupId}, "", "", messageType, content.ToString());
}

// MAX over no rows is NULL, which becomes 0, a place before any message since positions start at
// 1.
int64_t GroupPosition(Call& call, const std::string& groupId) {
  return call.Db()
      .QueryValue("SELECT COALESCE(MAX(position), 0) FROM chat_messages WHERE channel_id = ?",
                  "3." + groupId)
      .Int();
}

UnseenMessages GroupMessagesAfter(Call& call, const std::string& groupId, int64_t position,
                                  const std::string& userId, int most) {
  UnseenMessages unseen;
  for (const auto& row :
       call.Db().Query("SELECT create_time FROM chat_messages WHERE channel_id = ? "
                       "AND position > ? AND sender_id != ? "
                       "ORDER BY position LIMIT ?",
                       "3." + groupId, position, userId, most)) {
    // Rows come oldest first, so only the first one sets `since`. After place 5, with 6 written by
    // the player and 7 and 8 by others, the count is 2 and `since` is the time of 7.
    if (unseen.count++ == 0)
      unseen.since = DateTime::Parse(row[0].Text(), DateStyle::RoundtripKind);
  }
  return unseen;
}

void LeaveGroup(Call& call, const std::string& groupId, const std::string& userId) {
  auto* joined = call.Use<ChatMembers>().byChannel.Find("3." + groupId);
  if (!joined) return;
  // Matches the player and not the session, so all of their sockets go at once; unlike LeaveChat
  // it does not report the channel as seen.
  joined->RemoveAll([&](const Connection& member) { return member.userId == userId; });
}

void InstallChat(ServerBuilder& server) {
  // AUTOINCREMENT keeps positions of trimmed messages from being given out again, so cursors and
  // remembered places stay in order. The first index serves paging and the trim by channel, the
  // second the trim by sender.
  server.Schema("chat",
                {R"(
    CREATE TABLE chat_messages(
      position INTEGER PRIMARY KEY AUTOINCREMENT,
      channel_id TEXT NOT NULL,
      id TEXT NOT NULL,
      code INTEGER NOT NULL,
      sender_id TEXT NOT NULL,
      username TEXT NOT NULL,
      content TEXT NOT NULL,
      create_time TEXT NOT NULL);
    CREATE INDEX chat_messages_by_channel ON chat_messages(channel_id, position))",
                 "CREATE INDEX chat_messages_by_sender ON chat_messages(sender_id, position)"});
  server.Message("JoinChat", JoinChat);
  server.Message("LeaveChat", LeaveChat);
  server.Api("ListChannelMessages", ListChannelMessages);
  server.Rpc("Chat_SendMessage", SendMessage);
  // Without this, closed sockets would stay in the lists and Write would go on pushing to them.
  server.OnDisconnect(LeaveAllChats);
}

}  // namespace tresk::server

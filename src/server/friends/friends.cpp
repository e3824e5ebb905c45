/*
 * Keeps the ties between players: friendships, requests, blocks and the read marks of their
 * conversations. A tie lives in the friends table as directed rows: a friendship is two Friend
 * rows, a request is Invited on the sender's side and Asked on the receiver's, and a block is a
 * single row held by the blocker. The calls that change ties filter their ids through Candidates
 * and then write through SetEdge, DropEdge and Untie, which keep the pairs matched. The listing
 * calls read one side of those rows and mostly dress each id with FlatUserData. InstallFriends
 * creates the tables and registers the calls.
 */
#include "server/friends/friends.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"
#include "server/accounts/accounts.h"
#include "server/chat/chat.h"
#include "server/core/request_numbers.h"
#include "server/core/server_builder.h"
#include "server/notifications/notifications.h"
#include "server/players/player.h"

namespace tresk::server {
namespace {

/// The side of one player towards another, one row each way; the names are the wire's.
enum class Edge { Friend = 0, Invited = 1, Asked = 2, Blocked = 3 };

constexpr int kRequestReceived = -2;
constexpr int kRequestAccepted = -3;
// This and the next are error codes, not limits; the limits themselves are in FriendLimits.
// CanAddFriends returns them to the client as errorCode.
constexpr int kTooManyFriends = 100;
constexpr int kTooManyInvites = 101;
constexpr int kMaxIdsAtOnce = 100;
constexpr int kMaxPage = 100;
constexpr size_t kMaxIdLength = 128;
constexpr int kSummaryMessages = 20;

/// What players may have at once; the server keeps these to itself.
struct FriendLimits {
  void Fields(Archive& field) {
    field("maxFriends", maxFriends);
    field("maxInvites", maxInvites);
  }
  // A limit of 0 would make LimitPassed turn down each new friend or request.
  void Validate() const {
    if (maxFriends < 1 || maxInvites < 1)
      throw ArgumentError("maxFriends and maxInvites must be above 0");
  }

  int maxFriends = 100;
  int maxInvites = 30;
};

/// The part of the client's "friends" configuration that the server pages and searches by.
struct FriendsPaging {
  void Fields(Archive& field) {
    field("friendsPageSize", friendsPageSize);
    field("minSearchLength", minSearchLength);
  }

  // A configured size below 1 falls back to 15. With a page of 0, GetFriends would hand out a
  // cursor equal to the one it was given and a client following it would never get further.
  int PageSize() const { return friendsPageSize >= 1 ? friendsPageSize : 15; }

  int friendsPageSize = 15;
  int minSearchLength = 3;
};

struct Ids {
  void Fields(Archive& field) { field("ids", ids); }

  List<std::string> ids;
};

bool IsBotId(std::string_view userId) { return StartsWithIgnoreCase(userId, "server-"); }

// Reads one direction only, and the order of the arguments matters: after A asks B, EdgeOf(A, B)
// is Invited and EdgeOf(B, A) is Asked. Empty means that "from" has no row towards "to".
Optional<Edge> EdgeOf(Call& call, std::string_view from, std::string_view to) {
  const auto state = call.Db().QueryValue(
      "SELECT state FROM friends WHERE user_id = ? AND other_id = ?", from, to);
  if (state.IsNull()) return {};
  return static_cast<Edge>(state.Int());
}

// Replaces whatever state the row had and renews its time, so a player who becomes a friend moves
// to the end of lists ordered by update_time. The other direction is untouched, so callers write
// both sides where the state needs a pair.
void SetEdge(Call& call, std::string_view from, std::string_view to, Edge edge) {
  call.Db().Execute(
      "INSERT INTO friends(user_id, other_id, state, update_time) VALUES(?, ?, ?, ?) "
      "ON CONFLICT(user_id, other_id) DO UPDATE SET state = excluded.state, "
      "update_time = excluded.update_time",
      from, to, static_cast<int>(edge), call.Now().ToString("O"));
}

void DropEdge(Call& call, std::string_view from, std::string_view to) {
  call.Db().Execute("DELETE FROM friends WHERE user_id = ? AND other_id = ?", from, to);
}

/// Removes whatever ties the two, except a block that the other holds.
void Untie(Call& call, std::string_view userId, std::string_view otherId) {
  // The caller's own row goes whatever its state, a block included, which is why DeleteFriends
  // also lifts the caller's block.
  DropEdge(call, userId, otherId);
  // If A blocks B and B then deletes A, B's row is dropped but A's block stays. Without this test
  // a blocked player could remove the block from the other side.
  if (EdgeOf(call, otherId, userId) != Edge::Blocked) DropEdge(call, otherId, userId);
}

int CountOf(Call& call, std::string_view userId, Edge edge) {
  return static_cast<int>(
      call.Db()
          .QueryValue("SELECT COUNT(*) FROM friends WHERE user_id = ? AND state = ?", userId,
                      static_cast<int>(edge))
          .Int());
}

List<std::string> OthersOf(Call& call, std::string_view userId, Edge edge) {
  List<std::string> ids;
  for (const auto& row : call.Db().Query("SELECT other_id FROM friends WHERE user_id = ? AND "
                                         "state = ? ORDER BY update_time, other_id",
                                         userId, static_cast<int>(edge))) {
    ids.Add(row[0].Text());
  }
  return ids;
}

/// The players among the ids whom the caller could be tied to: real, other, and not repeated.
List<std::string> Candidates(Call& call, const List<std::string>& ids) {
  // Counted before repeats are removed, so 101 copies of one id are refused too.
  if (ids.Count() > kMaxIdsAtOnce) throw BadRequest("Too many ids");
  List<std::string> kept;
  for (const std::string& id : ids) {
    // An empty or overlong id fails the whole request, while the ids skipped below are dropped
    // silently. For a caller X, the list X, A, A, server-7 comes down to A, provided A has an
    // account.
    if (id.empty() || id.size() > kMaxIdLength) throw BadRequest("A user id is not valid");
    if (id == call.UserId() || IsBotId(id) || kept.Contains(id)) continue;
    if (FindAccount(call, id)) kept.Add(id);
  }
  return kept;
}

/// The code of the limit that so many more friends or requests would pass, or 0.
int LimitPassed(Call& call, int newFriends, int newInvites) {
  const auto& limits = call.Config<FriendLimits>();
  // A zero count skips its check, so a player already above a lowered limit can still do whatever
  // adds nothing to it. With a limit of 30 and 29 requests open, one more makes 30 and passes; two
  // more make 31 and give the code.
  if (newFriends > 0 && CountOf(call, call.UserId(), Edge::Friend) + newFriends > limits.maxFriends)
    return kTooManyFriends;
  if (newInvites > 0 &&
      CountOf(call, call.UserId(), Edge::Invited) + newInvites > limits.maxInvites)
    return kTooManyInvites;
  return 0;
}

/// A request to a stranger, or the acceptance of one who asked. Nothing for a friend, a player
/// already asked, or one of the two blocking the other.
void AddFriends(Call& call, const Ids& request) {
  const std::string& me = call.UserId();
  call.Limit("friendRequests");
  List<std::string> asks, accepts;
  for (const std::string& id : Candidates(call, request.ids)) {
    // Passed over without an error, so the answer does not reveal a block.
    if (EitherBlocks(call, me, id)) continue;
    const auto mine = EdgeOf(call, me, id);
    // An incoming request turns an ask into an acceptance, so two players who ask each other end
    // up as friends. Ids whose row is already Friend or Invited match neither branch and are left
    // alone.
    if (mine == Edge::Asked) {
      accepts.Add(id);
    } else if (!mine) {
      asks.Add(id);
    }
  }
  // The limits are checked for the whole batch before the first write. If 5 ids would pass a
  // limit, none of the 5 is added, and nobody is notified.
  if (const int code = LimitPassed(call, accepts.Count(), asks.Count())) {
    throw Conflict(code == kTooManyFriends ? "Too many friends" : "Too many invites");
  }
  for (const std::string& id : accepts) {
    // Both rows are overwritten: the caller's Asked and the other player's Invited become Friend.
    // The accepted request thereby stops counting towards the sender's maxInvites.
    SetEdge(call, me, id, Edge::Friend);
    SetEdge(call, id, me, Edge::Friend);
    Notify(call, id,
           {.code = kRequestAccepted,
            .subject = "Friend request accepted",
            .senderId = me,
            .persistent = true});
  }
  for (const std::string& id : asks) {
    SetEdge(call, me, id, Edge::Invited);
    SetEdge(call, id, me, Edge::Asked);
    Notify(call, id,
           {.code = kRequestReceived,
            .subject = "Friend request",
            .senderId = me,
            .persistent = true});
  }
}

// Besides ending a friendship, this withdraws a request the caller sent and declines one received,
// since Untie does not look at the state of the caller's row.
void DeleteFriends(Call& call, const Ids& request) {
  for (const std::string& id : Candidates(call, request.ids)) Untie(call, call.UserId(), id);
}

void BlockFriends(Call& call, const Ids& request) {
  for (const std::string& id : Candidates(call, request.ids)) {
    // SetEdge changes only the caller's row, so the other player's row must be removed first, or
    // they would still have the caller as a friend or an open request. If the other player blocks
    // the caller as well, Untie leaves that row and both blocks stand side by side.
    Untie(call, call.UserId(), id);
    SetEdge(call, call.UserId(), id, Edge::Blocked);
  }
}

Json ApiUserOf(Call& call, const std::string& userId) {
  const auto account = GetAccount(call, userId);
  return Json::Object({{"id", account.id},
                       {"username", account.username},
                       {"displayName", account.displayName},
                       {"avatarUrl", account.avatarUrl},
                       {"online", !call.Online().OfUser(userId).IsEmpty()}});
}

/// The built-in list of the caller's ties, of one state or all, by offset.
Json ListFriends(Call& call, const Json& request) {
  const int limit = std::clamp(IntOf(request["limit"], "limit", 1), 1, kMaxPage);
  const auto cursorText = request["cursor"].StringOr("");
  // The cursor is the plain decimal offset of the next row. An empty one starts at 0.
  const auto offset = cursorText.empty() ? Optional<int64_t>(0) : TryParseInt64(cursorText);
  if (!offset || *offset < 0) throw BadRequest("Malformed cursor");
  const auto state = request["state"];
  // -1 stands for all states, and the query's "? < 0" test then switches the state filter off.
  // That is why the value is bound twice.
  const int wanted = state.IsNull() ? -1 : state.AsInt();
  // One row more than the limit is fetched to learn whether another page exists. With a limit of
  // 10 at offset 20, 11 rows are asked for; if all arrive, 10 are returned with the cursor "30",
  // otherwise there is no cursor.
  const auto rows = call.Db().Query(
      "SELECT other_id, state, update_time FROM friends WHERE user_id = ? AND (? < 0 OR state = ?) "
      "ORDER BY update_time, other_id LIMIT ? OFFSET ?",
      call.UserId(), wanted, wanted, limit + 1, *offset);
  auto friends = Json::Array();
  for (int index = 0; index < std::min<int>(limit, rows.Count()); ++index) {
    friends.Add(Json::Object({{"user", ApiUserOf(call, rows[index][0].Text())},
                              {"state", rows[index][1].Int()},
                              {"updateTime", rows[index][2].Text()}}));
  }
  Json answer = Json::Object({{"friends", friends}});
  if (rows.Count() > limit) answer.Set("cursor", ToText(*offset + limit));
  return answer;
}

Json FriendRecord(Call& call, const std::string& userId) {
  // userData is sent as a string of JSON text, not as a nested object.
  return Json::Object({{"userId", userId}, {"userData", FlatUserData(call, userId).ToString()}});
}

Json RecordsOf(Call& call, const List<std::string>& ids) {
  auto records = Json::Array();
  for (const std::string& id : ids) records.Add(FriendRecord(call, id));
  return records;
}

Json CanAddFriends(Call& call, const Json& request) {
  const auto ids = Candidates(call, FromJsonValue<List<std::string>>(request["userIds"]));
  // A dry run for a later AddFriends: it writes nothing and reports a passed limit as a code in
  // the answer, not as a failure. Ids that are friends already do not count, and a limit whose
  // check flag is not set gets 0 and is skipped. If both limits would be passed, the friends' code
  // is the one returned.
  const int newOnes = ids.Count(
      [&](const std::string& id) { return EdgeOf(call, call.UserId(), id) != Edge::Friend; });
  const bool checkFriends = request["checkFriends"].BoolOr(false);
  const bool checkInvited = request["checkInvited"].BoolOr(false);
  const int code = LimitPassed(call, checkFriends ? newOnes : 0, checkInvited ? newOnes : 0);
  return Json::Object({{"result", code == 0}, {"errorCode", code}, {"errorMessage", ""}});
}

Json GetFriends(Call& call, const Json& request) {
  const int pageSize = call.Config<FriendsPaging>().PageSize();
  const auto cursorText = request["cursor"].StringOr("");
  const auto offset = cursorText.empty() ? Optional<int64_t>(0) : TryParseInt64(cursorText);
  if (!offset || *offset < 0) throw BadRequest("Malformed cursor");
  const auto all = OthersOf(call, call.UserId(), Edge::Friend);
  // Clamping turns an offset past the end into an empty page: with 40 friends and offset 45, the
  // start becomes 40 and the length 0. With pages of 15, offsets 0, 15 and 30 give 15, 15 and 10
  // friends, and the last has an empty cursor.
  const auto page = all.GetRange(std::min<int>(*offset, all.Count()),
                                 std::clamp<int>(all.Count() - *offset, 0, pageSize));
  const bool more = *offset + pageSize < all.Count();
  return Json::Object({{"friends", RecordsOf(call, page)},
                       {"invited", RecordsOf(call, OthersOf(call, call.UserId(), Edge::Invited))},
                       {"friendsCursor", more ? ToText(*offset + pageSize) : std::string()}});
}

Json GetAllFriends(Call& call) {
  return Json::Object({{"friends", RecordsOf(call, OthersOf(call, call.UserId(), Edge::Friend))},
                       {"invited", RecordsOf(call, OthersOf(call, call.UserId(), Edge::Invited))},
                       {"friendsCursor", ""}});
}

Json GetFriendById(Call& call, const Json& request) {
  const auto userId = request["userId"].StringOr("");
  if (userId.size() > kMaxIdLength) throw BadRequest("The user id is not valid");
  // An empty id, a bot or an unknown player gives a null friend, while an overlong id is an error.
  // The player does not have to be tied to the caller.
  if (userId.empty() || IsBotId(userId) || !FindAccount(call, userId)) {
    return Json::Object({{"friend", nullptr}});
  }
  return Json::Object({{"friend", FriendRecord(call, userId)}});
}

Json GetPendingFriendRequests(Call& call) {
  return Json::Object({{"pending", RecordsOf(call, OthersOf(call, call.UserId(), Edge::Asked))}});
}

/// The bare text of a stored message, {"messageType", "content": {"message": text}} as JSON
/// text, as the summary of a conversation shows it.
std::string BareText(const std::string& stored) {
  const auto body = Json::TryParse(stored);
  if (!body || !body->IsObject()) return "";
  // The content is itself JSON stored as text inside the outer JSON, so it takes a second parse.
  // Anything that does not parse to an object gives an empty text, which keeps one odd message
  // from failing the whole summary.
  const auto content = Json::TryParse((*body)["content"].StringOr(""));
  if (!content || !content->IsObject()) return "";
  return (*content)["message"].StringOr("");
}

// Ids of messages in one player's view of a conversation. Both are empty until the first
// UpdateChatStatus for that friend.
struct ChatMarks {
  std::string lastRead;
  std::string lastDeleted;
};

ChatMarks MarksOf(Call& call, std::string_view friendId) {
  const auto row = call.Db().QueryRow(
      "SELECT last_read, last_deleted FROM friend_chat_status WHERE user_id = ? AND friend_id = ?",
      call.UserId(), friendId);
  if (!row) return {};
  return {.lastRead = (*row)[0].Text(), .lastDeleted = (*row)[1].Text()};
}

Json GetAllFriendsLastMessage(Call& call) {
  auto friends = Json::Array();
  for (const std::string& id : OthersOf(call, call.UserId(), Edge::Friend)) {
    Json page = DirectMessages(call, id, kSummaryMessages);
    for (Json& message : page.Edit("messages").EditItems()) {
      // Edits the page in place, which is then attached to the friend's record below, so the
      // client gets bare text where the stored envelope was.
      message.Set("content", BareText(message["content"].StringOr("")));
    }
    const auto marks = MarksOf(call, id);
    friends.Add(FriendRecord(call, id)
                    .Set("messageList", page)
                    .Set("lastMessageRead", marks.lastRead)
                    .Set("lastMessageDeleted", marks.lastDeleted));
  }
  return Json::Object({{"friends", friends},
                       {"invited", RecordsOf(call, OthersOf(call, call.UserId(), Edge::Invited))}});
}

/// The read and deleted marks of the caller's conversation with a friend; a mark only moves on.
Json UpdateChatStatus(Call& call, const Json& request) {
  const auto friendId = request["ChatId"].StringOr("");
  const auto messageId = request["MessageId"].StringOr("");
  if (friendId.empty() || friendId.size() > kMaxIdLength || messageId.size() > kMaxIdLength) {
    throw BadRequest("The conversation is not valid");
  }
  if (!AreFriends(call, call.UserId(), friendId)) throw Forbidden("Not a friend");
  // The current marks are loaded first because the statement below writes both columns. A call
  // that sets only Read would otherwise wipe the deleted mark.
  auto marks = MarksOf(call, friendId);
  if (request["Read"].BoolOr(false)) marks.lastRead = messageId;
  if (request["Deleted"].BoolOr(false)) marks.lastDeleted = messageId;
  call.Db().Execute(
      "INSERT INTO friend_chat_status(user_id, friend_id, last_read, last_deleted) "
      "VALUES(?, ?, ?, ?) ON CONFLICT(user_id, friend_id) DO UPDATE SET "
      "last_read = excluded.last_read, last_deleted = excluded.last_deleted",
      call.UserId(), friendId, marks.lastRead, marks.lastDeleted);
  return Json::Object({{"result", true}});
}

Json GetBlockedUserIds(Call& call) {
  return Json::Object({{"userIds", ToJsonValue(OthersOf(call, call.UserId(), Edge::Blocked))}});
}

}  // namespace

// One direction is enough: friendships are written as two rows, and Untie takes both away.
bool AreFriends(Call& call, std::string_view userId, std::string_view otherId) {
  return EdgeOf(call, userId, otherId) == Edge::Friend;
}

// A block is recorded only on the blocker's side, so both directions have to be looked up.
bool EitherBlocks(Call& call, std::string_view userId, std::string_view otherId) {
  return EdgeOf(call, userId, otherId) == Edge::Blocked ||
         EdgeOf(call, otherId, userId) == Edge::Blocked;
}

// The reverse of OthersOf with Blocked: it gives the players who block this one, not those whom
// this one blocks. The friends_by_other index serves this lookup.
List<std::string> BlockersOf(Call& call, std::string_view userId) {
  List<std::string> ids;
  for (const auto& row : call.Db().Query("SELECT user_id FROM friends WHERE other_id = ? AND "
                                         "state = ?",
                                         userId, static_cast<int>(Edge::Blocked))) {
    ids.Add(row[0].Text());
  }
  return ids;
}

// The keys are flat names with dots in them, not nested objects. Names and avatar come from the
// account, and the rest from the player's data, items and balances.
Json FlatUserData(Call& call, std::string_view userId) {
  const auto account = GetAccount(call, userId);
  const Player player(call, userId);
  return Json::Object({{"user.displayName", account.displayName},
                       {"user.avatarUrl", account.avatarUrl},
                       {"user.country", player.Data("country")},
                       {"user.league", player.DataInt("league")},
                       {"user.scudetti", player.DataInt("scudetti")},
                       {"user.treskAnimation", player.DataInt("treskAnimation")},
                       {"user.goldenPass", player.ItemCount("purchasedPaidPass") > 0},
                       {"user.ban.chat", player.Data("ban.chat") == "true"},
                       {"currency.level", player.Balance("level")},
                       {"currency.xp", player.Balance("xp")},
                       {"currency.coins", player.Balance("coins")},
                       {"currency.tokens", player.Balance("tokens")},
                       {"user.club.id", player.Data("club.id")},
                       {"user.club.name", player.Data("club.name")},
                       {"user.club.logo", player.Data("club.logo")},
                       {"user.club.role", player.Data("club.role")},
                       {"user.club.level", player.Data("club.level")}});
}

void InstallFriends(ServerBuilder& server) {
  // The primary key allows one row per direction and is what the ON CONFLICT clause in SetEdge
  // relies on; friend_chat_status does the same for UpdateChatStatus. Both ids refer to accounts
  // with a cascade, so deleting an account takes its rows out of other players' lists as well.
  server.Schema("friends", {R"(
    CREATE TABLE friends(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      other_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      state INTEGER NOT NULL,
      update_time TEXT NOT NULL,
      PRIMARY KEY(user_id, other_id));
    CREATE INDEX friends_by_other ON friends(other_id, state);
    CREATE TABLE friend_chat_status(
      user_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      friend_id TEXT NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
      last_read TEXT NOT NULL,
      last_deleted TEXT NOT NULL,
      PRIMARY KEY(user_id, friend_id)))"});
  server.Config<FriendLimits>("friendLimits");
  server.Config<FriendsPaging>("friends");
  server.Api("AddFriends", AddFriends);
  server.Api("DeleteFriends", DeleteFriends);
  server.Api("BlockFriends", BlockFriends);
  server.Api("ListFriends", ListFriends);
  server.Rpc("Friends_CanAddFriends", CanAddFriends);
  server.Rpc("Friends_GetFriends", GetFriends);
  server.Rpc("Friends_GetAllFriends", GetAllFriends);
  server.Rpc("Friends_GetFriendById", GetFriendById);
  server.Rpc("Friends_GetPendingFriendRequests", GetPendingFriendRequests);
  server.Rpc("Friends_GetAllFriendsLastMessage", GetAllFriendsLastMessage);
  server.Rpc("Friends_UpdateChatStatus", UpdateChatStatus);
  server.Rpc("TreskUser_GetBlockedUserIds", GetBlockedUserIds);
}

}  // namespace tresk::server

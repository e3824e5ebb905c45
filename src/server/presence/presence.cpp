/*
 * Keeps in memory which socket has which status and who follows whom, and pushes a
 * "StatusPresence" event to a user's followers on each update. The three message handlers and the
 * disconnect handler share one Presences object. FollowUsers answers with the presences as they
 * stand, and later changes arrive through SetStatus, which UpdateStatus and Leave both go through.
 */
#include "server/presence/presence.h"

#include <map>
#include <set>

#include "server/core/server_builder.h"

namespace tresk::server {
namespace {

constexpr size_t kMaxStatusLength = 64;
constexpr size_t kMaxIdLength = 128;
constexpr size_t kMaxFollowed = 2000;

struct Presences {
  std::map<std::string, std::string> statusOfSession;
  // Keyed by the following session, while sessionsFollowing is keyed by the followed user id. The
  // two mirror each other, so a change to one needs the same change in the other.
  std::map<std::string, std::set<std::string>> usersFollowedBy;
  std::map<std::string, std::set<std::string>> sessionsFollowing;
};

struct Users {
  void Fields(Archive& field) { field("userIds", userIds); }

  List<std::string> userIds;
};

struct Status {
  void Fields(Archive& field) { field("status", status); }

  std::string status;
};

/// The presence of each of the player's sockets that has a status.
Json PresencesOf(Call& call, const std::string& userId) {
  const auto& statuses = call.Use<Presences>().statusOfSession;
  Json presences = Json::Array();
  for (const Connection& socket : call.Online().OfUser(userId)) {
    const auto status = statuses.find(socket.sessionId);
    if (status != statuses.end()) presences.Add(socket.Presence().Set("status", status->second));
  }
  return presences;
}

/// The player's other devices are among the joins, so that one that leaves does not hide them.
void SetStatus(Call& call, const std::string& status) {
  auto& all = call.Use<Presences>();
  const Connection& socket = call.Socket();
  Json leaves = Json::Array();
  // Taking the old entry out first gives the leave its old status, and makes an empty status mean
  // "none". The joins are gathered after the new status is stored, so they already show it.
  if (const auto before = all.statusOfSession.extract(socket.sessionId)) {
    leaves.Add(socket.Presence().Set("status", before.mapped()));
  }
  if (!status.empty()) all.statusOfSession[socket.sessionId] = status;

  const auto followers = all.sessionsFollowing.find(socket.userId);
  if (followers == all.sessionsFollowing.end()) return;
  const Json event =
      Json::Object({{"joins", PresencesOf(call, socket.userId)}, {"leaves", leaves}});
  for (const std::string& session : followers->second) {
    call.PushToSession(session, "StatusPresence", event);
  }
}

void UpdateStatus(Call& call, const Status& update) {
  // Counts bytes, not characters: 22 three-byte characters make 66 and are refused.
  if (update.status.size() > kMaxStatusLength) throw BadRequest("The status is too long");
  SetStatus(call, update.status);
}

Json FollowUsers(Call& call, const Users& users) {
  auto& all = call.Use<Presences>();
  const std::string& session = call.Socket().sessionId;
  // Works on a copy, so a refused request follows nobody new. The limit counts distinct ids,
  // earlier ones included: 1,990 followed plus 11 new ones is refused.
  std::set<std::string> followed = all.usersFollowedBy[session];
  for (const std::string& userId : users.userIds) {
    if (userId.size() > kMaxIdLength) throw BadRequest("A user id is too long");
    followed.insert(userId);
  }
  if (followed.size() > kMaxFollowed) throw BadRequest("Too many users are followed");
  all.usersFollowedBy[session] = std::move(followed);

  Json presences = Json::Array();
  for (const std::string& userId : users.userIds) {
    all.sessionsFollowing[userId].insert(session);
    presences.EditItems().AddRange(PresencesOf(call, userId).Items());
  }
  return Json::Object({{"presences", presences}});
}

void UnfollowUsers(Call& call, const Users& users) {
  auto& all = call.Use<Presences>();
  const std::string& session = call.Socket().sessionId;
  for (const std::string& userId : users.userIds) {
    // An id that is not followed, or is repeated in the request, is skipped here.
    if (!all.usersFollowedBy[session].erase(userId)) continue;
    all.sessionsFollowing[userId].erase(session);
    if (all.sessionsFollowing[userId].empty()) all.sessionsFollowing.erase(userId);
  }
}

void Leave(Call& call) {
  auto& followed = call.Use<Presences>().usersFollowedBy;
  // Unfollowing comes before the status is cleared, so a session that followed its own user is not
  // sent its own leave.
  UnfollowUsers(call, {List<std::string>::From(followed[call.Socket().sessionId])});
  followed.erase(call.Socket().sessionId);
  SetStatus(call, {});
}

}  // namespace

void InstallPresence(ServerBuilder& server) {
  server.Message("UpdateStatus", UpdateStatus);
  server.Message("FollowUsers", FollowUsers);
  server.Message("UnfollowUsers", UnfollowUsers);
  server.OnDisconnect(Leave);
}

}  // namespace tresk::server

#pragma once

#include <string>

#include "backend/records/server_call.h"
#include "data/user/tresk_user.h"
#include "platform/base/archive.h"

// The friend rows and calls of the previous backend, which the older player rows still use.
namespace tresk::social::legacy {

enum class FriendType { Recent = 0, Social = 1 };

/// A friend as the older player rows show them; not the friend graph's record.
struct Friend {
  Friend() = default;
  explicit Friend(Ref<data::TreskUser> user) : user(std::move(user)) {}

  /// The same player, by the older cloud's id and else by the user id, of the same type.
  bool Equals(const Friend* other) const;
  std::string ToString() const;

  Ref<data::TreskUser> user;
  bool favourite = false;
  FriendType type = FriendType::Recent;
  bool isFromSocialNetwork = false;
};

/// A friend of the older list, as it was summed up there.
class CompactFriend {
 public:
  CompactFriend() = default;
  CompactFriend(std::string id, const char* name, bool online)
      : id(std::move(id)), name(name ? name : ""), online(online) {}
  void Fields(Archive& field);

  /// Read once from the blocked players, then kept.
  bool IsBlocked();
  void SetIsBlocked(bool blocked) { _blocked = blocked; }
  /// Named first, then not blocked, then online, then by name whatever its case.
  int CompareTo(CompactFriend& other);

  std::string id;
  std::string name;
  bool online = false;

 private:
  Optional<bool> _blocked;
};

struct Friends_List : backend::ServerCallData {};
struct Friends_ListResponse : backend::ServerCallResponse {
  void Fields(Archive& field) { field("friends", friends); }
  List<CompactFriend> friends;
};
struct Friends_Load : backend::ServerCallData {
  void Fields(Archive& field);
  List<std::string> friendIds;
};
struct Friends_LoadResponse : backend::ServerCallResponse {
  void Fields(Archive& field) { field("userData", userData); }
  List<Ref<data::TreskUser>> userData;
};
struct GetOnline2 : backend::ServerCallData {
  GetOnline2() = default;
  GetOnline2(List<std::string> ids, List<std::string> aws, List<std::string> fb,
             List<std::string> gp)
      : ids(std::move(ids)), aws(std::move(aws)), fb(std::move(fb)), gp(std::move(gp)) {}
  void Fields(Archive& field);
  List<std::string> ids, aws, fb, gp;
};
struct OnlineStatus {
  void Fields(Archive& field);
  std::string requestId;
  Ref<data::TreskUser> user;
};
struct GetOnline2Result : backend::ServerCallResponse {
  void Fields(Archive& field) { field("data", data); }
  List<OnlineStatus> data;
};
struct GetQFIDPlayers : backend::ServerCallData {
  void Fields(Archive& field);
  std::string deviceId;
};
struct GetQFIDPlayers_Response : backend::ServerCallResponse {
  void Fields(Archive& field) { field("players", players); }
  List<Ref<data::TreskUser>> players;
};
struct BlockUserResult : backend::ServerCallResponse {
  void Fields(Archive& field) { field("userDelta", userDelta); }
  Ref<data::TreskUser> userDelta;
};
struct BlockUser : backend::ServerCallData {
  void Fields(Archive& field);
  std::string targetUserId;
  BlockUserResult DeltaBase;
};
struct DeclineFriendRequest : backend::ServerCallData {
  void Fields(Archive& field);
  std::string friendRequestId;
};
struct DeclineFriendRequestResult : backend::ServerCallResponse {};

/// The friends list's settings as the game once shipped them; the live ones are the remote
/// "friends" configuration.
struct FriendListConfig {
  void Fields(Archive& field);
  int pageSize = 0;
  int minSearchLength = 0;
};
struct FriendsConfig {
  void Fields(Archive& field) { field("friendList", friendList); }
  FriendListConfig friendList;
};

}  // namespace tresk::social::legacy

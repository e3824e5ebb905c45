#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"
#include "platform/base/list.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// Whether the two players are friends: each has accepted the other.
bool AreFriends(Call& call, std::string_view userId, std::string_view otherId);
/// Whether either of the two has blocked the other.
bool EitherBlocks(Call& call, std::string_view userId, std::string_view otherId);
/// The ids of the players who have blocked this one.
List<std::string> BlockersOf(Call& call, std::string_view userId);
/// The flat public user data of a player, as a friend's record carries it.
Json FlatUserData(Call& call, std::string_view userId);

/// The friend graph: requests, friendships and blocks, the limits on them, the summary of each
/// friend's conversation and its read and deleted marks.
void InstallFriends(ServerBuilder& server);

}  // namespace tresk::server

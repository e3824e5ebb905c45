#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/optional.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// The newest page of the caller's direct channel with the other player, as "ListChannelMessages"
/// gives it: {messages (newest first), nextCursor, cacheableCursor}.
Json DirectMessages(Call& call, std::string_view otherId, int limit);

/// Who may use a club's channel, "3." and the club's id; the clubs feature says.
struct ChatGroups {
  std::function<bool(Call&, const std::string& groupId, const std::string& userId)> isMember;
  /// Why a member may not post a message of that type and content there, or "" when they may;
  /// an admitted content may be settled on the way (the names it gives the sender).
  /// Without it, members post anything but the server's own "ClubSystemMessage".
  std::function<std::string(Call&, const std::string& groupId, const std::string& messageType,
                            std::string& content)>
      admit;
  /// Told when a message is kept in a group's channel, with the players who have a socket there.
  std::function<void(Call&, const std::string& groupId, const std::string& senderId,
                     const List<std::string>& present)>
      posted;
  /// Told when a player's socket joins or leaves a group's channel: all that it holds is seen.
  std::function<void(Call&, const std::string& groupId, const std::string& userId)> seen;
};

/// The rooms that a feature keeps for its own players, by the start of their names: only its
/// members join and post there, and every message takes the feature's type, whatever it was sent
/// with. Any other room admits anyone who names it.
struct ChatRooms {
  struct Owner {
    std::string prefix;
    std::function<bool(Call&, const std::string& room, const std::string& userId)> isMember;
    /// Empty keeps the type sent.
    std::string messageType;
  };
  /// The owner of a room's name, or null.
  const Owner* Of(std::string_view room) const;

  std::vector<Owner> owners;
};

/// Where a group's channel has got to: its newest message's place, 0 while it has none.
int64_t GroupPosition(Call& call, const std::string& groupId);
/// The messages of a group's channel after a place that another player wrote: up to `most` of
/// them, and when the first of them was written.
struct UnseenMessages {
  int count = 0;
  Optional<DateTime> since;
};
UnseenMessages GroupMessagesAfter(Call& call, const std::string& groupId, int64_t position,
                                  const std::string& userId, int most);

/// The chat channels: rooms by name, direct ones between two players, and clubs' groups. Each
/// keeps its history whatever its members joined with, and "Chat_SendMessage" writes into it for
/// the caller and delivers the message to every member who has joined, the sender too.
void InstallChat(ServerBuilder& server);

/// The name that players see for that account (its user name is an id of the server's), under
/// which its messages go.
std::string SenderName(Call& call, std::string_view userId);

/// Writes a message of the server's own into a club's channel, and delivers it to every member
/// who has joined. `content` is the message's content record.
void WriteGroupMessage(Call& call, const std::string& groupId, std::string_view messageType,
                       const Json& content);
/// Takes a player who is no longer a member out of a club's channel, on every socket.
void LeaveGroup(Call& call, const std::string& groupId, const std::string& userId);

}  // namespace tresk::server

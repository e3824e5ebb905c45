#pragma once

#include <cstdint>
#include <string>

#include "platform/base/json.h"
#include "platform/base/task.h"
#include "platform/net/realtime_records.h"

namespace tresk::net {

/// One message for the server. Its type is the operation's name without "Async", and its body has
/// the operation's arguments by name.
struct SocketRequest {
  std::string type;
  Json body = Json::Object();
  /// Otherwise it counts as done once it is on its way.
  bool awaitsAnswer = true;
};

/// Everything that can be asked over the socket, written once in terms of `Request`. A socket sends
/// these messages; a wrapper of a socket passes them on.
class SocketOperations {
 public:
  using Text = const std::string&;
  using Texts = const List<std::string>&;

  virtual ~SocketOperations() = default;

  /// Gives the body of the answer. Fails with ApiResponseException or ConnectionError.
  virtual Task<Json> Request(SocketRequest request) = 0;

  Task<ApiRpc> RpcAsync(Text id, Text payload = {});

  Task<Status> FollowUsersAsync(Texts userIds, Texts usernames = {});
  Task<Status> FollowUsersAsync(const List<ApiUser>& users);
  Task<> UnfollowUsersAsync(Texts userIds);
  Task<> UnfollowUsersAsync(const List<ApiUser>& users);
  Task<> UpdateStatusAsync(Text status);

  Task<MatchmakerTicket> AddMatchmakerAsync(Text query = "*", int minCount = 2, int maxCount = 8,
                                            const TextMap& stringProperties = {},
                                            const NumberMap& numericProperties = {});
  Task<> RemoveMatchmakerAsync(Text ticket);
  Task<> RemoveMatchmakerAsync(const MatchmakerTicket& ticket);

  Task<Match> CreateMatchAsync();
  Task<Match> JoinMatchAsync(Text matchId, const TextMap& metadata = {});
  Task<Match> JoinMatchAsync(const MatchmakerMatched& matched);
  Task<> LeaveMatchAsync(Text matchId);
  Task<> LeaveMatchAsync(const Match& match);
  /// `state` is text or bytes. No answer comes; a refusal is raised as `ReceivedError`.
  Task<> SendMatchStateAsync(Text matchId, int64_t opCode, Text state,
                             const List<UserPresence>& presences = {});

  Task<Party> CreatePartyAsync(bool open, int maxSize);
  Task<> JoinPartyAsync(Text partyId);
  Task<> LeavePartyAsync(Text partyId);
  Task<> ClosePartyAsync(Text partyId);
  Task<PartyJoinRequest> ListPartyJoinRequestsAsync(Text partyId);
  Task<> AcceptPartyMemberAsync(Text partyId, const UserPresence& presence);
  Task<> PromotePartyMemberAsync(Text partyId, const UserPresence& partyMember);
  Task<> RemovePartyMemberAsync(Text partyId, const UserPresence& presence);
  Task<> SendPartyDataAsync(Text partyId, int64_t opCode, Text data);
  Task<PartyMatchmakerTicket> AddMatchmakerPartyAsync(Text partyId, Text query, int minCount,
                                                      int maxCount,
                                                      const TextMap& stringProperties = {},
                                                      const NumberMap& numericProperties = {});
  Task<> RemoveMatchmakerPartyAsync(Text partyId, Text ticket);

  Task<Channel> JoinChatAsync(Text target, ChannelType type, bool persistence = false,
                              bool hidden = false);
  Task<> LeaveChatAsync(Text channelId);
  Task<> LeaveChatAsync(const Channel& channel);
  Task<ChannelMessageAck> WriteChatMessageAsync(Text channelId, Text content);
  Task<ChannelMessageAck> WriteChatMessageAsync(const Channel& channel, Text content);
  Task<ChannelMessageAck> UpdateChatMessageAsync(Text channelId, Text messageId, Text content);
  Task<ChannelMessageAck> UpdateChatMessageAsync(const Channel& channel, Text messageId,
                                                 Text content);
  Task<ChannelMessageAck> RemoveChatMessageAsync(Text channelId, Text messageId);
  Task<ChannelMessageAck> RemoveChatMessageAsync(const Channel& channel, Text messageId);

 private:
  using Arguments = std::initializer_list<std::pair<std::string_view, Json>>;

  template <class Answer = void>
  Task<Answer> Ask(std::string type, Arguments arguments);
  Task<> Tell(std::string type, Arguments arguments);
};

}  // namespace tresk::net

/*
 * Turns each realtime call into a message type with a JSON object of arguments, and decodes the
 * answer into a record. Everything goes through Request, which Socket overrides to send the
 * message: Ask waits for the server's answer, Tell doesn't. Overloads that take a whole record
 * mostly pick out its id and forward to the one that takes text. Type names and argument keys must
 * match what the server expects. A socket that isn't connected shows up as a failed task, not as
 * an exception from the call.
 */
#include "platform/net/socket_operations.h"

#include "platform/base/archive.h"
#include "platform/base/encoding.h"

namespace tresk::net {

// Without an answer type, the body is dropped and only success or failure remains; otherwise it is
// decoded once the answer arrives. The choice needs if constexpr, because the decoding branch
// makes no sense for void.
template <class Answer>
Task<Answer> SocketOperations::Ask(std::string type, Arguments arguments) {
  auto answer = Request({std::move(type), Json::Object(arguments)});
  if constexpr (std::is_void_v<Answer>) {
    return answer;
  } else {
    return answer.Then([](const Json& body) { return FromJsonValue<Answer>(body); });
  }
}

// The false clears awaitsAnswer: the message carries no cid, and unless a fault holds it back, the
// task ends once the message is queued. Success therefore doesn't show that the server has
// received or accepted it.
Task<> SocketOperations::Tell(std::string type, Arguments arguments) {
  return Request({std::move(type), Json::Object(arguments), false});
}

// The answer's body is a bare string, so the id is taken from the call to build the ApiRpc. Socket
// also uses this id, in place of "Rpc", as the name by which a fault can aim at the request.
Task<ApiRpc> SocketOperations::RpcAsync(Text id, Text payload) {
  return Ask<std::string>("Rpc", {{"id", id}, {"payload", payload}})
      .Then(kNoOwner, [id](Text answer) { return ApiRpc{id, answer}; });
}

Task<Status> SocketOperations::FollowUsersAsync(Texts userIds, Texts usernames) {
  return Ask<Status>("FollowUsers",
                     {{"userIds", ToJsonValue(userIds)}, {"usernames", ToJsonValue(usernames)}});
}

// Sends the ids alone and leaves usernames at its default.
Task<Status> SocketOperations::FollowUsersAsync(const List<ApiUser>& users) {
  return FollowUsersAsync(users.Select(&ApiUser::Id));
}

Task<> SocketOperations::UnfollowUsersAsync(Texts userIds) {
  return Ask("UnfollowUsers", {{"userIds", ToJsonValue(userIds)}});
}

Task<> SocketOperations::UnfollowUsersAsync(const List<ApiUser>& users) {
  return UnfollowUsersAsync(users.Select(&ApiUser::Id));
}

Task<> SocketOperations::UpdateStatusAsync(Text status) {
  return Ask("UpdateStatus", {{"status", status}});
}

// Text and number properties travel in two separate maps. The ticket in the answer is what
// RemoveMatchmakerAsync needs later to withdraw the search.
Task<MatchmakerTicket> SocketOperations::AddMatchmakerAsync(Text query, int minCount, int maxCount,
                                                            const TextMap& stringProperties,
                                                            const NumberMap& numericProperties) {
  return Ask<MatchmakerTicket>("AddMatchmaker",
                               {{"query", query},
                                {"minCount", minCount},
                                {"maxCount", maxCount},
                                {"stringProperties", ToJsonValue(stringProperties)},
                                {"numericProperties", ToJsonValue(numericProperties)}});
}

Task<> SocketOperations::RemoveMatchmakerAsync(Text ticket) {
  return Ask("RemoveMatchmaker", {{"ticket", ticket}});
}

Task<> SocketOperations::RemoveMatchmakerAsync(const MatchmakerTicket& ticket) {
  return RemoveMatchmakerAsync(ticket.Ticket);
}

Task<Match> SocketOperations::CreateMatchAsync() { return Ask<Match>("CreateMatch", {}); }

Task<Match> SocketOperations::JoinMatchAsync(Text matchId, const TextMap& metadata) {
  return Ask<Match>("JoinMatch", {{"matchId", matchId}, {"metadata", ToJsonValue(metadata)}});
}

// Doesn't forward to the overload above, because it sends the token of the matchmaker's result and
// no metadata.
Task<Match> SocketOperations::JoinMatchAsync(const MatchmakerMatched& matched) {
  return Ask<Match>("JoinMatch", {{"matchId", matched.MatchId}, {"token", matched.Token}});
}

Task<> SocketOperations::LeaveMatchAsync(Text matchId) {
  return Ask("LeaveMatch", {{"matchId", matchId}});
}

Task<> SocketOperations::LeaveMatchAsync(const Match& match) { return LeaveMatchAsync(match.Id); }

// Goes through Tell, so no answer is awaited. The state may hold any bytes and is sent as base 64:
// "Hi" becomes "SGk=", the same form that MatchState decodes on arrival.
Task<> SocketOperations::SendMatchStateAsync(Text matchId, int64_t opCode, Text state,
                                             const List<UserPresence>& presences) {
  return Tell("SendMatchState", {{"matchId", matchId},
                                 {"opCode", opCode},
                                 {"state", ToBase64(state)},
                                 {"presences", ToJsonValue(presences)}});
}

Task<Party> SocketOperations::CreatePartyAsync(bool open, int maxSize) {
  return Ask<Party>("CreateParty", {{"open", open}, {"maxSize", maxSize}});
}

// Unlike CreatePartyAsync, this gives no Party back; listeners get one through ReceivedParty when
// the server pushes it.
Task<> SocketOperations::JoinPartyAsync(Text partyId) {
  return Ask("JoinParty", {{"partyId", partyId}});
}

Task<> SocketOperations::LeavePartyAsync(Text partyId) {
  return Ask("LeaveParty", {{"partyId", partyId}});
}

Task<> SocketOperations::ClosePartyAsync(Text partyId) {
  return Ask("CloseParty", {{"partyId", partyId}});
}

// A single record comes back, with the presences in a list; it has the same type that
// ReceivedPartyJoinRequest delivers.
Task<PartyJoinRequest> SocketOperations::ListPartyJoinRequestsAsync(Text partyId) {
  return Ask<PartyJoinRequest>("ListPartyJoinRequests", {{"partyId", partyId}});
}

Task<> SocketOperations::AcceptPartyMemberAsync(Text partyId, const UserPresence& presence) {
  return Ask("AcceptPartyMember", {{"partyId", partyId}, {"presence", ToJsonValue(presence)}});
}

// The key is "presence", as in the accept and remove calls, and not the name of the parameter.
Task<> SocketOperations::PromotePartyMemberAsync(Text partyId, const UserPresence& partyMember) {
  return Ask("PromotePartyMember", {{"partyId", partyId}, {"presence", ToJsonValue(partyMember)}});
}

Task<> SocketOperations::RemovePartyMemberAsync(Text partyId, const UserPresence& presence) {
  return Ask("RemovePartyMember", {{"partyId", partyId}, {"presence", ToJsonValue(presence)}});
}

// Uses Tell and base 64 like SendMatchStateAsync, but takes no list of presences: the party id is
// the sole address.
Task<> SocketOperations::SendPartyDataAsync(Text partyId, int64_t opCode, Text data) {
  return Tell("SendPartyData",
              {{"partyId", partyId}, {"opCode", opCode}, {"data", ToBase64(data)}});
}

Task<PartyMatchmakerTicket> SocketOperations::AddMatchmakerPartyAsync(
    Text partyId, Text query, int minCount, int maxCount, const TextMap& stringProperties,
    const NumberMap& numericProperties) {
  return Ask<PartyMatchmakerTicket>("AddMatchmakerParty",
                                    {{"partyId", partyId},
                                     {"query", query},
                                     {"minCount", minCount},
                                     {"maxCount", maxCount},
                                     {"stringProperties", ToJsonValue(stringProperties)},
                                     {"numericProperties", ToJsonValue(numericProperties)}});
}

// A party's search is withdrawn by party id and ticket together; PartyMatchmakerTicket holds both.
Task<> SocketOperations::RemoveMatchmakerPartyAsync(Text partyId, Text ticket) {
  return Ask("RemoveMatchmakerParty", {{"partyId", partyId}, {"ticket", ticket}});
}

// The channel type goes out as its number, so Group is sent as 3, and not by its name.
Task<Channel> SocketOperations::JoinChatAsync(Text target, ChannelType type, bool persistence,
                                              bool hidden) {
  return Ask<Channel>("JoinChat", {{"target", target},
                                   {"type", static_cast<int>(type)},
                                   {"persistence", persistence},
                                   {"hidden", hidden}});
}

Task<> SocketOperations::LeaveChatAsync(Text channelId) {
  return Ask("LeaveChat", {{"channelId", channelId}});
}

Task<> SocketOperations::LeaveChatAsync(const Channel& channel) {
  return LeaveChatAsync(channel.Id);
}

// The content is sent as it stands, without the base 64 that match and party data get.
Task<ChannelMessageAck> SocketOperations::WriteChatMessageAsync(Text channelId, Text content) {
  return Ask<ChannelMessageAck>("WriteChatMessage",
                                {{"channelId", channelId}, {"content", content}});
}

Task<ChannelMessageAck> SocketOperations::WriteChatMessageAsync(const Channel& channel,
                                                                Text content) {
  return WriteChatMessageAsync(channel.Id, content);
}

Task<ChannelMessageAck> SocketOperations::UpdateChatMessageAsync(Text channelId, Text messageId,
                                                                 Text content) {
  return Ask<ChannelMessageAck>(
      "UpdateChatMessage",
      {{"channelId", channelId}, {"messageId", messageId}, {"content", content}});
}

Task<ChannelMessageAck> SocketOperations::UpdateChatMessageAsync(const Channel& channel,
                                                                 Text messageId, Text content) {
  return UpdateChatMessageAsync(channel.Id, messageId, content);
}

Task<ChannelMessageAck> SocketOperations::RemoveChatMessageAsync(Text channelId, Text messageId) {
  return Ask<ChannelMessageAck>("RemoveChatMessage",
                                {{"channelId", channelId}, {"messageId", messageId}});
}

// Reads nothing but the id from channel, so a record whose presences are out of date still works.
Task<ChannelMessageAck> SocketOperations::RemoveChatMessageAsync(const Channel& channel,
                                                                 Text messageId) {
  return RemoveChatMessageAsync(channel.Id, messageId);
}

}  // namespace tresk::net

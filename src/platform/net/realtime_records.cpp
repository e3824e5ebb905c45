/*
 * Maps each realtime record to and from its JSON keys. One Fields method serves both directions:
 * it hands the members to the Archive by reference, and the archive either writes them out or
 * fills them in, so reading and writing can't drift apart. Socket decodes pushes and answers into
 * these records, and SocketOperations encodes the presences that it sends. The key strings are the
 * contract with the server: a member can be renamed freely, but its key can't.
 */
#include "platform/net/realtime_records.h"

#include "platform/base/archive.h"
#include "platform/base/encoding.h"

namespace tresk::net {
namespace {

// Carries raw bytes as base 64 text, since a JSON string can't hold arbitrary bytes. When writing,
// the bytes "Hi" go out as "SGk=" and stay unchanged. When reading, text starts as the encoding of
// the old bytes, is replaced by the incoming value, and is then decoded.
void Base64Field(Archive& field, std::string_view name, std::string& bytes) {
  auto text = ToBase64(bytes);
  field(name, text);
  // Decoding has to wait until the archive has filled in text; when writing, bytes is already
  // right.
  if (field.IsReading()) bytes = FromBase64(text);
}

}  // namespace

void UserPresence::Fields(Archive& field) {
  field("userId", UserId);
  field("sessionId", SessionId);
  field("username", Username);
  field("status", Status);
  field("persistence", Persistence);
}

void Status::Fields(Archive& field) { field("presences", Presences); }

void StatusPresenceEvent::Fields(Archive& field) {
  field("joins", Joins);
  field("leaves", Leaves);
}

void MatchmakerTicket::Fields(Archive& field) { field("ticket", Ticket); }

void MatchmakerUser::Fields(Archive& field) {
  field("presence", Presence);
  field("stringProperties", StringProperties);
  field("numericProperties", NumericProperties);
}

void MatchmakerMatched::Fields(Archive& field) {
  field("matchId", MatchId);
  field("ticket", Ticket);
  field("token", Token);
  field("users", Users);
  field("self", Self);
}

void Match::Fields(Archive& field) {
  field("id", Id);
  field("authoritative", Authoritative);
  field("label", Label);
  field("size", Size);
  field("presences", Presences);
  field("self", Self);
}

void MatchState::Fields(Archive& field) {
  field("matchId", MatchId);
  field("opCode", OpCode);
  // Must not go through field directly, or listeners would get base 64 text in place of the bytes.
  Base64Field(field, "state", State);
  field("userPresence", UserPresence);
}

void MatchPresenceEvent::Fields(Archive& field) {
  field("matchId", MatchId);
  field("joins", Joins);
  field("leaves", Leaves);
}

void Party::Fields(Archive& field) {
  field("id", Id);
  field("open", Open);
  field("maxSize", MaxSize);
  field("self", Self);
  field("leader", Leader);
  field("presences", Presences);
}

void PartyClose::Fields(Archive& field) { field("partyId", PartyId); }

void PartyData::Fields(Archive& field) {
  field("partyId", PartyId);
  field("presence", Presence);
  field("opCode", OpCode);
  Base64Field(field, "data", Data);
}

void PartyJoinRequest::Fields(Archive& field) {
  field("partyId", PartyId);
  field("presences", Presences);
}

void PartyLeader::Fields(Archive& field) {
  field("partyId", PartyId);
  field("presence", Presence);
}

void PartyMatchmakerTicket::Fields(Archive& field) {
  field("partyId", PartyId);
  field("ticket", Ticket);
}

void PartyPresenceEvent::Fields(Archive& field) {
  field("partyId", PartyId);
  field("joins", Joins);
  field("leaves", Leaves);
}

void Channel::Fields(Archive& field) {
  field("id", Id);
  field("presences", Presences);
  field("self", Self);
  field("roomName", RoomName);
  field("groupId", GroupId);
  field("userIdOne", UserIdOne);
  field("userIdTwo", UserIdTwo);
}

void ChannelMessageAck::Fields(Archive& field) {
  field("channelId", ChannelId);
  field("messageId", MessageId);
  field("code", Code);
  field("username", Username);
  field("createTime", CreateTime);
  field("updateTime", UpdateTime);
  field("persistent", Persistent);
}

void ChannelPresenceEvent::Fields(Archive& field) {
  field("channelId", ChannelId);
  field("joins", Joins);
  field("leaves", Leaves);
}

void Stream::Fields(Archive& field) {
  field("mode", Mode);
  field("subject", Subject);
  field("descriptor", Descriptor);
  field("label", Label);
}

void StreamPresenceEvent::Fields(Archive& field) {
  field("stream", Stream);
  field("joins", Joins);
  field("leaves", Leaves);
}

void StreamState::Fields(Archive& field) {
  field("stream", Stream);
  field("sender", Sender);
  // Unlike MatchState::State, this state travels as plain text, without base 64.
  field("state", State);
}

}  // namespace tresk::net

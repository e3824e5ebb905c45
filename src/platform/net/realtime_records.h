/*
 * Defines the plain records that the realtime socket exchanges with the server, each with a Fields
 * method that names its members for an Archive. Some are answers to calls in SocketOperations,
 * some are pushes raised through SocketEvents, and a few, such as Party and PartyJoinRequest,
 * serve as both. UserPresence is the common building block: joins, leaves, senders and members are
 * expressed with it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/enum_names.h"
#include "platform/base/list.h"
#include "platform/base/optional.h"
#include "platform/base/ordered_map.h"
#include "platform/net/api_records.h"

namespace tresk {
// A forward declaration is enough for the Fields signatures, so users of the records needn't
// include the archive.
class Archive;
}

// What travels over the socket. Each key is its field's name in camelCase; bytes go in base 64.
namespace tresk::net {

using NumberMap = OrderedMap<std::string, double>;

/// One socket of one player. Two are equal when they mean the same socket.
struct UserPresence {
  void Fields(Archive& field);
  // Username, Status and Persistence are left out, so a presence from an older list still matches
  // after its status text has changed. A user with two sockets has two session ids, and so gives
  // two unequal presences.
  bool operator==(const UserPresence& other) const {
    return SessionId == other.SessionId && UserId == other.UserId;
  }

  std::string UserId;
  std::string SessionId;
  std::string Username;
  std::string Status;
  bool Persistence = false;
};

/// Those of the followed players who are online.
struct Status {
  void Fields(Archive& field);

  List<UserPresence> Presences;
};

struct StatusPresenceEvent {
  void Fields(Archive& field);

  List<UserPresence> Joins;
  List<UserPresence> Leaves;
};

struct MatchmakerTicket {
  void Fields(Archive& field);

  std::string Ticket;
};

struct MatchmakerUser {
  void Fields(Archive& field);

  UserPresence Presence;
  TextMap StringProperties;
  NumberMap NumericProperties;
};

// JoinMatchAsync takes this record whole and sends its MatchId and Token together.
struct MatchmakerMatched {
  void Fields(Archive& field);

  std::string MatchId;
  std::string Ticket;
  std::string Token;
  List<MatchmakerUser> Users;
  MatchmakerUser Self;
};

struct Match {
  void Fields(Archive& field);

  std::string Id;
  bool Authoritative = false;
  std::string Label;
  int Size = 0;
  List<UserPresence> Presences;
  UserPresence Self;
};

/// Its presence is the sender's, and absent when the server itself speaks.
struct MatchState {
  void Fields(Archive& field);

  std::string MatchId;
  int64_t OpCode = 0;
  std::string State;  // bytes
  // The type needs its net:: prefix because the member has the same name.
  Optional<net::UserPresence> UserPresence;
};

struct MatchPresenceEvent {
  void Fields(Archive& field);

  std::string MatchId;
  List<UserPresence> Joins;
  List<UserPresence> Leaves;
};

struct Party {
  void Fields(Archive& field);

  std::string Id;
  bool Open = false;
  int MaxSize = 0;
  UserPresence Self;
  UserPresence Leader;
  List<UserPresence> Presences;
};

struct PartyClose {
  void Fields(Archive& field);

  std::string PartyId;
};

struct PartyData {
  void Fields(Archive& field);

  std::string PartyId;
  UserPresence Presence;
  int64_t OpCode = 0;
  std::string Data;  // bytes
};

struct PartyJoinRequest {
  void Fields(Archive& field);

  std::string PartyId;
  List<UserPresence> Presences;
};

struct PartyLeader {
  void Fields(Archive& field);

  std::string PartyId;
  UserPresence Presence;
};

struct PartyMatchmakerTicket {
  void Fields(Archive& field);

  std::string PartyId;
  std::string Ticket;
};

struct PartyPresenceEvent {
  void Fields(Archive& field);

  std::string PartyId;
  List<UserPresence> Joins;
  List<UserPresence> Leaves;
};

// JoinChatAsync sends these numbers as they are, DirectMessage as 2 for example, so the values are
// part of the protocol and must not be renumbered.
enum class ChannelType { Room = 1, DirectMessage = 2, Group = 3 };
TRESK_ENUM_NAMES(ChannelType, Room, DirectMessage, Group);

struct Channel {
  void Fields(Archive& field);

  std::string Id;
  List<UserPresence> Presences;
  UserPresence Self;
  std::string RoomName;
  std::string GroupId;
  std::string UserIdOne;
  std::string UserIdTwo;
};

// Answers the writing, updating and removing of a chat message alike.
struct ChannelMessageAck {
  void Fields(Archive& field);

  std::string ChannelId;
  std::string MessageId;
  int Code = 0;
  std::string Username;
  // Both times stay as the text that the server sent; nothing here parses them.
  std::string CreateTime;
  std::string UpdateTime;
  bool Persistent = false;
};

struct ChannelPresenceEvent {
  void Fields(Archive& field);

  std::string ChannelId;
  List<UserPresence> Joins;
  List<UserPresence> Leaves;
};

struct Stream {
  void Fields(Archive& field);

  int Mode = 0;
  std::string Subject;
  std::string Descriptor;
  std::string Label;
};

struct StreamPresenceEvent {
  void Fields(Archive& field);

  net::Stream Stream;
  List<UserPresence> Joins;
  List<UserPresence> Leaves;
};

struct StreamState {
  void Fields(Archive& field);

  net::Stream Stream;
  UserPresence Sender;
  // Plain text, unlike the byte payloads of MatchState and PartyData.
  std::string State;
};

}  // namespace tresk::net

/*
 * Holds the events of a realtime socket and the table that ties the type names of pushed messages
 * to them. Socket::RaisePush walks the table with ForEachPushEvent, picks the entry whose name
 * equals the message's type, and decodes the body into the record that the event takes. A new push
 * needs both an event and an entry in the table; a type without an entry raises nothing.
 */
#pragma once

#include "platform/base/event.h"
#include "platform/net/realtime_records.h"

namespace tresk::net {

/// What a socket tells its listeners, always on the main thread.
struct SocketEvents {
  // Raised only for a connection that had been established; an attempt that fails reports through
  // the task of ConnectAsync instead.
  Event<> Closed;
  Event<> Connected;
  Event<const ApiChannelMessage&> ReceivedChannelMessage;
  Event<const ChannelPresenceEvent&> ReceivedChannelPresence;
  // Has no entry in the table below: Socket raises it for an error whose cid is 0, which no
  // request can claim.
  Event<const ErrorPtr&> ReceivedError;
  Event<const MatchmakerMatched&> ReceivedMatchmakerMatched;
  Event<const MatchState&> ReceivedMatchState;
  Event<const MatchPresenceEvent&> ReceivedMatchPresence;
  Event<const ApiNotification&> ReceivedNotification;
  Event<const Party&> ReceivedParty;
  Event<const PartyClose&> ReceivedPartyClose;
  Event<const PartyData&> ReceivedPartyData;
  Event<const PartyJoinRequest&> ReceivedPartyJoinRequest;
  Event<const PartyLeader&> ReceivedPartyLeader;
  Event<const PartyMatchmakerTicket&> ReceivedPartyMatchmakerTicket;
  Event<const PartyPresenceEvent&> ReceivedPartyPresence;
  Event<const StatusPresenceEvent&> ReceivedStatusPresence;
  Event<const StreamPresenceEvent&> ReceivedStreamPresence;
  Event<const StreamState&> ReceivedStreamState;
};

/// Calls `visit(type, &SocketEvents::ReceivedType)` for each type of message that the server
/// pushes.
template <class F>
void ForEachPushEvent(F visit) {
  // The member pointer carries the record type, so a visitor can deduce what to decode without a
  // second list.
  visit("ChannelMessage", &SocketEvents::ReceivedChannelMessage);
  visit("ChannelPresence", &SocketEvents::ReceivedChannelPresence);
  visit("MatchmakerMatched", &SocketEvents::ReceivedMatchmakerMatched);
  visit("MatchState", &SocketEvents::ReceivedMatchState);
  visit("MatchPresence", &SocketEvents::ReceivedMatchPresence);
  visit("Notification", &SocketEvents::ReceivedNotification);
  visit("Party", &SocketEvents::ReceivedParty);
  visit("PartyClose", &SocketEvents::ReceivedPartyClose);
  visit("PartyData", &SocketEvents::ReceivedPartyData);
  visit("PartyJoinRequest", &SocketEvents::ReceivedPartyJoinRequest);
  visit("PartyLeader", &SocketEvents::ReceivedPartyLeader);
  visit("PartyMatchmakerTicket", &SocketEvents::ReceivedPartyMatchmakerTicket);
  visit("PartyPresence", &SocketEvents::ReceivedPartyPresence);
  visit("StatusPresence", &SocketEvents::ReceivedStatusPresence);
  visit("StreamPresence", &SocketEvents::ReceivedStreamPresence);
  visit("StreamState", &SocketEvents::ReceivedStreamState);
}

}  // namespace tresk::net

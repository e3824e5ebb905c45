#pragma once

#include "backend/socket/korvex_socket_extensions.h"

namespace tresk::backend {

/// The socket as the game's services know it, from `IKorvexClient`. Its events are the very events
/// of `IKorvexSocketV2`, over which it lies.
class IKorvexSocket : public KorvexSocketExtensions {
 protected:
  explicit IKorvexSocket(net::SocketEvents& events) : events_(events) {}

 private:
  net::SocketEvents& events_;

 public:
  /// Ends at the next connection, or has ended at the present one. It is cancelled if the socket
  /// closes first; ask again after each close.
  virtual Task<> SocketConnected() const = 0;

  Event<>& Closed = events_.Closed;
  Event<>& Connected = events_.Connected;
  Event<const net::ApiChannelMessage&>& ReceivedChannelMessage = events_.ReceivedChannelMessage;
  Event<const net::ChannelPresenceEvent&>& ReceivedChannelPresence =
      events_.ReceivedChannelPresence;
  Event<const ErrorPtr&>& ReceivedError = events_.ReceivedError;
  Event<const net::MatchmakerMatched&>& ReceivedMatchmakerMatched =
      events_.ReceivedMatchmakerMatched;
  Event<const net::MatchState&>& ReceivedMatchState = events_.ReceivedMatchState;
  Event<const net::MatchPresenceEvent&>& ReceivedMatchPresence = events_.ReceivedMatchPresence;
  Event<const net::ApiNotification&>& ReceivedNotification = events_.ReceivedNotification;
  Event<const net::Party&>& ReceivedParty = events_.ReceivedParty;
  Event<const net::PartyClose&>& ReceivedPartyClose = events_.ReceivedPartyClose;
  Event<const net::PartyData&>& ReceivedPartyData = events_.ReceivedPartyData;
  Event<const net::PartyJoinRequest&>& ReceivedPartyJoinRequest = events_.ReceivedPartyJoinRequest;
  Event<const net::PartyLeader&>& ReceivedPartyLeader = events_.ReceivedPartyLeader;
  Event<const net::PartyMatchmakerTicket&>& ReceivedPartyMatchmakerTicket =
      events_.ReceivedPartyMatchmakerTicket;
  Event<const net::PartyPresenceEvent&>& ReceivedPartyPresence = events_.ReceivedPartyPresence;
  Event<const net::StatusPresenceEvent&>& ReceivedStatusPresence = events_.ReceivedStatusPresence;
  Event<const net::StreamPresenceEvent&>& ReceivedStreamPresence = events_.ReceivedStreamPresence;
  Event<const net::StreamState&>& ReceivedStreamState = events_.ReceivedStreamState;
};

}  // namespace tresk::backend

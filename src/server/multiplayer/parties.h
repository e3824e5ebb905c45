#pragma once

#include <string>

#include "platform/base/ref.h"
#include "server/core/call.h"

namespace tresk::server {

class ServerBuilder;

/// Players who want to be in one match, with their leader first. A closed party lingers, because
/// in a rematch the leader closes it and hands over the match before the others have joined.
struct Party : RefCounted {
  bool IsLedBy(std::string_view userId) const { return leaderId == userId; }
  void Remove(std::string_view userId);
  /// Tells the members, now and as they join, under which ticket the party waits.
  void SetTicket(Call& call, std::string newTicket);

  std::string id;
  std::string leaderId;
  bool open = true;
  int maxSize = 0;
  List<Connection> members;
  std::string ticket;
  std::string handedOverMatch;
  Optional<DateTime> closedAt;
};

/// Empty if there is none.
Ref<Party> FindParty(Call& call, std::string_view id);
/// Throws NotFound, or Forbidden unless the caller leads it.
Ref<Party> GetOwnParty(Call& call, std::string_view id);

/// Whether `memberId` is in a party that `leaderId` leads, open or closed.
bool IsInPartyOf(Call& call, std::string_view leaderId, std::string_view memberId);

/// Parties, and the hand-over of a match to one.
void InstallParties(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

#include "server/multiplayer/match.h"

namespace tresk::server {

class ServerBuilder;

/// A new match without members.
Ref<Match> CreateMatch(Call& call);
/// By its present id or its alias; empty if there is none.
Ref<Match> FindMatch(Call& call, std::string_view id);
/// The same for one that the server relays or has relayed, as far as it was kept: a match that
/// has gone from memory, or was relayed before a restart, is kept as its last saved record.
Optional<MatchRecord> FindMatchRecord(Call& call, std::string_view id);
/// Saves the record of every match whose moves the database lacks, as the server stops.
void SaveAllMatches(Call& call);

/// What keeps the registry's indexes true: a player has joined the members of `match`, or it has
/// changed its id.
void IndexMember(Call& call, const Ref<Match>& match, const std::string& userId);
void IndexId(Call& call, const Ref<Match>& match, const std::string& previousId);
/// Whether `guestId` has agreed to play with `hostId`: by joining a party of theirs, accepting
/// their challenge, or asking for a rematch in a match with them. To hold a seat that the guest
/// still has to take up (`toHoldASeat`), a challenge that they have not yet answered is enough.
bool HasAgreedToPlay(Call& call, std::string_view hostId, std::string_view guestId,
                     bool toHoldASeat = false);

/// Creating, listing, joining and leaving matches, and the messages within them.
void InstallMatches(ServerBuilder& server);

}  // namespace tresk::server

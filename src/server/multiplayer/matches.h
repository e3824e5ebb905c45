#pragma once

#include "server/multiplayer/match.h"

namespace tresk::server {

class ServerBuilder;

/// A new match without members.
Ref<Match> CreateMatch(Call& call);
/// By its present id or its alias; empty if there is none.
Ref<Match> FindMatch(Call& call, std::string_view id);

/// What keeps the registry's indexes true: a player has joined the members of `match`, or it has
/// changed its id.
void IndexMember(Call& call, const Ref<Match>& match, const std::string& userId);
void IndexId(Call& call, const Ref<Match>& match, const std::string& previousId);

/// Creating, listing, joining and leaving matches, and the messages within them.
void InstallMatches(ServerBuilder& server);

}  // namespace tresk::server

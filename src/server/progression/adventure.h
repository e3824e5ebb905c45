#pragma once

namespace tresk::server {

class ServerBuilder;

/// The adventure's seasons: the calendar's "adventure", whose season serves the ladder of its
/// `customData` (a "milestoneLadder") while it is played, under the season's id; the ladder's
/// table takes matches only then.
void InstallAdventure(ServerBuilder& server);

}  // namespace tresk::server

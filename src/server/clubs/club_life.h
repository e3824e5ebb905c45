#pragma once

namespace tresk::server {

class ServerBuilder;

/// Club matches: a member posts an open match that the club's other members join until its seats
/// are full; it expires after the clubs' `challengeExpiration`. Every change tells the members.
void InstallClubMatches(ServerBuilder& server);

/// One value per club event, within the configured bounds, which the grades allowed may change.
void InstallClubSettings(ServerBuilder& server);

/// The board of the clubs' posts: one per club, paid in tokens, lasting a configured time.
void InstallBulletinBoard(ServerBuilder& server);

}  // namespace tresk::server

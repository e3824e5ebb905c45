#pragma once

namespace tresk::server {

class ServerBuilder;

/// Invitations to a private match, each under the id of its challenger's party.
void InstallChallenges(ServerBuilder& server);

}  // namespace tresk::server

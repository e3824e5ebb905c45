#pragma once

namespace tresk::server {

class ServerBuilder;

/// Clubs: their members and grades, bans, requests to join and invitations, the club part of the
/// player's user data, the notifications of every change, and the system messages in the club's
/// channel. A refusal is an answer with `operationCompleted` false and the code, never an error.
void InstallClubs(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

namespace tresk::server {

class ServerBuilder;

/// Open-app's `lastAccessUserId`: on a device where an account with a social link has opened the
/// game, a guest who is not that account is told its id, so that they can sign in to it again.
void InstallLastAccess(ServerBuilder& server);

}  // namespace tresk::server

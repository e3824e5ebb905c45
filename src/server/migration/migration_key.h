#pragma once

namespace tresk::server {

class ServerBuilder;

/// The user data "migrationKey": eight letters and digits of the player's own, made when the
/// account is, or at the next open-app of an older one.
void InstallMigrationKey(ServerBuilder& server);

}  // namespace tresk::server

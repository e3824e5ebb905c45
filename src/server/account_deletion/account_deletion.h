#pragma once

namespace tresk::server {

class ServerBuilder;

/// Requests to delete an account, which stay pending for the configured delay and can be cancelled
/// until then. The account then goes, with all that refers to it.
void InstallAccountDeletion(ServerBuilder& server);

}  // namespace tresk::server

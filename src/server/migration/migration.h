#pragma once

namespace tresk::server {

class ServerBuilder;

/// Moving an account over from the previous backend: the calls that receive it, and a stand-in for
/// the REST service that hands it out.
void InstallMigration(ServerBuilder& server);

}  // namespace tresk::server

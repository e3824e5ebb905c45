#pragma once

namespace tresk::server {

class ServerBuilder;

/// The popup service, by which a maintenance is announced. It serves the "popups" configuration.
void InstallPopups(ServerBuilder& server);

}  // namespace tresk::server

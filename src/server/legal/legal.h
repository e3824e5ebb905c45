#pragma once

namespace tresk::server {

class ServerBuilder;

/// The legal-consents service: which versions of the terms and the policy each device has accepted.
void InstallLegal(ServerBuilder& server);

}  // namespace tresk::server

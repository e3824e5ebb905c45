#pragma once

namespace tresk::server {

class ServerBuilder;

/// The video safe: a few videos open it, it pays its prize once, and a player opens only so many.
void InstallVideoSafe(ServerBuilder& server);

}  // namespace tresk::server

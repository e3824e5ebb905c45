#pragma once

namespace tresk::server {

class ServerBuilder;

/// Keeps a player on one device at a time: "SetDeviceAuthed" tells the others to sign out.
void InstallDevices(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

namespace tresk::server {

class ServerBuilder;

/// The chat channels: rooms by name, direct ones between two players, and clubs' groups. Each
/// keeps its history whatever its members joined with, and "Chat_SendMessage" writes into it for
/// the caller and delivers the message to every member who has joined, the sender too.
void InstallChat(ServerBuilder& server);

}  // namespace tresk::server

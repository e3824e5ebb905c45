#pragma once

#include <string_view>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// The newest page of the caller's direct channel with the other player, as "ListChannelMessages"
/// gives it: {messages (newest first), nextCursor, cacheableCursor}.
Json DirectMessages(Call& call, std::string_view otherId, int limit);

/// The chat channels: rooms by name, direct ones between two players, and clubs' groups. Each
/// keeps its history whatever its members joined with, and "Chat_SendMessage" writes into it for
/// the caller and delivers the message to every member who has joined, the sender too.
void InstallChat(ServerBuilder& server);

}  // namespace tresk::server

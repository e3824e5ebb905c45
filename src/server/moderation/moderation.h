#pragma once

#include <string_view>

namespace tresk::server {

class Call;
class ServerBuilder;

enum class BanKind { Chat, HelpDesk, App };

/// Whether an active ban of that kind holds the player now: a permanent one, or a temporary one
/// before its end.
bool IsBanned(Call& call, std::string_view userId, BanKind kind);

/// The sanctions of the "sanctions" configuration, sent as the "userBan" member of every open-app
/// answer and mirrored in the player's "ban.*" user data.
void InstallModeration(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

#include <string_view>

#include "platform/base/time_span.h"

namespace tresk::server {

class Call;
class ServerBuilder;

enum class BanKind { Chat, HelpDesk, App };

/// Whether an active ban of that kind holds the player now: a permanent one, or a temporary one
/// before its end.
bool IsBanned(Call& call, std::string_view userId, BanKind kind);

/// A ban that the server's own rules place, from now on.
void PlaceBan(Call& call, std::string_view userId, BanKind kind, TimeSpan length);

/// How many reports the player has filed since the start of the day, on the server's clock.
int ReportsFiledToday(Call& call, std::string_view userId);
/// "UserBan_ReportUser", and the ban that enough reports of chat abuse bring.
void InstallReports(ServerBuilder& server);

/// The sanctions of the "sanctions" configuration, sent as the "userBan" member of every open-app
/// answer and mirrored in the player's "ban.*" user data.
void InstallModeration(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

#include <string_view>

namespace tresk::server {

class Call;
class ServerBuilder;

/// Whether `guestId` is a guest of a challenge of `challengerId` that is under way, and has
/// accepted it, or at least not declined it when `orPending`.
bool IsChallengedBy(Call& call, std::string_view challengerId, std::string_view guestId,
                    bool orPending);

/// Invitations to a private match, each under the id of its challenger's party.
void InstallChallenges(ServerBuilder& server);

}  // namespace tresk::server

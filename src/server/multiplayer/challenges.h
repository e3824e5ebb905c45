#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// Whether `guestId` is a guest of a challenge of `challengerId` that is under way, and has
/// accepted it, or at least not declined it when `orPending`.
bool IsChallengedBy(Call& call, std::string_view challengerId, std::string_view guestId,
                    bool orPending);

/// The table of the challenge of `challengerId` that `guestId` has accepted; empty if none.
std::string ChallengedMatchCode(Call& call, std::string_view challengerId,
                                std::string_view guestId);

/// What a club challenge that `guestId` has accepted from `challengerId` plays other than its
/// table: {"points", "napola", "goldKing", "aceTakesAll"}; null for any other challenge or none.
Json ChallengedVariant(Call& call, std::string_view challengerId, std::string_view guestId);

/// Invitations to a private match, each under the id of its challenger's party.
void InstallChallenges(ServerBuilder& server);

}  // namespace tresk::server

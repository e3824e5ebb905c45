#pragma once

#include <string>

#include "data/tables/table_config.h"
#include "data/user/tresk_user.h"
#include "multiplayer/challenges/challenge_data.h"

// What the invite popups and the listener read of a challenge: its table, how it is played, and
// how its end is told and logged.
namespace tresk::multiplayer {

/// The table that the challenge names, or that its matchmaking group stands for, with the
/// challenge's own rules; empty when the catalogue has none. The catalogue's tables stay as they
/// were.
Ref<data::TableConfig> GetTableFromChallenge(const ChallengeData& challenge, int userLeague);

/// The key of "Treskone", "4Players" or "2Players"; empty for another number of seats.
std::string ModeKeyOf(const data::TableConfig& table);
/// The key of "MultiplayerInviteFoe" for an odd position, else of "MultiplayerInviteAlly".
std::string RoleKeyOf(int position);
/// Unless the friends' configuration has switched the choice of role off.
bool ShowsRole();

/// Of the challenge's custom data; 0 when it has none.
int InvitedPosition(const ChallengeData& challenge);
/// Of the first seat, who sent the challenge; empty without one.
Ref<data::TreskUser> InviterOf(const ChallengeData& challenge);

/// The key of what the player is told of a challenge that ended so; empty while it lives. Throws
/// for a state out of range.
std::string_view EndToastOf(ChallengeState state);
/// Logs how the join of an accepted invite failed, unless the accept itself failed, seating
/// nobody: the multiplayer service logs each of those. A start that the server refused is kept as
/// a warning. True when it logs.
bool LogFailedAcceptJoin(const ErrorPtr& error);

}  // namespace tresk::multiplayer

#pragma once

namespace tresk::server {

class ServerBuilder;

/// The climb of "allYouCanWin": each win at the event's table is a step up a stalk, checkpoints on
/// the way hold an insurance that a redeem pays, and the top pays the final prize once. A loss
/// waits for a continue or a restart; whatever insurance is left unpaid is paid when the round
/// closes.
void InstallAllYouCanWin(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

namespace tresk::server {

class ServerBuilder;

/// The dig: a live event of steps, each a grid over minerals placed from the player's seed. A
/// break costs a pickaxe, which matches and a video pay; a step whose minerals are all found pays
/// its chest once ("RedeemReward" of "Pickaxe").
void InstallPickaxe(ServerBuilder& server);

}  // namespace tresk::server

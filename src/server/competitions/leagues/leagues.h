#pragma once

namespace tresk::server {
class ServerBuilder;
}

namespace tresk::server::leagues {

/// The weekly leagues: a round from Monday to Monday, groups of one league's players who scored
/// in it, filled with bots; the coins won at the tables are the points. At the round's end the top
/// of each group goes up a league and the bottom down, the best places win prizes that a redeem
/// pays once, and the boosters bought for the round are used up.
void InstallLeagues(ServerBuilder& server);

}  // namespace tresk::server::leagues

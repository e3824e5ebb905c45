#pragma once

namespace tresk::server {

class ServerBuilder;

/// The fat race: a weekend's race of ten clubs of one division, each feeding its mascot the week's
/// ingredient; the rocket mission's boost, the prizes of the first ranks and the chest of the
/// members who fed enough, once.
void InstallFatRace(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

namespace tresk::server {

class ServerBuilder;

/// The ticketed events: "SE_GetEvents", "SE_GetEvent", "SE_JoinEvent" and "SE_RedeemPrize" over
/// the weekly schedule "specialEvent", and the matches at their tables.
void InstallSpecialEvents(ServerBuilder& server);

}  // namespace tresk::server

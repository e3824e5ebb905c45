#pragma once

namespace tresk::server {

class ServerBuilder;

/// The daily bonus: a cycle of days, each with its prize, of which today's is claimed once a UTC
/// day; the next day goes on to the next prize, a missed day starts the cycle again. A rewarded
/// video watched after a claim multiplies that prize once.
void InstallDailyBonus(ServerBuilder& server);

}  // namespace tresk::server

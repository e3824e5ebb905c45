#pragma once

namespace tresk::server {

class ServerBuilder;

/// The tombola's draws: "Tombola_Play" buys a seat in the next slot and, once the slot has
/// started, answers its draw, shared by everyone seated and the server's bots; "Tombola_Redeem"
/// pays it once, and "Tombola_GetStatus" tells the matches played
/// towards a free card and the golden numbers held, which "TombolaGoldenNumbersReward" pays at the
/// target. Cards are the currencies "tombola.freeCard", "tombola.tokenCard" and "tombola.paidCard";
/// every few matches pay a free card. "AddTombolaCards" gives a developer cards.
void InstallTombola(ServerBuilder& server);

}  // namespace tresk::server

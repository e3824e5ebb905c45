#pragma once

namespace tresk::server {

class ServerBuilder;

/// Scratch tickets. Every few finished matches pay a game ticket ("tickets.game", counted in
/// "partial.tickets.game"); extra tickets ("tickets.extra") are bought. "Ticket_GetPrizes" deals
/// the next ticket of a kind once and answers the same prizes until "Ticket_RedeemPrize" pays
/// them, which may also give a letter of the kind's word; the whole word opens its chest once.
/// "Ticket_Query" tells what the player holds.
void InstallTickets(ServerBuilder& server);

}  // namespace tresk::server

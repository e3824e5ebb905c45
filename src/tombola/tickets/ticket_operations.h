#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "tombola/tickets/ticket_records.h"

// The user manager's operations of the scratch tickets, each one server call.
namespace tresk::tombola {

/// "Ticket_Query": what the player holds, and each kind's dealt ticket.
Promise<TicketQueryResult> GetTickets();
/// "Ticket_GetPrizes": the prizes of the next ticket of a kind, the same until it is redeemed.
Promise<Ticket_GetPrizesResponse> Ticket_GetPrizes(std::string ticketType);
/// "Ticket_RedeemPrize" of a scratched ticket ("scratch") or of a kind's letters ("chest").
Promise<Ticket_GetPrizesResponse> TicketRedeemPrize(std::string ticketType, std::string prizeType);

}  // namespace tresk::tombola

/*
 * Wraps the ticket server calls as promises: each function packs its arguments into a request, and
 * the ticket query turns its raw Json into a typed result.
 */
#include "tombola/tickets/ticket_operations.h"

#include "cloud/operations.h"

namespace tresk::tombola {

Promise<TicketQueryResult> GetTickets() {
  return cloud::Call<Json>("Ticket_Query", Ticket_Query{}).Then(kNoOwner, [](const Json& answer) {
    return TicketQueryResult::Read(answer);
  });
}

Promise<Ticket_GetPrizesResponse> Ticket_GetPrizes(std::string ticketType) {
  // The struct keyword is needed, because the function's own name hides the request type of the
  // same name.
  struct Ticket_GetPrizes request;
  request.ticketType = std::move(ticketType);
  return cloud::Call<Ticket_GetPrizesResponse>("Ticket_GetPrizes", request);
}

Promise<Ticket_GetPrizesResponse> TicketRedeemPrize(std::string ticketType, std::string prizeType) {
  Ticket_RedeemPrizesRequest request;
  request.ticketType = std::move(ticketType);
  request.prizeType = std::move(prizeType);
  return cloud::DeltaCall<Ticket_GetPrizesResponse>("Ticket_RedeemPrize", request);
}

}  // namespace tresk::tombola

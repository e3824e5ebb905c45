/*
 * Reads and writes the ticket records, and works out winnings and balances from them. A Ticket
 * matches its prize cards against the winning ones and adds up those that match. Tickets answers
 * from the signed-in user's currencies while it holds that user, and from its stored numbers
 * otherwise; TicketsSnapshot freezes two of those answers.
 */
#include "tombola/tickets/ticket_records.h"

#include <algorithm>
#include <climits>

#include "data/services/inventory.h"
#include "data/user/tresk_user.h"
#include "foundation/services/services.h"
#include "platform/base/archive.h"

namespace tresk::tombola {
namespace {

int64_t InventoryCurrency(std::string_view id) {
  const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
  return inventory ? inventory->GetCurrency(id) : 0;
}

// Clamps while still in 64 bits. A plain cast would wrap, so that 4294967301 became 5; here it
// becomes 2147483647, and a negative amount becomes 0.
int Clamped(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX)); }

}  // namespace

void Ticket::PrizeCard::Fields(Archive& field) {
  field("card", card);
  field("prize", prize);
}

data::Currency Ticket::PrizeCard::Prize() const { return data::Currency(prize); }

void Ticket::Fields(Archive& field) {
  field("prizes", prizes);
  field("winCards", winCards);
  field("prizeCards", prizeCards);
}

bool Ticket::IsWinningCard(int prizeCardIdx) const {
  return prizeCardIdx >= 0 && prizeCardIdx < prizeCards.Count() &&
         IsWinningCard(prizeCards[prizeCardIdx]);
}

// Position plays no part: with winCards 3 and 7, prize cards 7, 5, 3 win at indexes 0 and 2.
bool Ticket::IsWinningCard(const PrizeCard& prizeCard) const {
  return winCards.Contains(prizeCard.card);
}

// Wins of 10, 20 and 5, the first two of one kind, give two entries, 30 and 5. The result is kept
// even when empty, so cards changed after the first call no longer count.
const OrderedMap<data::CurrencyType, data::Currency>& Ticket::GetCurrencySum() {
  if (currencies_) return *currencies_;
  OrderedMap<data::CurrencyType, data::Currency> sum;
  for (const auto& prizeCard : prizeCards) {
    if (!IsWinningCard(prizeCard)) continue;
    const data::Currency prize = prizeCard.Prize();
    if (const auto* held = sum.Find(prize.type)) {
      sum.Set(prize.type, data::Currency::Sum(*held, prize));
    } else {
      sum.Add(prize.type, prize);
    }
  }
  currencies_ = std::move(sum);
  return *currencies_;
}

Tickets Tickets::Of(const data::TreskUser& user) {
  Tickets tickets;
  tickets.IsPlayer = user.IsCurrentUser();
  // Holding the user is what switches Game, Extra and MatchesPlayed from the stored fields to live
  // amounts.
  if (tickets.IsPlayer) tickets.user_ = Ref<const data::TreskUser>(&user);
  return tickets;
}

void Tickets::Fields(Archive& field) {
  field("game", game);
  field("extra", extra);
  field("special", special);
  field("matchesPlayed", matchesPlayed);
  field("specialMatchesPlayed", specialMatchesPlayed);
  field("specialEvent", specialEvent);
}

int Tickets::Game() const { return user_ ? Clamped(user_->GetCurrency("tickets.game")) : game; }

int Tickets::Extra() const { return user_ ? Clamped(user_->GetCurrency("tickets.extra")) : extra; }

int Tickets::MatchesPlayed() const {
  return user_ ? Clamped(user_->GetCurrency("partial.tickets.game")) : matchesPlayed;
}

bool Tickets::HasLetter(std::string_view shortCode) const {
  return InventoryCurrency("letters." + std::string(shortCode)) > 0;
}

// The base copy keeps the user, so Game() stays live while GameAvailable() is frozen: after 3
// tickets drop to 1, they say 1 and 3. Available() adds up the frozen counts.
TicketsSnapshot::TicketsSnapshot(const Tickets& source)
    : Tickets(source),
      snapshotGame(source.GameAvailable()),
      snapshotExtra(source.ExtraAvailable()) {}

void TicketQueryResult::Fields(Archive& field) {
  field("dirty", dirty);
  field("gameTickets", gameTickets);
  field("extraTickets", extraTickets);
  field("specialTickets", specialTickets);
  field("game", game);
  field("extra", extra);
}

TicketQueryResult TicketQueryResult::Read(const Json& answer) {
  auto result = FromJsonValue<TicketQueryResult>(answer, JsonMode::Graph);
  // The dealt tickets' prizes are read from the same answer in a second pass, onto `game` and
  // `extra` alone, after the fields are in place.
  result.game.SetCurrentTicket(data::ReadPrizes(answer["game"]["currentTicket"]));
  result.extra.SetCurrentTicket(data::ReadPrizes(answer["extra"]["currentTicket"]));
  return result;
}

void Ticket_GetPrizesResponse::Fields(Archive& field) {
  cloud::KorvexDeltaServerResponse::Fields(field);
  field("result", result);
  field("prizes", prizes);
}

}  // namespace tresk::tombola

/*
 * Binds each field of the ticket limits to its name in the archive, with nested records going
 * through their own Fields, then builds lookup maps by league from the two lists. The maps are not
 * bound themselves, so they stay unset until OnAfterDeserialize runs on lists already read.
 */
#include "tombola/tickets/ticket_max_winnings.h"

#include "platform/base/archive.h"

namespace tresk::tombola {

void TicketMaxWinningsData::WinningsPerType::Fields(Archive& field) {
  field("Coins", Coins);
  field("Tokens", Tokens);
  field("XP", XP);
}

void TicketMaxWinningsData::WinningsPerTypeV2::Fields(Archive& field) {
  field("Coins", Coins);
  field("Tokens", Tokens);
  field("Ingredients", Ingredients);
  field("DivisionBooster", DivisionBooster);
}

void TicketMaxWinningsData::MaxWinnings::Fields(Archive& field) {
  field("league", league);
  field("game", game);
  field("extra", extra);
  field("special", special);
}

void TicketMaxWinningsData::MaxWinningsV2::Fields(Archive& field) {
  field("league", league);
  field("game", game);
  field("extra", extra);
}

void TicketMaxWinningsData::TicketVGoods::Fields(Archive& field) {
  field("shortCode", shortCode);
  field("ticketType", ticketType);
  field("quantity", quantity);
}

void TicketMaxWinningsData::LimitsPerType::Fields(Archive& field) {
  field("matches", matches);
  field("maxTickets", maxTickets);
}

void TicketMaxWinningsData::Limits::Fields(Archive& field) {
  field("game", game);
  field("special", special);
}

void TicketMaxWinningsData::Fields(Archive& field) {
  field("league", league);
  field("league_v2", league_v2);
  field("virtualGoods", virtualGoods);
  field("gameTicketWonAfterXMatches", gameTicketWonAfterXMatches);
  field("limits", limits);
}

// Both maps are reset first, so a second read without one of the lists does not keep the map of
// the first. A list that is present but empty still gives a set, empty map, unlike a missing one.
void TicketMaxWinningsData::OnAfterDeserialize() {
  League = {};
  League_v2 = {};
  if (league) {
    League = OrderedMap<int, MaxWinnings>();
    for (const auto& each : *league) League->Set(each.league, each);
  }
  if (league_v2) {
    League_v2 = OrderedMap<int, MaxWinningsV2>();
    for (const auto& each : *league_v2) League_v2->Set(each.league, each);
  }
}

}  // namespace tresk::tombola

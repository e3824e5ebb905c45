/*
 * Names the archive fields of the ticket and reward records, and works out the totals, lookups and
 * prizes that come from them.
 */
#include "events/ticketed/ticket_records.h"

#include "platform/base/archive.h"
#include "ui/format/string_extensions.h"

namespace tresk::events {

void EventData::Fields(Archive& field) {
  field("EventId", EventId);
  field("CanPlayNext", CanPlayNext);
  field("Score", Score);
}

void RedeemTrophyResponse::Fields(Archive& field) {
  field("prizes", prizes);
  field("teamEventV2Points", teamEventV2Points);
}

void BaseTicket::TicketData::Fields(Archive& field) {
  field("qty", qty);
  field("league", league);
  field("ticket", ticket);
}

const BaseTicket::TicketData& BaseTicket::Empty() {
  // Made once on first use and kept until the program ends, so GetLeague and TicketV2 can return
  // references to it.
  static const TicketData kEmpty;
  return kEmpty;
}

void BaseTicket::Fields(Archive& field) {
  field("league", league);
  field("ticketV2", ticketV2);
  field("quantity", quantity);
}

// Sums the leagues' entries and nothing else: entries of 2 and 3 give 5, whatever quantity and
// ticketV2 hold. An absent list gives 0.
int BaseTicket::TotalTickets() const {
  int total = 0;
  if (league) {
    for (const auto& each : *league) total += each.qty;
  }
  return total;
}

const BaseTicket::TicketData& BaseTicket::GetLeague(int leagueId) const {
  if (league) {
    for (const auto& each : *league) {
      // The first match wins. The reference points into this ticket's own list, so it must not be
      // kept across a change to that list.
      if (each.league == leagueId) return each;
    }
  }
  return Empty();
}

void SpecialTicket::Fields(Archive& field) {
  // The override replaces the base's version, so the shared fields need this explicit call.
  BaseTicket::Fields(field);
  field("specialEvent", specialEvent);
}

void GameTicket::Fields(Archive& field) {
  field("played", played);
  field("tickets", tickets);
  field("prize", prize);
  field("last", last);
}

List<data::Currency> GameTicket::Prize() const {
  List<data::Currency> prizes;
  if (prize) {
    for (const auto& each : *prize) prizes.Add(data::Currency(each));
  }
  return prizes;
}

DateTime GameTicket::Last() const {
  return last.empty() ? DateTime() : ui::StringExtensions::ParseDateTime(last);
}

void GameTicketData::MaxPerLevelGroup::Fields(Archive& field) {
  field("group", group);
  field("coins", coins);
  field("tokens", tokens);
  field("xp", xp);
}

void GameTicketData::Fields(Archive& field) {
  field("matches", matches);
  field("max", max);
  field("maxQuantity", maxQuantity);
}

}  // namespace tresk::events

/*
 * Loads the ticket configuration, checks it, and serves the prize limits by league and the letters
 * of each ticket's word. Validate comes first: MaxOf needs at least one prize entry, and WordOf
 * cuts a prefix that must be there.
 */
#include "rules/config/ticket_config.h"

#include "platform/base/errors.h"
#include "platform/base/format.h"

namespace tresk::rules {
namespace {

constexpr std::string_view kCurrency = "currency.";
constexpr std::string_view kLetterPrefix = "currency.letters.";

List<std::string> LettersOf(const List<std::string>& currencyIds) {
  // Keeps what follows the last dot: "currency.letters.A" becomes "A". Without a dot, rfind
  // returns npos, and adding 1 wraps to 0, so the whole id is kept.
  return currencyIds.Select([](const std::string& id) { return id.substr(id.rfind('.') + 1); });
}

}  // namespace

void TicketLetters::Fields(Archive& field) {
  field("game", game);
  field("extra", extra);
}

List<std::string> TicketLetters::Game() const { return LettersOf(game); }

List<std::string> TicketLetters::Extra() const { return LettersOf(extra); }

void TicketMaxPrize::Fields(Archive& field) {
  field("coins", coins);
  field("tokens", tokens);
  field("ingredients", ingredients);
  field("divisionBooster", divisionBooster);
}

void TicketKindsMaxPrizes::Fields(Archive& field) {
  field("game", game);
  field("extra", extra);
}

void TicketLeagueMaxPrizes::Fields(Archive& field) {
  field("league", league);
  field("prizes", prizes);
}

void TicketConfig::Fields(Archive& field) {
  field("matchesForGameTicket", matchesForGameTicket);
  field("gameTicketWonAfterXMatches", gameTicketWonAfterXMatches);
  field("maxFreeTickets", maxFreeTickets);
  field("letters", letters);
  field("maxPrizes", maxPrizes);
}

void TicketConfig::Validate() const {
  if (matchesForGameTicket < 1 || gameTicketWonAfterXMatches < 1 || maxFreeTickets < 1)
    throw FormatError("The tickets' counts must be positive");
  if (maxPrizes.IsEmpty()) throw FormatError("The tickets need their prizes");
  for (const auto* word : {&letters.game, &letters.extra}) {
    for (const auto& letter : *word) {
      // The size test refuses an id that is the bare prefix with no letter after it.
      if (!letter.starts_with(kLetterPrefix) || letter.size() <= kLetterPrefix.size())
        throw FormatError(Format("{0} is not a letter", letter));
    }
  }
}

const TicketMaxPrize& TicketConfig::MaxOf(std::string_view type, int league) const {
  const TicketLeagueMaxPrizes* chosen = &maxPrizes[0];
  for (const auto& each : maxPrizes) {
    // Picks the highest league that does not exceed the one asked for, whatever the order of the
    // list: with leagues 1, 3 and 5, league 4 gets the entry of 3. The middle test drops a first
    // entry that lies above the league. If every entry does, the first one stays.
    if (each.league <= league && (chosen->league > league || each.league > chosen->league))
      chosen = &each;
  }
  return type == kGame ? chosen->prizes.game : chosen->prizes.extra;
}

List<std::string> TicketConfig::WordOf(std::string_view type) const {
  return (type == kGame ? letters.game : letters.extra).Select([](const std::string& id) {
    // Removes only "currency.", so "currency.letters.A" becomes "letters.A", unlike the bare
    // letter that LettersOf gives.
    return id.substr(kCurrency.size());
  });
}

}  // namespace tresk::rules

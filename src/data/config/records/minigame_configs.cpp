#include "data/config/records/minigame_configs.h"

namespace tresk::data {
namespace {

List<std::string> LettersOf(const List<std::string>& currencyIds) {
  return currencyIds.Select([](const std::string& id) { return id.substr(id.rfind('.') + 1); });
}

}  // namespace

void KorvexTicketConfig_Letters::Fields(Archive& field) {
  field("game", game);
  field("extra", extra);
}

List<std::string> KorvexTicketConfig_Letters::Game() const { return LettersOf(game); }

List<std::string> KorvexTicketConfig_Letters::Extra() const { return LettersOf(extra); }

void KorvexTicketConfig_MaxPrize::Fields(Archive& field) {
  field("coins", coins);
  field("tokens", tokens);
  field("ingredients", ingredients);
  field("divisionBooster", divisionBooster);
}

void KorvexTicketConfig_LeagueMaxPrizes::Fields(Archive& field) {
  field("game", game);
  field("extra", extra);
}

void KorvexTicketConfig_MaxPrizes::Fields(Archive& field) {
  field("league", league);
  field("prizes", prizes);
}

void KorvexTicketConfig::Fields(Archive& field) {
  field("matchesForGameTicket", matchesForGameTicket);
  field("gameTicketWonAfterXMatches", gameTicketWonAfterXMatches);
  field("maxFreeTickets", maxFreeTickets);
  field("letters", letters);
  field("maxPrizes", maxPrizes);
}

void GuessTheWordPurchasing::Fields(Archive& field) {
  field("newWord", newWord);
  field("vowelPack1", vowelPack1);
  field("vowelPack2", vowelPack2);
  field("vowelPack3", vowelPack3);
  field("consonantPack1", consonantPack1);
  field("consonantPack2", consonantPack2);
}

void KorvexGuessTheWordConfig::Fields(Archive& field) {
  field("type", type);
  field("attempts", attempts);
  field("consonantMatchPrize", consonantMatchPrize);
  field("prizeReduction", prizeReduction);
  field("resetCount", resetCount);
  field("storedWords", storedWords);
  field("adNotFoundTimeout", adNotFoundTimeout);
  field("adUnitsAndroid", adUnitsAndroid);
  field("adUnitsiOS", adUnitsiOS);
  field("purchasing", purchasing);
}

}  // namespace tresk::data

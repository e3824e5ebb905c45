/*
 * Maps the tournament's settings to their configuration keys. The key "matches" appears at two
 * levels: in the tournament it is the list of rounds, and in a round it is a number.
 */
#include "data/config/records/tournament_config.h"

namespace tresk::data {

void MatchConfig::Fields(Archive& field) {
  field("name", name);
  field("matches", matches);
}

void KorvexTournamentConfig::Fields(Archive& field) {
  field("matches", matches);
  field("hardCostToContinue", hardCostToContinue);
  field("minMatchWon", minMatchWon);
  field("minMatchForIAP", minMatchForIAP);
  field("softCostToContinue", softCostToContinue);
  field("aboutToEndTime", aboutToEndTime);
  field("intermediatePrizeReset", intermediatePrizeReset);
  field("intermediatePrizeIAP", intermediatePrizeIAP);
}

}  // namespace tresk::data

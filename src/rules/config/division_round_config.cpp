/*
 * Gives the archive the configuration key of each setting of a division round and of its prison
 * entries. The strings are the configuration's own spelling, so renaming a member must leave its
 * key as it is.
 */
#include "rules/config/division_round_config.h"

namespace tresk::rules {

void DivisionRoundPenaltiesConfig::Fields(Archive& field) {
  field("rank", rank);
  field("penalty", penalty);
}

void DivisionRoundConfig::Fields(Archive& field) {
  field("promoted", promoted);
  field("demoted", demoted);
  field("nextDivision", nextDivision);
  field("prevDivision", prevDivision);
  field("minRankToDemote", minRankToDemote);
  field("rankForScudetto", rankForScudetto);
  field("rankForJoiningChampionship", rankForJoiningChampionship);
  field("rankForChampionshipVanity", rankForChampionshipVanity);
  field("championshipVanityDuration", championshipVanityDuration);
  field("penaltiesForNextRound", penaltiesForNextRound);
}

}  // namespace tresk::rules

/*
 * Reads the division ladder and the rules of its rounds from the config, checks them and answers
 * lookups by level or id. Each Fields method maps the config's keys to members. The ladder is
 * sorted by rank as it is read, and Validate then requires each division's number to equal its
 * index, which OfLevel relies on. TierOf does not clamp as OfLevel does: a division without rules
 * is an error.
 */
#include "server/competitions/divisions/division_rules.h"

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "server/core/config_store.h"

namespace tresk::server::divisions {

void Division::Matchmaking::Fields(Archive& field) { field("maxTeams", maxTeams); }

void Division::Fields(Archive& field) {
  field("division", division);
  field("rank", rank);
  field("name", name);
  field("additionalScheduledEventId", additionalScheduledEventId);
  field("matchmaking", matchmaking);
  field("round", round);
}

// This text is also the prefix of the "_played" counters in clubs' custom data, so another format
// would lose the counts already stored.
std::string Division::Id() const { return Format("division{0}", division); }

void BoosterBundle::Fields(Archive& field) {
  field("id", id);
  field("duration", duration);
}

void DivisionLadder::Fields(Archive& field) {
  field("divisions", divisions);
  field("championshipMultipliersTables", championshipMultipliersTables);
  field("boosterMultiplier", boosterMultiplier);
  field("boosterMultiplierX3", boosterMultiplierX3);
  field("boosterItemType", boosterItemType);
  field("boosterItemTypeX3", boosterItemTypeX3);
  field("boosterShortCode", boosterShortCode);
  field("boosterShortCodeX3", boosterShortCodeX3);
  field("boosterBundlesDuration", boosterBundlesDuration);
  // Sorted on reading alone, so that writing leaves the list as it is.
  if (field.IsReading()) {
    divisions = divisions.OrderBy([](const Division& division) { return division.rank; });
  }
}

void DivisionLadder::Validate() const {
  // Checked first, because OfLevel and Championship both need at least one division.
  if (divisions.IsEmpty()) throw FormatError("\"clubDivision\" has no divisions");
  for (int i = 0; i < divisions.Count(); ++i) {
    // Gaps and duplicates fail here: ranks 0, 1, 1 are refused at index 2.
    if (divisions[i].division != i || divisions[i].rank != i) {
      throw FormatError("The divisions must be numbered from 0 in the order of their ranks");
    }
    if (divisions[i].matchmaking.maxTeams < 2 || divisions[i].matchmaking.maxTeams > 100) {
      throw FormatError("A division's round holds from 2 to 100 clubs");
    }
  }
}

const Division& DivisionLadder::OfLevel(int level) const {
  // With five divisions, level -1 gives the first and level 9 gives the last.
  return divisions[std::clamp(level, 0, divisions.Count() - 1)];
}

Optional<Division> DivisionLadder::ById(std::string_view id) const {
  for (const Division& division : divisions) {
    // Compares the whole text, so "division02" finds nothing.
    if (division.Id() == id) return division;
  }
  return {};
}

bool DivisionLadder::IsChampionshipTable(std::string_view tableId) const {
  return championshipMultipliersTables.Contains(std::string(tableId));
}

void MatchPoints::Fields(Archive& field) {
  field("won", won);
  field("drawn", drawn);
  field("lost", lost);
}

void DivisionTier::Fields(Archive& field) {
  field("division", division);
  field("botMaxScore", botMaxScore);
  field("prizes", prizes);
}

void BotClub::Fields(Archive& field) {
  field("name", name);
  field("bgSprite", bgSprite);
  field("fgSprite", fgSprite);
  field("bgColor", bgColor);
  field("fgColor", fgColor);
}

void DivisionRounds::Fields(Archive& field) {
  field("points", points);
  field("bots", bots);
  field("divisions", divisions);
  field("botClubs", botClubs);
  field("asyncJoinConfig", asyncJoinConfig);
  field("historyLength", historyLength);
  field("championsShown", championsShown);
  field("championshipMultipliers", championshipMultipliers);
}

void DivisionRounds::Validate() const {
  bots.Validate();
  // BotLooks divides by the number of bot clubs, so an empty list cannot be allowed.
  if (botClubs.IsEmpty()) throw FormatError("\"clubDivisionRounds\" names no bot clubs");
  if (historyLength < 1 || championsShown < 1) throw FormatError("Nothing to show");
}

const DivisionTier& DivisionRounds::TierOf(int division) const {
  for (const DivisionTier& tier : divisions) {
    if (tier.division == division) return tier;
  }
  // CheckRounds asks for the tier of each division when the server starts, so a gap shows up then
  // and not in the middle of a round.
  throw ConfigError(Format("\"clubDivisionRounds\" has no rules of division {0}", division));
}

}  // namespace tresk::server::divisions

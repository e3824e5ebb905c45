/*
 * Reads the league settings and answers questions about the ladder. LeagueConfigWrapper copies the
 * leagues once into a list sorted by rank and a map by id. Lookups by position narrow the sorted
 * list by visibility, then by category, so an index has a meaning only together with the category
 * and visibility it was obtained with.
 */
#include "data/config/records/league_config.h"

namespace tresk::data {

void LeagueConfig::Fields(Archive& field) {
  field("league", league);
  field("category", category);
  field("rank", rank);
  field("nameKey", nameKey);
  field("baseUI", baseUI);
  field("fullUI", fullUI);
  field("table", table);
  field("visible", visible);
  field("enabledForBots", enabledForBots);
}

void KorvexLeagueConfig::Fields(Archive& field) {
  field("boosterPopupEnabled", boosterPopupEnabled);
  field("tutorialMinimalVersion", tutorialMinimalVersion);
  field("guaranteeCurrency", guaranteeCurrency);
  field("promotionCurrency", promotionCurrency);
  field("guaranteePurchasing", guaranteePurchasing);
  field("promotionPurchasing", promotionPurchasing);
  field("deactivatedBlocks", deactivatedBlocks);
  field("leagues", leagues);
}

Optional<LeagueConfig> KorvexLeagueConfig::GetByLeague(int league) const {
  return leagues.Find([&](const LeagueConfig& entry) { return entry.league == league; });
}

LeagueConfigWrapper::LeagueConfigWrapper(const List<LeagueConfig>& leagues)
    : all_(leagues.OrderBy(&LeagueConfig::rank)) {
  for (const auto& entry : all_) byId_.Add(entry.league, entry);
}

// Testing the id first turns an unknown league into an empty result, so At is reached only for ids
// the map holds.
Optional<LeagueConfig> LeagueConfigWrapper::operator[](int league) const {
  if (!IsValid(league)) return {};
  return byId_.At(league);
}

List<LeagueConfig> LeagueConfigWrapper::GetAllLeagues(bool includeInvisible) const {
  return includeInvisible ? all_ : all_.Where(&LeagueConfig::visible);
}

List<LeagueConfig> LeagueConfigWrapper::GetCategory(std::string_view category,
                                                    bool includeInvisible) const {
  return GetAllLeagues(includeInvisible).Where([&](const LeagueConfig& entry) {
    return category.empty() || entry.category == category;
  });
}

int LeagueConfigWrapper::GetLength(std::string_view category, bool includeInvisible) const {
  return GetCategory(category, includeInvisible).Count();
}

int LeagueConfigWrapper::FindIndex(int league, std::string_view category,
                                   bool includeInvisible) const {
  return GetCategory(category, includeInvisible).Select(&LeagueConfig::league).IndexOf(league);
}

int LeagueConfigWrapper::GetByIndex(int index, std::string_view category,
                                    bool includeInvisible) const {
  const auto leagues = GetCategory(category, includeInvisible);
  // Must come before the clamp, whose upper bound would be -1 for an empty list, below its lower
  // bound of 0.
  if (leagues.IsEmpty()) throw ArgumentOutOfRangeError("index");
  // With five leagues, -1 becomes 4, the last one; -7 becomes -2 and is clamped to 0; 9 is clamped
  // to 4.
  if (index < 0) index += leagues.Count();
  return leagues[std::clamp(index, 0, leagues.Count() - 1)].league;
}

// Gives back the same id when it is unknown or when no leagues remain after filtering, so neither
// case throws. From index 3 of five leagues, an offset of 4 gives 7, which is clamped to 4.
int LeagueConfigWrapper::GetByOffset(int league, int offset, bool sameCategory,
                                     bool includeInvisible) const {
  if (!IsValid(league)) return league;
  const auto leagues = sameCategory ? GetCategory(byId_.At(league).category, false)
                                    : GetAllLeagues(includeInvisible);
  if (leagues.IsEmpty()) return league;
  const int index = leagues.Select(&LeagueConfig::league).IndexOf(league);
  return leagues[std::clamp(index + offset, 0, leagues.Count() - 1)].league;
}

}  // namespace tresk::data

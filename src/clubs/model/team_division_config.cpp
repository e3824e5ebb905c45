/*
 * Reads the club divisions from the configuration and answers lookups on them. Loading sorts the
 * list by rank, and lookups by level are positions in that sorted list, while lookups by id
 * compare the id built from a division's number. Some optional strings get a built-in default when
 * the configuration leaves them empty.
 */
#include "clubs/model/team_division_config.h"

#include <algorithm>

#include "data/config/tresk_config.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"

namespace tresk::clubs {

void DivisionMatchmakingConfig::Fields(Archive& field) { field("maxTeams", maxTeams); }

void DivisionConfig::Fields(Archive& field) {
  field("division", division);
  field("name", name);
  field("rank", rank);
  field("shortName", shortName);
  field("additionalScheduledEventId", additionalScheduledEventId);
  field("matchmaking", matchmaking);
  field("round", round);
}

std::string DivisionConfig::ID() const { return Format("division{0}", division); }

std::string DivisionConfig::Name() const {
  // The text is both the key and the fallback. An empty name returns at once, without asking for a
  // translation.
  return name.empty() ? name : Localization::TextOr(name, name);
}

void DivisionBoosterStoreInfo::Fields(Archive& field) {
  field("id", id);
  field("duration", duration);
}

void TeamDivisionGenericConfig::Fields(Archive& field) {
  ConfigObject::Fields(field);
  field("bundleUrl", bundleUrl);
  field("boosterShortCode", boosterShortCode);
  field("boosterShortCodeX3", boosterShortCodeX3);
  field("historyDetailsDuration", historyDetailsDuration);
  field("boosterMultiplier", boosterMultiplier);
  field("boosterMultiplierX3", boosterMultiplierX3);
  field("boosterBundlesDuration", boosterBundlesDuration);
  field("endMatchAnimation", endMatchAnimation);
  field("divisions", divisions);
  field("boosterItemType", boosterItemType);
  field("boosterItemTypeX3", boosterItemTypeX3);
  field("championshipMultipliersTables", championshipMultipliersTables);
}

void TeamDivisionGenericConfig::OnAfterDeserialize() {
  // `DivisionIdOfLevel` takes a level as an index into this list, so it relies on this order:
  // ranks 2, 0, 1 become 0, 1, 2.
  divisions = divisions.OrderBy([](const clubs::DivisionConfig& config) { return config.rank; });
}

Optional<DivisionConfig> TeamDivisionGenericConfig::DivisionConfig(
    const std::string& targetId) const {
  for (const auto& division : divisions) {
    if (division.ID() == targetId) return division;
  }
  return {};
}

std::string TeamDivisionGenericConfig::HistoryDetailsDuration() const {
  return historyDetailsDuration.empty() ? "10w" : historyDetailsDuration;
}

std::string TeamDivisionGenericConfig::BoosterItemType() const {
  return boosterItemType.empty() ? BOOSTER_ITEM_TYPE_X2 : boosterItemType;
}

std::string TeamDivisionGenericConfig::BoosterItemTypeX3() const {
  return boosterItemTypeX3.empty() ? BOOSTER_ITEM_TYPE_X3 : boosterItemTypeX3;
}

std::string TeamDivisionGenericConfig::DivisionIdOfLevel(int level) const {
  if (divisions.IsEmpty()) return DIVISION_D;
  // With five divisions, level 7 becomes index 4 and level -1 becomes index 0. The check for an
  // empty list must come first: the upper bound would otherwise be -1, below the lower one, which
  // `std::clamp` doesn't allow.
  return divisions[std::clamp(level, 0, divisions.Count() - 1)].ID();
}

std::string TeamDivisionGenericConfig::FirstDivisionId() {
  const auto config = data::RemoteConfig()->SyncDivisionGenericConfig();
  return config ? config->DivisionIdOfLevel(0) : DIVISION_D;
}

}  // namespace tresk::clubs

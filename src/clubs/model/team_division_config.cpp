#include "clubs/model/team_division_config.h"

#include <algorithm>

#include "data/config/tresk_config.h"
#include "platform/base/format.h"

namespace tresk::clubs {

void DivisionConfig::Fields(Archive& field) {
  field("division", division);
  field("rank", rank);
}

std::string DivisionConfig::ID() const { return Format("division{0}", division); }

void TeamDivisionGenericConfig::Fields(Archive& field) {
  ConfigObject::Fields(field);
  field("divisions", divisions);
}

void TeamDivisionGenericConfig::OnAfterDeserialize() {
  divisions = divisions.OrderBy([](const DivisionConfig& config) { return config.rank; });
}

std::string TeamDivisionGenericConfig::DivisionIdOfLevel(int level) const {
  if (divisions.IsEmpty()) return "division0";
  return divisions[std::clamp(level, 0, divisions.Count() - 1)].ID();
}

std::string TeamDivisionGenericConfig::FirstDivisionId() {
  const auto config = data::RemoteConfig()->SyncDivisionGenericConfig();
  return config ? config->DivisionIdOfLevel(0) : "division0";
}

}  // namespace tresk::clubs

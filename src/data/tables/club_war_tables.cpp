/*
 * Finds the first registered war that claims a table; the pointer refers to the registry's own
 * entry.
 */
#include "data/tables/club_war_tables.h"

#include "platform/engine/scene/registry.h"

namespace tresk::data {

const ClubWarHooks* ClubWarOfTable(std::string_view tableId) {
  for (const ClubWarHooks& war : Registry<ClubWarHooks>::All()) {
    if (war.isWarTable && war.isWarTable(tableId)) return &war;
  }
  return nullptr;
}

}  // namespace tresk::data

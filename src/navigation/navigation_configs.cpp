/*
 * Ties the members of the navigation settings to their keys in an archive, one `Fields` method for
 * each struct.
 */
#include "navigation/navigation_configs.h"

#include "platform/base/archive.h"

namespace tresk::navigation {

// The quoted keys, not the member names, are what the archive sees, so a member can be renamed
// while its key stays.
void UpdatingCachingPanelConfig::Fields(Archive& field) {
  field("contextAutoExpirationEnabled", contextAutoExpirationEnabled);
  field("contextValidity", contextValidity);
  field("autoRefreshFillersOnTimer", autoRefreshFillersOnTimer);
}

void ParametersOverride::Fields(Archive& field) {
  field("className", className);
  field("priority", priority);
  field("activeOnRerun", activeOnRerun);
}

void AuthoritiesConfig::Fields(Archive& field) {
  field("asyncRerunEnabled", asyncRerunEnabled);
  // A list of structs, whose elements have their own keys in `ParametersOverride::Fields`.
  field("parametersOverrides", parametersOverrides);
}

}  // namespace tresk::navigation

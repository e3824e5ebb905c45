#include "progression/season_pass/season_pass_install.h"

#include "platform/engine/application/app_builder.h"

namespace tresk::progression {

void InstallSeasonPass(AppBuilder&) {}

}  // namespace tresk::progression

#pragma once

#include "platform/engine/application/app_builder.h"

namespace tresk::social {

/// The player's own profile and the cards of the others, the report popup, the customization,
/// the monthly summaries and the older profile screens.
void InstallProfile(AppBuilder& app);

}  // namespace tresk::social

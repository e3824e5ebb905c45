#pragma once

#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/node.h"

namespace tresk::clubs {

void BuildTeamEventLeaderboardPanel(Node panel);
/// The club event spot: its records, its panel and its authority at home, all dormant.
void InstallTeamEvent(AppBuilder& app);

}  // namespace tresk::clubs

#pragma once

#include <string_view>

#include "bots/bot.h"
#include "rules/game_mode.h"

namespace tresk::bots {

/// The search bot as the tables tune it.
Ref<IBot> MakeSearchBot(int iterationsPerCard, int legalMoves);

/// The bot of a strength key ("strong", "medium" or "weak"); empty for any other key.
Ref<IBot> MakeBotOfStrength(std::string_view key, const rules::GameMode& mode);

}  // namespace tresk::bots

#pragma once

#include <functional>
#include <string>

#include "platform/base/json.h"
#include "platform/base/ordered_map.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// What each minigame tells the hub of the caller's progress: {`id`, `targetValue`,
/// `currentValue`, `prizes`}. A minigame adds its maker from its own `Install`; one that the
/// configuration enables without a maker is not listed.
struct MinigameStatuses {
  OrderedMap<std::string, std::function<Json(Call&)>> makers;
};
/// One maker's answer.
Json MinigameStatusJson(std::string_view id, int64_t target, int64_t current,
                        Json prizes = Json::Array());

/// The hub, "Minigames_GetStatus", and every minigame's server side.
void InstallMinigames(ServerBuilder& server);

}  // namespace tresk::server

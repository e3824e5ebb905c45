#pragma once

#include <string>

#include "platform/base/action.h"

namespace tresk {

/// Registers "persistentDataPath", "currentRoom", "userId" and the wrapper "whenNameStartsWith".
void RegisterLayoutRenderers();

/// "${currentRoom}": the id of the match, for as long as the owner of the callback lives.
struct RoomLayoutRenderer {
  static void SetRoom(Func<std::string()> matchId);
};

/// "${userId}": the id of the player, for as long as the owner of the callback lives.
struct UserLayoutRenderer {
  static void SetUser(Func<std::string()> userId);
};

}  // namespace tresk

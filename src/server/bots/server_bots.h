#pragma once

#include <cstdint>
#include <string>

#include "platform/base/list.h"

namespace tresk::server {

class Call;
class ServerBuilder;

/// A bot that the server itself shows among players, such as a rival on a board.
struct ServerBot {
  std::string id;
  std::string name;
  /// A stock portrait of the game: "ui/avatars/3".
  std::string picture;
  int level = 1;
};

/// Draws a bot near the level from the seed alone: the same seed gives the same bot. Its first
/// name is none of `taken`'s, while the names of the server-only "botNames" last.
ServerBot MakeBot(Call& call, uint64_t seed, int nearLevel, const List<std::string>& taken = {});

/// The names that the bots are drawn from.
void InstallServerBots(ServerBuilder& server);

}  // namespace tresk::server

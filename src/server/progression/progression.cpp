#include "server/progression/progression.h"

#include "server/progression/season_pass.h"

namespace tresk::server {

void InstallProgression(ServerBuilder& server) { InstallSeasonPass(server); }

}  // namespace tresk::server

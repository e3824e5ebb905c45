#include "server/features.h"

#include "server/accounts/accounts.h"
#include "server/configs/configs.h"
#include "server/devices/devices.h"
#include "server/multiplayer/multiplayer.h"
#include "server/notifications/notifications.h"
#include "server/players/players.h"

namespace tresk::server {

void InstallFeatures(ServerBuilder& server) {
  InstallAccounts(server);
  InstallNotifications(server);
  InstallDevices(server);
  InstallConfigs(server);
  InstallPlayers(server);
  InstallMultiplayer(server);
}

}  // namespace tresk::server

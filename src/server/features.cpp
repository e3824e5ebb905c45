#include "server/features.h"

#include "server/accounts/accounts.h"
#include "server/devices/devices.h"
#include "server/notifications/notifications.h"

namespace tresk::server {

void InstallFeatures(ServerBuilder& server) {
  InstallAccounts(server);
  InstallNotifications(server);
  InstallDevices(server);
}

}  // namespace tresk::server

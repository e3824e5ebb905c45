#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace tresk::server {

class Call;
class ServerBuilder;

struct Notification {
  /// Tells the client's services whose it is.
  int code = 0;
  /// Reaches the client as JSON text.
  Json content = Json::Object();
  std::string subject;
  std::string senderId;
  /// Also kept until the player deletes it, so that it reaches one who is offline.
  bool persistent = false;
};

/// Pushes a notification to every socket of a player, and gives its id.
std::string Notify(Call& call, std::string_view userId, const Notification& notification);

/// Listing and deleting the notifications that were kept.
void InstallNotifications(ServerBuilder& server);

}  // namespace tresk::server

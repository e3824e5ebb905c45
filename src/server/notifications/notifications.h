#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"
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

/// The quick notifications, which the client always takes whole, at open-app and by push:
/// `server.Use<QuickNotifications>().makers.push_back(VideoHook)`, where each maker gives one
/// {"type", "notification": {"count", "scheduled", "data"}} of the player whose id it is given,
/// who need not be the caller: read that player through `Player(call, userId)`.
struct QuickNotifications {
  std::vector<std::function<Json(Call&, const std::string& userId)>> makers;
};
/// One maker's answer: {"type", "notification": {"count", "scheduled", "data"}}.
Json QuickNotificationJson(std::string_view type, int64_t count, DateTime scheduled,
                           Json data = "");
/// Sends the caller all of them again, after a change of one.
void PushQuickNotifications(Call& call);
/// The same for any player, such as a club-mate, or the players of an event that a timer closes.
void PushQuickNotifications(Call& call, const std::string& userId);

/// Listing and deleting the notifications that were kept, and the quick notifications at open-app.
void InstallNotifications(ServerBuilder& server);

}  // namespace tresk::server

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/base/json.h"
#include "platform/base/optional.h"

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

/// Tells a player's inbox that the status of one of its notifications changed on the server (a
/// gift paid, a row deleted), so that it builds its list again: code 88888.
void NotifyStatusChanged(Call& call, std::string_view userId);

/// The quick notifications, which the client always takes whole, at open-app and by push:
/// `server.Use<QuickNotifications>().makers.push_back(VideoHook)`, where each maker gives one
/// {"type", "notification": {"count", "scheduled", "data"}} of the player whose id it is given,
/// who need not be the caller: read that player through `Player(call, userId)`.
struct QuickNotifications {
  std::vector<std::function<Json(Call&, const std::string& userId)>> makers;
};
/// One maker's answer: {"type", "notification": {"count", "scheduled", "data"}}, due from
/// `scheduled`, which may lie ahead (a video that will be ready then).
Json QuickNotificationJson(std::string_view type, int64_t count, DateTime scheduled,
                           Json data = "");
/// The answer of a maker that tells of something that came about at `since` (the piggy filled, the
/// war began): due since that moment, whenever it is delivered. Never stamp it with the server's
/// now: a player's clock, set by a web date to the second, may run a second behind the server's,
/// and would read it as not due yet when the game looks once, on coming home. Without a `since`
/// nothing has come about, and the count is 0.
Json QuickNotificationSince(std::string_view type, const Optional<DateTime>& since,
                            int64_t count = 1, Json data = "");
/// Sends the caller all of them again, after a change of one.
void PushQuickNotifications(Call& call);
/// The same for any player, such as a club-mate, or the players of an event that a timer closes.
void PushQuickNotifications(Call& call, const std::string& userId);

/// Listing and deleting the notifications that were kept, and the quick notifications at open-app.
void InstallNotifications(ServerBuilder& server);

}  // namespace tresk::server

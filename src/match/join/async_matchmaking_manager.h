#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "foundation/services/located.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {

struct AsyncMatchmakingNotification;

/// The code of the server's notification of such an entry, as the notifications' table has it.
inline constexpr int kAsyncJoinEventCode = 15001;

/// Enters the player into the league and club-division events that the server lists, and follows
/// the server's notifications of such entries.
class AsyncMatchmakingManager : public Component {
 public:
  void Start() override;

  /// Joins every listed event, in the listed order, without waiting for one before the next; ends
  /// when all have been joined. The clubs controller awaits it after a create or a join.
  Promise<> JoinEvents();

  /// The server told of an entry into an event of this type ("league", "clubDivision"), and the
  /// entry was joined: the features of that type fetch their state again.
  Event<const std::string&> OnEventJoined;

 private:
  void OnNotificationReceived(const AsyncMatchmakingNotification& notification);
  void ElaborateNotification(const AsyncMatchmakingNotification& notification);
  Task<> JoinAll();
};

}  // namespace tresk::match

TRESK_LOCATED(AsyncMatchmakingManager, match::AsyncMatchmakingManager)

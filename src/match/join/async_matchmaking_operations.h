#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/archive.h"

namespace tresk::match {

struct AsyncMatchmakingRequest {
  void Fields(Archive&) {}
};

struct AsyncMatchmakingGetJoinEventConfigResponse {
  void Fields(Archive& field) { field("eventJoinConfigs", eventJoinConfigs); }

  /// Opaque ids that the server made; they go back to it unchanged.
  List<std::string> eventJoinConfigs;
};

struct AsyncMatchmakingJoinEventsRequest {
  void Fields(Archive& field) { field("eventConfigs", eventConfigs); }

  List<std::string> eventConfigs;
};

struct AsyncMatchmakingJoinEventResponse {
  void Fields(Archive&) {}
};

/// The content of a notification that the player has been entered into an event.
struct AsyncMatchmakingNotification {
  void Fields(Archive& field) {
    field("eventType", eventType);
    field("asyncJoinConfig", asyncJoinConfig);
  }

  /// "league", "clubDivision" or another kind.
  std::string eventType;
  std::string asyncJoinConfig;
};

Promise<AsyncMatchmakingGetJoinEventConfigResponse> AsyncMatchmakingGetJoinEventsConfigs();
/// Sends the configuration text itself as the payload.
Promise<> AsyncMatchmakingJoinEvent(const std::string& config);
/// Enters the player into several events in one call, in the order given.
Promise<> AsyncMatchmakingJoinEvents(List<std::string> configs);

}  // namespace tresk::match

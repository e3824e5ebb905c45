/*
 * Wraps the server's matchmaking calls as promises. Two of them send a request record through
 * `cloud::Call`; joining a single event goes straight to the client, its payload being plain text.
 */
#include "match/join/async_matchmaking_operations.h"

#include "cloud/operations.h"

namespace tresk::match {

Promise<AsyncMatchmakingGetJoinEventConfigResponse> AsyncMatchmakingGetJoinEventsConfigs() {
  return cloud::Call<AsyncMatchmakingGetJoinEventConfigResponse>(
      "AsyncMatchmaking_GetJoinEventsConfigs", AsyncMatchmakingRequest{});
}

Promise<> AsyncMatchmakingJoinEvent(const std::string& config) {
  return cloud::Execute([&](cloud::ITreskNovriseUserContext& context) -> Promise<> {
    return context.Client()->RpcAsync("AsyncMatchmaking_JoinEvent", config);
  });
}

Promise<> AsyncMatchmakingJoinEvents(List<std::string> configs) {
  AsyncMatchmakingJoinEventsRequest request;
  request.eventConfigs = std::move(configs);
  // The answer has no fields, so only success or failure is passed on.
  return Promise<>(
      cloud::Call<AsyncMatchmakingJoinEventResponse>("AsyncMatchmaking_JoinEvents", request));
}

}  // namespace tresk::match

/*
 * Joins matchmaking events on two occasions: once the app has opened, for every configuration that
 * the server lists, and on a notification, for the one that it carries. Only the second raises
 * `OnEventJoined`, and only after its join has succeeded.
 */
#include "match/join/async_matchmaking_manager.h"

#include "app/app_initializer.h"
#include "backend/adapters/notifications.h"
#include "foundation/services/service_locator.h"
#include "match/join/async_matchmaking_operations.h"

namespace tresk::match {

void AsyncMatchmakingManager::Start() {
  backend::OnNotification(*this, kAsyncJoinEventCode,
                          &AsyncMatchmakingManager::OnNotificationReceived);
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, [this] { JoinEvents().Forget(); });
  }
}

Promise<> AsyncMatchmakingManager::JoinEvents() { return JoinAll(); }

Task<> AsyncMatchmakingManager::JoinAll() {
  const auto answer = co_await AsyncMatchmakingGetJoinEventsConfigs();
  List<Promise<>> joins;
  for (const std::string& config : answer.eventJoinConfigs) {
    joins.Add(AsyncMatchmakingJoinEvent(config));
  }
  // All the joins are under way by now. One that fails ends this wait with its error, but the
  // others have been sent all the same.
  for (const Promise<>& join : joins) co_await join;
}

void AsyncMatchmakingManager::OnNotificationReceived(
    const AsyncMatchmakingNotification& notification) {
  AsyncMatchmakingJoinEvent(notification.asyncJoinConfig)
      .Then(this, [this, notification] { ElaborateNotification(notification); })
      .Forget();
}

void AsyncMatchmakingManager::ElaborateNotification(
    const AsyncMatchmakingNotification& notification) {
  OnEventJoined.RaiseGuarded(notification.eventType);
}

}  // namespace tresk::match

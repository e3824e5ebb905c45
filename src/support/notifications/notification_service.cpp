/*
 * Passes each socket notification on as an event, and reads or deletes the stored ones through the
 * game server's client. Reading goes page by page, then asks the server to delete the stale
 * entries before returning the rest. A failed bulk deletion is logged and dropped, while a failed
 * single one reaches the caller.
 */
#include "support/notifications/notification_service.h"

#include "backend/adapters/i_korvex_client.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/log.h"

namespace tresk::support {
namespace {

constexpr int kDeleteBatchSize = 99;

Ref<backend::IKorvexClient> Client() { return Services::Get<backend::IKorvexClient>(); }

// Covers Unknown, -20000, and TeamJoinRequest, 154, so GetAllNotifications returns neither.
bool IsStale(const net::ApiNotification& notification) {
  return notification.Code < 0 || notification.Code == TreskNotificationsCodes::TeamJoinRequest;
}

}  // namespace

Task<List<net::ApiNotification>> TreskNotificationService::GetAllNotifications(
    int limitPerIteration, int iterations) {
  co_await Initialized();
  List<net::ApiNotification> all;
  std::string cursor;
  for (int i = 0; i < iterations; ++i) {
    const auto page = co_await Client()->ListNotificationsAsync(limitPerIteration, cursor);
    all.AddRange(page.Notifications);
    cursor = page.CacheableCursor;
    // A short page is the last: with a limit of 100, a page of 40 ends the loop without another
    // request.
    if (page.Notifications.Count() < limitPerIteration) break;
  }
  // The ids are collected while the stale entries are still in the list.
  co_await DeleteNakamaNotifications(all.Where(IsStale).Select(&net::ApiNotification::Id));
  all.RemoveAll(IsStale);
  co_return all;
}

Task<> TreskNotificationService::DeletePermanentNotification(std::string id) {
  const List<std::string> ids = {id};
  // Settled hands the failure back as a value, so it can be logged before it is thrown on.
  const auto deleted = co_await Settled(Client()->DeleteNotificationsAsync(ids));
  if (deleted) co_return;
  LogWarning(deleted.Error().ToString());
  deleted.Error().Throw();
}

Task<> TreskNotificationService::DeleteNakamaNotifications(List<std::string> toDelete) {
  List<Task<>> batches;
  // 200 ids make batches of 99, 99 and 2, and an empty list makes none.
  for (int first = 0; first < toDelete.Count(); first += kDeleteBatchSize) {
    const int count = std::min(kDeleteBatchSize, toDelete.Count() - first);
    batches.Add(Client()->DeleteNotificationsAsync(toDelete.GetRange(first, count)));
  }
  const auto deleted = co_await Settled(WhenAll(batches));
  if (!deleted) LogException(deleted.Error());
}

void TreskNotificationService::OnListening() {
  ServiceLocator::Log()->Verbose("Notifications Initialzed");
}

void TreskNotificationService::OnNotification(const net::ApiNotification& notification) {
  OnNotificationReceived.RaiseGuarded(notification);
}

}  // namespace tresk::support

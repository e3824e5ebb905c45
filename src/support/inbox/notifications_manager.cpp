/*
 * Builds the player's inbox and keeps it as cachedContext, which the unread count, the lookup by
 * id and the popup choice read. Inject collects the handlers, Init hooks the open-app event, and
 * OnOpenappDone then subscribes to pushes, feeds and the socket and starts a refresh. A build
 * passes the stored notifications through the handlers, lays the cloud's statuses over them and
 * sorts the result. A push either adds one entry to the kept list or causes a new build. Reads and
 * deletions go from an id to the listed entry and on to the handler of its type, such as the
 * ServerKeptHandler at the end.
 */
#include "support/inbox/notifications_manager.h"

#include <tuple>
#include <utility>

#include "app/app_initializer.h"
#include "backend/adapters/i_korvex_client.h"
#include "backend/adapters/i_korvex_socket.h"
#include "cloud/i_user_manager.h"
#include "cloud/users/notification_status_calls.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "foundation/time/now_provider.h"
#include "platform/base/log.h"
#include "platform/engine/scene/registry.h"
#include "support/notifications/notification_service.h"

namespace tresk::support {
namespace {

constexpr int kNotificationsPerPage = 100;
constexpr int kPages = 15;

Ref<ITreskNotificationService> NotificationService() {
  return Services::Get<ITreskNotificationService>();
}

}  // namespace

// A moving date, counted from the call: asked for on 1 March at noon, it gives 8 March at noon.
// DeleteOnServer passes it with the deleted status.
DateTime NotificationsManager::DefaultExpireTime() {
  return TrustedUtcNow().AddDays(kExpirationAfterDays);
}

// A date a hundred years ahead stands in for "never", as the calls take a date. ReadOnServer
// passes it with the read status.
DateTime NotificationsManager::NeverExpireTime() { return TrustedUtcNow().AddYears(100); }

void NotificationsManager::Inject(Container&) {
  // Both lists are emptied first, so a second Inject replaces the handlers instead of doubling
  // them.
  handlers.Clear();
  typedHandlers.Clear();
  for (const NotificationHandlerKind& kind : Registry<NotificationHandlerKind>::All()) {
    (kind.options.typed ? typedHandlers : handlers)
        .Add({.type = kind.type,
              .handler = kind.handler,
              .forceReloadAfterNotification = kind.options.forceReloadAfterNotification});
  }
}

void NotificationsManager::Init() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    // Unsubscribing first keeps a single subscription when Init runs again; the handlers below do
    // the same for each event they follow.
    initializer->OpenAppDone.Unsubscribe(*this);
    initializer->OpenAppDone.Subscribe(this, &NotificationsManager::OnOpenappDone);
  }
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Unsubscribe(*this);
    users->LoginLogout.Subscribe(this, &NotificationsManager::UserManagerOnLoginLogout);
  }
}

// Runs at each open-app, so it also takes up again the list-changed event and the feeds that a
// login or logout has dropped.
void NotificationsManager::OnOpenappDone() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->NotificationsListChanged.Unsubscribe(*this);
    users->NotificationsListChanged.Subscribe(this, &NotificationsManager::OnListChanged);
  }
  for (const InboxFeed& feed : Registry<InboxFeed>::All()) {
    feed.leave(*this);
    feed.follow(*this);
  }
  if (Services::CanGet<ITreskNotificationService>()) {
    auto& received = NotificationService()->OnNotificationReceived;
    received.Unsubscribe(*this);
    received.Subscribe(this, &NotificationsManager::OnServerNotification);
  }
  const auto client = Services::GetIfRegistered<backend::IKorvexClient>();
  if (const auto socket = client ? client->Socket() : nullptr) {
    socket->Closed.Unsubscribe(*this);
    socket->Closed.Subscribe(this, &NotificationsManager::OnSocketClosed);
    socket->Connected.Unsubscribe(*this);
    socket->Connected.Subscribe(this, &NotificationsManager::OnSocketConnected);
  }
  RefreshContext().Forget();
}

// The server pushes a new notification to the sockets open at that moment only: what came while
// the socket was down is read again from what the server stores, once it is back.
void NotificationsManager::OnSocketConnected() {
  // The exchange clears the flag before Ready() is tested, so several closes lead to one reload at
  // most. With no list kept the flag is dropped without a reload.
  if (std::exchange(pushesMissed_, false) && Ready()) ForceRefreshContext().Forget();
}

// Leaves only the list-changed event and the feeds; the subscriptions to server notifications and
// to the socket stay.
void NotificationsManager::UserManagerOnLoginLogout() {
  if (const auto users = ServiceLocator::UserManager()) {
    users->NotificationsListChanged.Unsubscribe(*this);
  }
  for (const InboxFeed& feed : Registry<InboxFeed>::All()) feed.leave(*this);
}

List<NotificationsManager::HandlerObject> NotificationsManager::AllHandlers() const {
  // A copy, so that adding the typed handlers leaves the member list as it is. The untyped ones
  // come first, which matters to the lookup by type.
  auto all = handlers;
  all.AddRange(typedHandlers);
  return all;
}

// The first match wins: were a type registered both untyped and typed, the untyped handler would
// be returned.
Optional<NotificationsManager::HandlerObject> NotificationsManager::GetHandlerForNotification(
    NotificationType type) const {
  return AllHandlers().Find([type](const HandlerObject& each) { return each.type == type; });
}

// Counted afresh at each call, as entries change their own flags. Of three listed entries, one
// read and one that has marked itself deleted, the count is 1.
int NotificationsManager::GetNotificationCount() {
  if (!cachedContext) return 0;
  return cachedContext->Notifications.Count(
      [](const Ref<INotification>& each) { return !each->Deleted() && !each->Read(); });
}

// The order matters: the handlers turn the stored notifications into entries, the statuses are
// then set on those entries, and only after that can the deleted ones be told apart and the rest
// sorted.
Promise<Ref<NotificationListContext>> NotificationsManager::DoGetContext(Ref<navigation::NoArgs>) {
  const auto stored =
      co_await NotificationService()->GetAllNotifications(kNotificationsPerPage, kPages);
  List<Promise<List<Ref<INotification>>>> loads;
  // Each handler is given the whole stored list and picks out its own kinds. One whose object is
  // not there is skipped, so its notifications are missing from this build.
  for (const auto& each : AllHandlers()) {
    if (const auto handler = each.Handler()) loads.Add(handler->LoadNotifications(stored));
  }
  const auto loaded = co_await Promise<>::All(loads);

  List<Ref<INotification>> merged;
  for (const auto& batch : loaded) {
    for (const auto& notification : batch) {
      // Handlers may return null entries, which are dropped, and an entry that is already merged
      // is not added twice.
      if (notification && !merged.Contains(notification)) merged.Add(notification);
    }
  }

  const auto statuses = co_await cloud::GetNotificationsStatus();
  for (const auto& notification : merged) {
    const auto status = statuses.Of(notification->Id());
    // An entry without a status keeps the flags its handler gave it.
    if (!status) continue;
    notification->SetRead(status->read);
    notification->SetDeleted(status->deleted);
    notification->SetClaimed(status->claimed);
  }

  auto context = MakeRef<NotificationListContext>();
  context->Notifications =
      merged.Where([](const Ref<INotification>& each) { return !each->Deleted(); })
          .OrderBy([](const Ref<INotification>& each) {
            // Lowest SortOrder first, then unread before read, since false sorts before true, then
            // newest first through the negated ticks. With equal SortOrder, an unread entry of
            // tick 100 precedes a read one of tick 200; if both are unread, -200 sorts before -100
            // and the newer one leads.
            return std::tuple(each->SortOrder(), each->Read(), -each->Created().Ticks());
          });

  // Goes over merged, as the context no longer holds the deleted entries. This also retries the
  // removal of one whose deleted status was saved but whose removal then failed in DeleteOnServer.
  List<Task<>> deletions;
  for (const auto& notification : merged) {
    if (notification->Deleted()) {
      deletions.Add(NotificationService()->DeletePermanentNotification(notification->Id()));
    }
  }
  co_await WhenAll(deletions);
  co_return context;
}

// Listeners are told the unread count once the context is there, and nothing is raised when
// GetContext gives no list.
Task<> NotificationsManager::RefreshContext() {
  const auto context = co_await GetContext();
  if (context.As<NotificationListContext>()) {
    _onNotificationUpdated.Raise(GetNotificationCount());
  }
}

Task<> NotificationsManager::ForceRefreshContext() {
  // Without this, GetContext could answer with the list already kept.
  InvalidateCachedContext();
  co_await RefreshContext();
}

// True means that a rebuild has been started and the caller must stop: the rebuild reads the
// notification from the server.
bool NotificationsManager::ReadAgainWithoutAList() {
  if (Ready()) return false;
  ForceRefreshContext().Forget();
  return true;
}

void NotificationsManager::OnNotificationReceived(const net::ApiNotification& obj) {
  if (ReadAgainWithoutAList()) return;
  // Elaborate takes its notification by value because it is not awaited here and may still run
  // after the caller's reference has gone.
  Elaborate(obj).Forget();
}

Task<> NotificationsManager::Elaborate(net::ApiNotification notification) {
  const auto type = GetNotificationType(notification);
  if (type == NotificationType::NotificationStatus) {
    // A status notification concerns entries already there, so it has no handler of its own and
    // the whole list is read again.
    co_await ForceRefreshContext();
    co_return;
  }
  const auto found = GetHandlerForNotification(type);
  if (!found) co_return;
  const auto handler = found->Handler();
  if (!handler) co_return;
  co_await Added(*found, co_await handler->ElaborateNewNotification(notification));
}

// Ends the path of a new notification, typed or not. The handler has already run; with
// forceReloadAfterNotification its entry is discarded in favour of a full rebuild, otherwise the
// entry goes to the end of the list and is sorted in at the next build.
Task<> NotificationsManager::Added(HandlerObject handler, Ref<INotification> notification) {
  if (handler.forceReloadAfterNotification) {
    co_await ForceRefreshContext();
    co_return;
  }
  // The list is tested again here, as it may have been dropped while the handler was awaited.
  if (!notification || !cachedContext) co_return;
  cachedContext->Notifications.Add(notification);
  _onNotificationUpdated.Raise(GetNotificationCount());
}

Promise<bool> NotificationsManager::OnNotificationRead(std::string id) {
  return Route(std::move(id), true);
}

Promise<bool> NotificationsManager::OnNotificationDeleted(std::string id) {
  // The id is copied, not moved as in OnNotificationRead, because the filter below needs it after
  // the await. That filter runs whatever the result, and goes by the entry's own flag.
  const bool done = co_await Route(id, false);
  // The list shows at once what its next load would: a notification that has marked itself
  // deleted is gone from it.
  if (cachedContext && cachedContext->Notifications.RemoveAll([&](const Ref<INotification>& each) {
        return each->Id() == id && each->Deleted();
      }) > 0) {
    _onNotificationUpdated.Raise(GetNotificationCount());
  }
  co_return done;
}

Optional<Ref<INotification>> NotificationsManager::Listed(const std::string& id) const {
  if (!cachedContext) return {};
  return cachedContext->Notifications.Find(
      [&](const Ref<INotification>& each) { return each->Id() == id; });
}

// False when there is no list, no such id, no handler for the type or no handler object; otherwise
// the handler's own answer. It neither changes the list nor raises the event.
Task<bool> NotificationsManager::Route(std::string id, bool read) {
  const auto notification = Listed(id);
  if (!notification) co_return false;
  const auto found = GetHandlerForNotification((*notification)->Type());
  if (!found) co_return false;
  const auto handler = found->Handler();
  if (!handler) co_return false;
  co_return co_await (read ? handler->ReadNotification(*notification)
                           : handler->DeleteNotification(*notification));
}

Optional<std::string> NotificationsManager::HasAuthorityToShow() const {
  if (!cachedContext) return {};
  // On 10 March at noon this is 3 March at noon, and an entry created at exactly that moment is
  // already too old. Find takes the first match in list order.
  const DateTime since = TrustedUtcNow().AddDays(-kExpirationAfterDays);
  const auto chosen = cachedContext->Notifications.Find([&](const Ref<INotification>& each) {
    return !each->Read() && each->Created() > since && each->TriggerAuthority();
  });
  if (!chosen) return {};
  return (*chosen)->Id();
}

namespace {

List<Ref<INotification>> ReadEachOf(
    NotificationType type, const List<net::ApiNotification>& raw,
    const std::function<Ref<INotification>(const net::ApiNotification&)>& convert,
    std::string_view tag, std::string_view what) {
  List<Ref<INotification>> entries;
  for (const auto& notification : raw) {
    if (GetNotificationType(notification) != type) continue;
    // Caught one by one, so that a payload that cannot be converted costs only its own entry and
    // not the whole inbox.
    try {
      entries.Add(convert(notification));
    } catch (const Error& error) {
      LogError("{0} The {1} {2} cannot be read: {3}", tag, what, notification.Id, error.Message());
    }
  }
  return entries;
}

Promise<bool> ReadOnServer(std::string id, std::string tag) {
  // Settled turns a failure into a value, so the caller gets false and a log line rather than an
  // exception.
  const auto read =
      co_await Settled(cloud::Notification_Read(id, NotificationsManager::NeverExpireTime()));
  if (!read) LogError("{0} Not marked read: {1}", tag, read.Error().Message());
  co_return static_cast<bool>(read);
}

// The status is saved before the notification is removed. If saving fails, nothing is removed; if
// only the removal fails, the answer is false but the status stands, and the next build leaves the
// entry out.
Promise<bool> DeleteOnServer(std::string id, std::string tag) {
  const auto deleted =
      co_await Settled(cloud::Notification_Delete(id, NotificationsManager::DefaultExpireTime()));
  if (!deleted) {
    LogError("{0} Not deleted: {1}", tag, deleted.Error().Message());
    co_return false;
  }
  const auto removed = co_await Settled(NotificationService()->DeletePermanentNotification(id));
  if (!removed) LogError("{0} Not removed: {1}", tag, removed.Error().Message());
  co_return static_cast<bool>(removed);
}

}  // namespace

ServerKeptHandler::ServerKeptHandler(NotificationType type, Convert convert, std::string tag,
                                     std::string what)
    : type_(type), convert_(std::move(convert)), tag_(std::move(tag)), what_(std::move(what)) {}

ServerKeptHandler::~ServerKeptHandler() = default;

Promise<List<Ref<INotification>>> ServerKeptHandler::LoadNotifications(
    List<net::ApiNotification> rawNotification) {
  co_return ReadEachOf(type_, rawNotification, convert_, tag_, what_);
}

// The type is not checked again, as Elaborate chose this handler by it. An error in the conversion
// is not caught here, unlike in LoadNotifications, and reaches the awaiting caller.
Promise<Ref<INotification>> ServerKeptHandler::ElaborateNewNotification(
    net::ApiNotification newNotification) {
  co_return convert_(newNotification);
}

Promise<bool> ServerKeptHandler::ReadNotification(Ref<INotification> notification) {
  return ReadOnServer(notification->Id(), tag_);
}

Promise<bool> ServerKeptHandler::DeleteNotification(Ref<INotification> notification) {
  return DeleteOnServer(notification->Id(), tag_);
}

}  // namespace tresk::support

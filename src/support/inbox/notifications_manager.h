#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/services/located.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "support/badges/notification_source.h"
#include "support/inbox/notification_handler.h"

namespace tresk::support {

/// The inbox as the list panel shows it, in its order.
class NotificationsManager;

/// Notifications that come from a feature's own service rather than from the server, as a friend's
/// request does: the inbox follows the feed from each open-app, and leaves it when the player signs
/// in or out. The folder that owns the service adds it (`app.Add`).
struct InboxFeed {
  std::function<void(NotificationsManager&)> follow;
  std::function<void(NotificationsManager&)> leave;
};

struct NotificationListContext : RefCounted, navigation::IPanelContext {
  List<Ref<INotification>> Notifications;
};

/// The player's inbox: `ServiceLocator::NotificationsManager()`. It knows no kind itself: each
/// feature registers a handler (`AddNotificationHandler`), and the manager merges what they make
/// with the statuses that the server keeps, orders it, counts the unread ones for the badges and
/// routes new server notifications. `Init` must have run before the list is wanted.
class NotificationsManager
    : public navigation::CachingPanelContextProvider<NotificationListContext>,
      public INotificationSource {
 public:
  static constexpr int kExpirationAfterDays = 7;

  struct HandlerObject {
    /// Empty when the handler's object is not there.
    Handle<INotificationHandler<>> Handler() const { return handler ? handler() : nullptr; }

    NotificationType type = NotificationType::Unknown;
    std::function<Handle<INotificationHandler<>>()> handler;
    bool forceReloadAfterNotification = true;
  };

  /// Takes the handlers that the features registered.
  void Inject(Container& container) override;
  void Init();

  bool Ready() const { return static_cast<bool>(cachedContext); }
  List<HandlerObject> AllHandlers() const;
  Optional<HandlerObject> GetHandlerForNotification(NotificationType type) const;

  navigation::MotraEventInt& OnNotificationUpdated() override { return _onNotificationUpdated; }
  /// The unread ones that are listed; 0 before the first build.
  int GetNotificationCount() override;

  Task<> RefreshContext();
  /// Builds the list again: for features that changed notifications themselves.
  Task<> ForceRefreshContext();

  void OnNotificationReceived(const net::ApiNotification& obj);
  /// A payload for the handler of `type`, if that handler takes `T`.
  template <class T>
  void OnNotificationReceived(NotificationType type, T data) {
    if (ReadAgainWithoutAList()) return;
    ElaborateTyped<T>(type, std::move(data)).Forget();
  }
  Promise<bool> OnNotificationRead(std::string id);
  Promise<bool> OnNotificationDeleted(std::string id);

  /// The notification that may open its popup now: the first unread one of the last seven days
  /// whose kind asks for it.
  Optional<std::string> HasAuthorityToShow() const;
  /// The listed notification of that id, if any.
  Optional<Ref<INotification>> Listed(const std::string& id) const;

  static DateTime DefaultExpireTime();
  static DateTime NeverExpireTime();

  List<HandlerObject> handlers;
  List<HandlerObject> typedHandlers;

 protected:
  Promise<Ref<NotificationListContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  void OnOpenappDone();
  void UserManagerOnLoginLogout();
  void OnListChanged() { RefreshContext().Forget(); }
  void OnServerNotification(const net::ApiNotification& obj) { OnNotificationReceived(obj); }
  void OnSocketClosed() { pushesMissed_ = true; }
  void OnSocketConnected();
  /// With no list kept, a notification is not elaborated: the list is built again once the build
  /// under way, if any, has ended, as that one may have read the server before it came.
  bool ReadAgainWithoutAList();

  Task<> Elaborate(net::ApiNotification notification);
  template <class T>
  Task<> ElaborateTyped(NotificationType type, T data) {
    const auto found = GetHandlerForNotification(type);
    if (!found) co_return;
    const auto handler = found->Handler();
    auto* typed = handler ? dynamic_cast<INotificationHandler<T>*>(handler.Get()) : nullptr;
    if (!typed) co_return;
    co_await Added(*found, co_await typed->ElaborateNewNotification(std::move(data)));
  }
  Task<> Added(HandlerObject handler, Ref<INotification> notification);
  Task<bool> Route(std::string id, bool read);

  navigation::MotraEventInt _onNotificationUpdated;
  /// The socket went down since the list was last read.
  bool pushesMissed_ = false;
};

}  // namespace tresk::support

TRESK_LOCATED(NotificationsManager, support::NotificationsManager)

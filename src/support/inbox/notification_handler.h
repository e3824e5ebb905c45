#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "platform/engine/application/app_builder.h"
#include "support/inbox/notification.h"

namespace tresk::support {

template <class T = void>
class INotificationHandler;

/// What a feature implements to put its kind of notification in the inbox. It turns the server's
/// notifications of its codes into rows, and carries out read and delete for them.
template <>
class INotificationHandler<void> {
 public:
  virtual ~INotificationHandler() = default;

  /// Of every stored server notification, those of this kind, plus any of the feature's own.
  virtual Promise<List<Ref<INotification>>> LoadNotifications(
      List<net::ApiNotification> rawNotification) = 0;
  /// The row made of one that has just arrived, or an empty one.
  virtual Promise<Ref<INotification>> ElaborateNewNotification(
      net::ApiNotification newNotification) = 0;
  /// False on a failure that it has logged.
  virtual Promise<bool> ReadNotification(Ref<INotification> notification) = 0;
  virtual Promise<bool> DeleteNotification(Ref<INotification> notification) = 0;
};

/// A handler that also takes a payload of its own kind, such as a friend request.
template <class T>
class INotificationHandler : public INotificationHandler<> {
 public:
  using INotificationHandler<>::ElaborateNewNotification;
  virtual Promise<Ref<INotification>> ElaborateNewNotification(T newNotification) = 0;
};

/// The handler of a kind whose notifications, by their id, live on the server alone. Its rows are
/// the server's notifications of its type, each made by `convert`: one that `convert` cannot read
/// is left out, and logged after `tag` as "[Referrals] The reward 12 cannot be read: ...", `what`
/// naming it. A row is read there for good, and deleted there and from the stored list; each
/// answers false on a failure, which it logs after `tag`.
class ServerKeptHandler : public INotificationHandler<> {
 public:
  using Convert = std::function<Ref<INotification>(const net::ApiNotification&)>;

  ServerKeptHandler(NotificationType type, Convert convert, std::string tag, std::string what);
  /// A kind derives it as a shared asset, which keeps its calls alive.
  ~ServerKeptHandler() override = 0;

  Promise<List<Ref<INotification>>> LoadNotifications(
      List<net::ApiNotification> rawNotification) override;
  Promise<Ref<INotification>> ElaborateNewNotification(
      net::ApiNotification newNotification) override;
  Promise<bool> ReadNotification(Ref<INotification> notification) override;
  Promise<bool> DeleteNotification(Ref<INotification> notification) override;

 private:
  NotificationType type_;
  Convert convert_;
  std::string tag_;
  std::string what_;
};

struct NotificationHandlerOptions {
  /// A new notification of the kind rebuilds the whole list, rather than joining its end.
  bool forceReloadAfterNotification = true;
  /// It also takes a typed payload: listed after the plain handlers.
  bool typed = false;
};

/// One kind's handler, as a feature registers it.
struct NotificationHandlerKind {
  NotificationType type = NotificationType::Unknown;
  std::function<Handle<INotificationHandler<>>()> handler;
  NotificationHandlerOptions options;
};

/// Puts a kind in the inbox, from the feature's own `Install`:
/// `support::AddNotificationHandler<BroadcastManager>(app, NotificationType::Broadcast);`.
/// The handler is the shared asset `T`, or else the service that the whole run binds as `T`.
template <class T>
void AddNotificationHandler(AppBuilder& app, NotificationType type,
                            NotificationHandlerOptions options = {}) {
  app.Add(NotificationHandlerKind{.type = type,
                                  .handler = []() -> Handle<INotificationHandler<>> {
                                    if constexpr (std::is_base_of_v<SharedAsset, T>) {
                                      return Handle<INotificationHandler<>>(Shared<T>());
                                    } else {
                                      return Scenes::Persistent()->GetContainer().TryResolve<T>();
                                    }
                                  },
                                  .options = options});
}

}  // namespace tresk::support

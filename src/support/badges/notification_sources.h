#pragma once

#include <string>

#include "data/currency/currency_type.h"
#include "support/badges/notification_source.h"

namespace tresk::cloud {
class IUserManager;
}
namespace tresk::data {
struct UserChangedEventArgs;
}

namespace tresk::support {

/// The sum of the scene's sources, kept current whichever of them changes.
class AggregateNotificationSourceMono : public NotificationSourceMono {
 public:
  int GetNotificationCount() override;
  void OnEnable() override;
  void OnDisable() override;

  List<Handle<NotificationSourceMono>> sources;

 private:
  void NotificationUpdated(int count);
};

/// The sum of other sources, kept current whichever of them changes. Use it wherever a badge
/// means a total: a displayer of several direct sources shows whichever reported last.
class AggregateNotificationSourceSO : public NotificationSourceSO {
 public:
  int GetNotificationCount() override;
  void Enable() override;
  void Disable() override;

  List<Handle<INotificationSource>> sources;

 private:
  void NotificationUpdated(int count);
};

/// One channel of a multiple source, as a single count.
class MultipleNotificationSourceWrapper : public NotificationSourceSO {
 public:
  /// 0 without a source or a channel.
  int GetNotificationCount() override;
  void Enable() override;
  void Disable() override;

  std::string type;
  Handle<IMultipleNotificationSource> multipleNotificationSource;

 private:
  void OnNotificationChannelUpdated(std::string channel, int value);
};

/// The player's balance of one currency, for a badge that shows how many the player may spend.
class VirtualGoodQuantityNotificationSource : public NotificationSourceSO {
 public:
  /// Starts following the balance; whoever sets the badge up calls it.
  void Init(Handle<cloud::IUserManager> manager);
  int GetNotificationCount() override;
  void Disable() override;

  data::CurrencyType shortCode = data::CurrencyType::Coins;
  Handle<cloud::IUserManager> userManager;

 private:
  void OnUserChanged(const data::UserChangedEventArgs&);
};

/// Tells the badges that show the player's own record to draw again.
class UserInfoNotificationSource : public SharedAsset {
 public:
  Event<>& OnUserInfoUpdated() { return _onUserInfoUpdated; }

 private:
  Event<> _onUserInfoUpdated;
};

}  // namespace tresk::support

#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/date_time.h"
#include "support/notifications/notification_codes.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Text;
}
namespace tresk::ui {
struct ButtonInfo;
}

namespace tresk::support {

/// Where a kind of notification stands in the list: lower values come first.
struct NotificationsSortOrder {
  static constexpr int UserStatistics = -1;
  static constexpr int BroadcastMessage = 0;
  static constexpr int TokenDonationMessage = 1;
  static constexpr int HelpDeskMessage = 2;
  static constexpr int Referral = 50;
  static constexpr int TeamJoinRequest = 75;
  static constexpr int FriendRequest = 100;
  static constexpr int ReceivedCurrency = 200;
  static constexpr int GiftShop = 201;
  static constexpr int MonthStats = 220;
};

/// A row of the notification list, which a notification fills with its texts and actions.
class INotificationListElement {
 public:
  virtual ~INotificationListElement() = default;

  /// The sender's badge.
  virtual Handle<ui::UserInfoPanel> UserInfo() = 0;
  virtual Handle<Text> DescriptionText() = 0;
  /// The accepting action.
  virtual const ui::ButtonInfo& PositiveButton() = 0;
  /// The refusing or deleting action, shown once the notification is read.
  virtual const ui::ButtonInfo& NegativeButton() = 0;
  virtual void SetRead(bool wasRead) = 0;
};

/// One entry of the player's inbox. A feature's handler makes them; the list writes `Read`,
/// `Deleted` and `Claimed` from the server's statuses each time it is built.
class INotification {
 public:
  virtual ~INotification() = default;

  virtual NotificationType Type() const = 0;
  /// The server notification's, or the feature's own for one that the server does not store.
  virtual const std::string& Id() const = 0;
  virtual void SetId(std::string id) = 0;
  /// Its state changed after its row was drawn.
  virtual bool IsDirty() const = 0;
  virtual void SetIsDirty(bool dirty) = 0;
  virtual bool IsVisible() const = 0;
  virtual bool Deleted() const = 0;
  virtual void SetDeleted(bool deleted) = 0;
  virtual bool Claimed() const = 0;
  virtual void SetClaimed(bool claimed) = 0;
  virtual bool Read() const = 0;
  virtual void SetRead(bool read) = 0;
  virtual DateTime Created() const = 0;
  virtual int SortOrder() const = 0;
  /// Fills a row: texts, picture, and the actions of its buttons.
  virtual void Populate(INotificationListElement& listElement) = 0;
  /// Takes back what `Populate` attached, before the row shows another notification.
  virtual void CleanUp(INotificationListElement& listElement) = 0;
  virtual Promise<> OnReadNotification() = 0;
  virtual Promise<> OnDeleteNotification() = 0;
  /// It may open its popup when the player comes home.
  virtual bool TriggerAuthority() const = 0;
};

/// The base of the kinds: it keeps the id and the redraw flag, and sends read and delete through
/// the list to the kind's handler. The state comes back with the next build of the list.
class TreskGenericNotification : public RefCounted, public INotification {
 public:
  const std::string& Id() const override { return id; }
  void SetId(std::string value) override { id = std::move(value); }
  bool IsDirty() const override { return isDirty; }
  void SetIsDirty(bool dirty) override { isDirty = dirty; }
  Promise<> OnReadNotification() override;
  Promise<> OnDeleteNotification() override;

  std::string id;
  bool isDirty = false;

 protected:
  /// Sets one of the kind's marks (read, deleted, claimed), and has its row drawn again when it
  /// changed.
  void Change(bool& mark, bool value) {
    if (mark == value) return;
    mark = value;
    isDirty = true;
  }
};

}  // namespace tresk::support

#pragma once

#include "chat/broadcasts/broadcast_manager.h"
#include "platform/engine/application/shared_asset.h"
#include "support/inbox/notification_handler.h"

namespace tresk::chat {

class BroadcastNotificationHandler;

/// A broadcast as a row of the inbox: its title and text in the player's language, a button that
/// collects its prizes or marks it read, and the bin once it is read and its prizes taken.
class BroadcastNotification : public support::TreskGenericNotification {
 public:
  BroadcastNotification(BroadcastMessageNotification data,
                        Handle<BroadcastNotificationHandler> handler);

  support::NotificationType Type() const override { return support::NotificationType::Broadcast; }
  bool IsVisible() const override { return !data.delete_; }
  bool Deleted() const override { return data.delete_; }
  void SetDeleted(bool deleted) override { Change(data.delete_, deleted); }
  bool Claimed() const override { return data.redeem; }
  /// The chest's claim tells the row; the inbox then loads again what it had loaded before.
  void SetClaimed(bool claimed) override;
  bool Read() const override { return data.read; }
  void SetRead(bool read) override { Change(data.read, read); }
  DateTime Created() const override { return data.from.ValueOr(DateTime()); }
  int SortOrder() const override { return support::NotificationsSortOrder::BroadcastMessage; }
  void Populate(support::INotificationListElement& listElement) override;
  void CleanUp(support::INotificationListElement& listElement) override;
  bool TriggerAuthority() const override { return true; }
  /// Opens its popup, the chest's for one with rewards, and has the server mark it read. One act
  /// of the row at a time: a tap while the last is under way does nothing.
  Promise<> OnReadNotification() override;
  /// Has the server delete it, once its gift is taken; when that fails, the list is built again
  /// from the server's.
  Promise<> OnDeleteNotification() override;

  /// The prizes are there and not yet taken.
  bool CanClaim() const { return !data.rewards.IsEmpty() && !data.redeem; }
  /// The server refused its claim, as it does once the window has closed: what the inbox loaded no
  /// longer holds, and the list is built again from what the server lists.
  void Refused();

  BroadcastMessageNotification data;

 private:
  void OnPositive();
  void OnNegative();

  Handle<BroadcastNotificationHandler> handler_;
  bool actUnderWay_ = false;
};

/// Puts the broadcasts in the inbox, over `BroadcastManager`, and has the inbox built again as the
/// window of one that it lists closes, so that an open inbox too leaves it out.
class BroadcastNotificationHandler : public SharedAsset, public support::INotificationHandler<> {
 public:
  Promise<List<Ref<support::INotification>>> LoadNotifications(
      List<net::ApiNotification> rawNotification) override;
  Promise<Ref<support::INotification>> ElaborateNewNotification(
      net::ApiNotification newNotification) override;
  Promise<bool> ReadNotification(Ref<support::INotification> notification) override;
  Promise<bool> DeleteNotification(Ref<support::INotification> notification) override;
  /// What was loaded no longer holds: the next build asks the server again.
  void Forget() { manager_ = MakeRef<BroadcastManager>(); }

 private:
  void RebuildAtTheNextEnd(const List<BroadcastMessageNotification>& listed);
  void OnWindowClosed();

  Ref<BroadcastManager> manager_ = MakeRef<BroadcastManager>();
};

}  // namespace tresk::chat

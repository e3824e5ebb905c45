/*
 * Declares the inbox entry for donated tokens and the handler that makes such entries from the
 * server's records. The entry holds its donation and its own flags, which the inbox reads and sets
 * through the overrides, while the handler keeps no state and works on the entry or record it is
 * handed.
 */
#pragma once

#include "clubs/donations/donation_records.h"
#include "platform/engine/application/shared_asset.h"
#include "support/inbox/notification.h"
#include "support/inbox/notification_handler.h"

namespace tresk::clubs {

/// Tokens a club member sent the player, in the inbox; reading it opens "DonationReceivedPopup".
class TreskNotificationDonationDirect final : public support::TreskGenericNotification {
 public:
  explicit TreskNotificationDonationDirect(DonationData data);

  support::NotificationType Type() const override { return type; }
  // Visibility follows the deleted flag alone, so SetDeleted(true) hides the entry while the
  // object lives on.
  bool IsVisible() const override { return !deleted; }
  bool Deleted() const override { return deleted; }
  void SetDeleted(bool value) override { deleted = value; }
  /// Never claimed: redeeming deletes it.
  bool Claimed() const override { return redeem; }
  void SetClaimed(bool value) override { redeem = value; }
  bool Read() const override { return read; }
  void SetRead(bool value) override { read = value; }
  DateTime Created() const override;
  int SortOrder() const override { return support::NotificationsSortOrder::TokenDonationMessage; }
  void Populate(support::INotificationListElement& listElement) override;
  void CleanUp(support::INotificationListElement& listElement) override;
  Promise<> OnReadNotification() override;
  bool TriggerAuthority() const override { return false; }

  void NotificationPositive();
  void NotificationNegative();
  // Started by the negative button; it awaits the base class's OnDeleteNotification.
  Promise<> DeleteNotification();

  support::NotificationType type = support::NotificationType::TokenDonation;
  DonationData data;
  // Populate copies this to the list element, so a later change shows there only when something
  // updates the element.
  bool read = false;
  bool deleted = false;
  bool redeem = false;

 private:
  // Not owned: Populate records the element being shown, and CleanUp forgets it when given that
  // same element.
  support::INotificationListElement* listElement_ = nullptr;
};

/// The inbox's handler of direct donations (code 300).
class TokenDonationNotificationManager final : public SharedAsset,
                                               public support::INotificationHandler<> {
 public:
  // Records of another type are left out by LoadNotifications and answered with null by
  // ElaborateNewNotification.
  static constexpr auto NotificationType = support::NotificationType::TokenDonation;

  Promise<List<Ref<support::INotification>>> LoadNotifications(
      List<net::ApiNotification> rawNotification) override;
  Promise<Ref<support::INotification>> ElaborateNewNotification(
      net::ApiNotification rawNotification) override;
  Promise<bool> ReadNotification(Ref<support::INotification> notification) override;
  Promise<bool> DeleteNotification(Ref<support::INotification> notification) override;

 private:
  // Shared by both loading paths; null means the service has no such donation.
  Promise<Ref<support::INotification>> ConvertToNotification(net::ApiNotification rawNotification);
};

}  // namespace tresk::clubs

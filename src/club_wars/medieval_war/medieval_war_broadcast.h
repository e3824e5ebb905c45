#pragma once

#include <string>

#include "club_wars/medieval_war/medieval_war_records.h"
#include "platform/engine/application/shared_asset.h"
#include "support/inbox/notification.h"
#include "support/inbox/notification_handler.h"

namespace tresk::club_wars {

/// The free war bombs that the server gives the members of the war's clubs as the siege is about
/// to start, as a row of the inbox. Its row, and home as the broadcasts open there, open its
/// scroll ("MedievalWarBroadcastPopup"), whose redeem deletes it once paid.
class MedievalWarBroadcastNotification : public support::TreskGenericNotification {
 public:
  /// What the server's notification carries.
  using Content = MedievalWarBroadcastContent;

  MedievalWarBroadcastNotification(Content data, DateTime created)
      : content(std::move(data)), created_(created) {}

  support::NotificationType Type() const override {
    return support::NotificationType::MedievalWarBroadcast;
  }
  bool IsVisible() const override { return !deleted_; }
  bool Deleted() const override { return deleted_; }
  void SetDeleted(bool value) override { Change(deleted_, value); }
  bool Claimed() const override { return claimed_; }
  void SetClaimed(bool value) override { Change(claimed_, value); }
  bool Read() const override { return read_; }
  void SetRead(bool value) override { Change(read_, value); }
  DateTime Created() const override { return created_; }
  int SortOrder() const override { return support::NotificationsSortOrder::BroadcastMessage; }
  void Populate(support::INotificationListElement& listElement) override;
  void CleanUp(support::INotificationListElement& listElement) override;
  bool TriggerAuthority() const override { return true; }
  /// Opens the scroll, then has the server mark it read. One act of the row at a time: a tap while
  /// the last is under way does nothing.
  Promise<> OnReadNotification() override;

  Content content;

 private:
  void OnPositive();
  void OnNegative();

  support::INotificationListElement* listElement_ = nullptr;
  bool actUnderWay_ = false;
  bool read_ = false;
  bool deleted_ = false;
  bool claimed_ = false;
  DateTime created_;
};

/// Puts the war's broadcasts, the server's kept notifications of their code, in the inbox.
class MedievalWarBroadcastHandler : public SharedAsset, public support::ServerKeptHandler {
 public:
  MedievalWarBroadcastHandler();

  /// Throws `FormatError` for a content without its reward.
  static Ref<MedievalWarBroadcastNotification> ConvertToNotification(
      const net::ApiNotification& raw);
};

}  // namespace tresk::club_wars

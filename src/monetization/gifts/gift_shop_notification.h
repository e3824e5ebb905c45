#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "store/prizes/chest/chest_panel.h"
#include "support/inbox/notification.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk::monetization {

/// A gift that another player bought for this one, in the inbox. Its read, deleted and claimed
/// marks are also kept on the device, in one preference per purchase.
class GiftShopNotification final : public support::TreskGenericNotification {
 public:
  /// What the server's notification carries.
  struct Content {
    void Fields(Archive& field);

    std::string purchaseId;
    std::string senderId;
    std::string senderName;
    std::string message;
    /// "friend", "team" or "seasonpass".
    std::string giftType;
    std::string rewardId;
    std::string shortcode;
    std::string sentTime;
  };

  /// The marks as the preference holds them.
  enum class Mark { none = -1, read = 0, deleted = 1, claimed = 2 };

  /// A text in both languages: `it` for "Italian", else `en`.
  struct LocalizedText {
    std::string Get(std::string_view language) const { return language == "Italian" ? it : en; }

    std::string it;
    std::string en;
  };

  explicit GiftShopNotification(Content data) : content(std::move(data)) {}

  support::NotificationType Type() const override { return support::NotificationType::GiftShop; }
  bool IsVisible() const override { return !Deleted(); }
  bool Deleted() const override { return Flag(deleted_, Mark::deleted); }
  void SetDeleted(bool value) override { SetFlag(deleted_, Mark::deleted, value); }
  bool Claimed() const override { return Flag(claimed_, Mark::claimed); }
  void SetClaimed(bool value) override { SetFlag(claimed_, Mark::claimed, value); }
  bool Read() const override { return Flag(read_, Mark::read); }
  void SetRead(bool value) override { SetFlag(read_, Mark::read, value); }
  DateTime Created() const override;
  int SortOrder() const override { return support::NotificationsSortOrder::GiftShop; }
  bool TriggerAuthority() const override { return false; }
  void Populate(support::INotificationListElement& listElement) override;
  void CleanUp(support::INotificationListElement& listElement) override;
  Promise<> OnReadNotification() override;

  void NotificationPositive() { OnReadNotification().Forget(); }
  void NotificationNegative() { OnDeleteNotification().Forget(); }
  /// "giftShopMsg-{purchaseId}".
  std::string PrefsKey() const;

  Content content;

 private:
  bool Flag(const Optional<bool>& flag, Mark mark) const;
  void SetFlag(Optional<bool>& flag, Mark mark, bool value);

  support::INotificationListElement* listElement_ = nullptr;
  Optional<bool> read_;
  Optional<bool> deleted_;
  Optional<bool> claimed_;
  mutable Optional<DateTime> created_;
};

struct GiftShopNotificationContext : RefCounted, navigation::IPanelContext {
  explicit GiftShopNotificationContext(Ref<GiftShopNotification> gift)
      : notification(std::move(gift)) {}

  Ref<GiftShopNotification> notification;
};

/// Opens a received gift on the server for the chest panel, and yields its prizes.
class GiftShopRedeem final : public RefCounted, public store::IChestRedeemable {
 public:
  explicit GiftShopRedeem(Ref<GiftShopNotification> gift) : gift_(std::move(gift)) {}

  /// Fulfilled with the prizes; rejected after 15 s, a failure or an answer that did not open it,
  /// which the chest's panel tells. A failed redeem first asks the server whether the gift has been
  /// claimed all the same, as one whose answer was lost is.
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;
  /// Claimed, as the server said: the chest then stands opened, rather than ask for taps that the
  /// server refuses.
  bool Redeemed() const override { return gift_ && gift_->Claimed(); }

 private:
  Ref<GiftShopNotification> gift_;
};

/// "GiftShopNotificationPopup": who sent the gift and the message, and the way to open it.
class GiftShopNotificationPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  void OnClick_Redeem();
  void DoRedeem();

  Template friendChestPrefab;
  Template teamChestPrefab;
  Node friendsHeader;
  Node teamHeader;
  Node seasonPassHeader;
  Node friendsButtons;
  Node teamButtons;
  Node seasonButtons;
  Node alreadyRedeemed;
  Handle<ui::UserInfoPanel> senderBadge;
  Handle<Text> userName;
  Handle<Text> message;
  Ref<GiftShopNotificationContext> ctx;

 private:
  Promise<> LoadSender(std::string senderId);
};

}  // namespace tresk::monetization

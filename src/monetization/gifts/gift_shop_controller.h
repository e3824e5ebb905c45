#pragma once

#include <string>

#include "foundation/services/located.h"
#include "foundation/values/condition.h"
#include "monetization/gifts/gift_shop_records.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/event_types.h"
#include "support/inbox/notification_handler.h"

namespace tresk::store {
class ProductOrVirtualGoodPurchaserSO;
}

namespace tresk::monetization {

class GiftShopNotification;

inline constexpr char kGiftShopPopup[] = "GiftShopPopup";
inline constexpr char kGiftShopNotificationPopup[] = "GiftShopNotificationPopup";

/// The gift shop: its offers (the "GiftShop" containers), buying one for a friend or the club,
/// whether the player has a gift shop at all, and the received gifts of the inbox (code 13000).
/// `ServiceLocator::GiftShopController()`. A gift is bought only after the server approved the
/// recipient.
class GiftShopController final
    : public navigation::CachingPanelContextProvider<GiftShopContext, navigation::NoArgs>,
      public support::INotificationHandler<> {
 public:
  static constexpr auto NotificationType = support::NotificationType::GiftShop;

  void Inject(Container& container) override;

  /// The gift shop exists for the player; false while its configuration is missing.
  bool VisibleForUser() const;
  /// The limit of a gift's message.
  int MaxMessageLength() const;
  /// Fetches the offers again and announces them with `OnContextUpdated`.
  void ForceRefreshContext();
  void OnClubJoined() { InvalidateCachedContext(); }
  void OnClubLeft() { InvalidateCachedContext(); }
  void OnUserTargetSelected(const std::string& selected) { OnNewUserSelection.Raise(selected); }
  /// True once approved and bought. A refusal shows its toast, and is rejected.
  Promise<bool> BuyGift(std::string message, std::string targetUser, std::string shortCode);

  Promise<List<Ref<support::INotification>>> LoadNotifications(
      List<net::ApiNotification> rawNotification) override;
  Promise<Ref<support::INotification>> ElaborateNewNotification(
      net::ApiNotification newNotification) override;
  Promise<bool> ReadNotification(Ref<support::INotification> notification) override;
  Promise<bool> DeleteNotification(Ref<support::INotification> notification) override;
  /// Throws for a content that is not JSON.
  static Ref<GiftShopNotification> ConvertToNotification(const net::ApiNotification& notification);

  /// The toast's text of a refused approval.
  static std::string ErrorText(int errorCode);
  /// What a gift sent with no message says, in the player's language.
  static std::string DefaultMessage();
  /// The gift's message as its receiver reads it: a gift sent with none says the default in the
  /// reader's language, though the sender's game wrote its own default in the sender's.
  static std::string MessageToRead(const std::string& sent);

  Handle<store::ProductOrVirtualGoodPurchaserSO> purchaser;
  navigation::MotraEventPanelContext OnContextUpdated;
  /// The section listens to it as to `OnContextUpdated`.
  navigation::MotraEventPanelContext OnStoreReady;
  Event<const std::string&> OnNewUserSelection;

 protected:
  Promise<Ref<GiftShopContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Promise<> Refresh();
  Promise<> Purchase(std::string message, std::string targetUser, std::string shortCode);
};

/// The gift shop's first-time step applies only while there is a gift shop.
class GiftShopFTUECondition final : public SharedAsset, public ICondition {
 public:
  bool Evaluate() override;
};

/// Opens the store at its gift section.
using store::OpenGiftShop;

/// Whether a hint that gives way to the gift shop's own may show: not while the gift shop is there
/// and its first-time step is not yet seen.
bool GiftShopAllowsOtherHints();

}  // namespace tresk::monetization

TRESK_LOCATED(GiftShopController, monetization::GiftShopController)

#pragma once

#include <limits>

#include <string>

#include "monetization/gifts/gift_shop_records.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "platform/engine/tween/tween.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class InputField;
}
namespace tresk::social {
class FriendListController;
class IFriendListContext;
}  // namespace tresk::social
namespace tresk::store {
class ExtendedPrizeElementFactory;
class ExtendedPrizeFiller;
class SingleItemPriceSetter;
}  // namespace tresk::store
namespace tresk::ui {
class TimerController;
}

namespace tresk::monetization {

/// One gift offer in the store: its time left, what the buyer and the recipient get, how many
/// were bought of how many, and its price. Its button opens the purchase popup.
class GiftShopOfferFiller : public Component {
 public:
  void Fill(Ref<GiftShopSingleOfferData> data, Ref<store::ExtendedPrizeElementFactory> factory);
  void OpenPopup();

  Handle<ui::TimerController> timer;
  Node myPrizeArea;
  Handle<store::ExtendedPrizeFiller> myPrizesFiller;
  Node otherPrizeArea;
  Handle<store::ExtendedPrizeFiller> otherPrizesFiller;
  Handle<Text> quantityText;
  Handle<store::SingleItemPriceSetter> price;
  Ref<GiftShopSingleOfferData> currentData;
};

/// The store's gift section: the friend offers and the club offers, by priority; rows are made
/// once and kept for later fills. It asks for fresh offers whenever it shows.
class GiftShopPanelFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);

  Ref<store::ExtendedPrizeElementFactory> factory;
  Node loading;
  Node scrollArea;
  Node noOfferArea;
  /// The season pass gift's card.
  Node seasonPassArea;
  Node friendsArea;
  Node teamsArea;
  Template friendOfferPrefab;
  Template teamsOfferPrefab;
  Template seasonPassOfferPrefab;
  List<Handle<GiftShopOfferFiller>> activeSeasonPassOffers;
  List<Handle<GiftShopOfferFiller>> activeFriendOffers;
  List<Handle<GiftShopOfferFiller>> activeTeamsOffers;

 private:
  /// Whether there was any.
  bool FillRows(const GiftShopStatus& status, GiftShopOfferType type, Node area,
                const Template& prefab, List<Handle<GiftShopOfferFiller>>& rows,
                int most = std::numeric_limits<int>::max());
};

/// One friend in the purchase popup's list, or the chosen recipient's card.
class GiftShopFriendEnhancedScrollElement : public Component {
 public:
  void Fill(Ref<data::TreskUser> user, bool backgroundEnabled, bool selected, bool isPass);
  void RefreshCellView();
  void AnimateCheck(bool value);
  void OnClick();

  Node background;
  Node toggleContainer;
  Node button;
  Node info;
  Handle<ui::UserInfoPanel> userInfoPanel;
  Node toggleGraphic;
  Ref<data::TreskUser> currentUser;
  bool currentlySelected = false;
  bool currentlyPass = false;
  Optional<Sequence> seq;
};

/// The purchase popup's friend list.
class GiftShopFriendListScrollerDelegate : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context, bool pass);
  void DataUpdated(bool reload);
  void OnNewSelection(Ref<data::TreskUser> user);
  bool CanLoadMore() const;
  int NumberOfCells() const;
  void Fill(GiftShopFriendEnhancedScrollElement& cellView, int dataIndex);

  Template friendPrefab;
  Node list;
  Node noFriends;
  Node noSearchResults;
  Handle<social::FriendListController> controller;
  Ref<social::IFriendListContext> ctx;
  Event<bool> OnDataUpdated;
  Ref<data::TreskUser> selectedUser;
  bool isPass = false;

 private:
  void Rebuild();

  Ref<navigation::IPanelContext> context_;
  List<Handle<GiftShopFriendEnhancedScrollElement>> rows_;
  Subscription friendUpdates_;
};

/// "GiftShopPopup": the recipient (none for a club gift), a message, the buyer's prizes and the
/// price; the buy button asks the controller to buy.
class GiftShopPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void OnNewSelection(const std::string& newUser);
  void UpdateTargetFriend(Ref<data::TreskUser> target);
  void BuyOffer();

  Handle<social::FriendListController> friendController;
  Handle<store::SingleItemPriceSetter> price;
  Handle<store::ExtendedPrizeFiller> prizesContainer;
  Node friendsHeader;
  Node teamHeader;
  Node seasonPassHeader;
  Handle<InputField> inputField;
  Node spinner;
  Node targetHighlightSection;
  Node friendListSection;
  Handle<GiftShopFriendListScrollerDelegate> friendListDelegate;
  Node targetArea;
  Node noTargetFriend;
  Node targetFriend;
  Handle<GiftShopFriendEnhancedScrollElement> targetFriendData;
  Node purchaseButton;
  Ref<data::TreskUser> currentUser;
  Ref<GiftShopPopupContext> currentContext;
  Optional<Sequence> seq;

 private:
  Promise<> LoadFriends(Ref<GiftShopPopupContext> context);
  Promise<> Select(std::string userId);
  Promise<> Buy(std::string message, std::string recipient);
};

}  // namespace tresk::monetization

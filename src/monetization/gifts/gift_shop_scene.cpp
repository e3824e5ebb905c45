/*
 * Builds the node trees of the gift shop: the store's section, the purchase popup, the received
 * gift's popup and the chests it opens into. Each builder lays out kit widgets, adds the filler
 * component that will drive them and stores the nodes in that filler's fields; no offer or friend
 * is read here. Rows that repeat are handed over as prefab functions, which the fillers
 * instantiate once they have data. Parts that depend on data mostly start hidden, and the fillers
 * in the views switch them on. A field left unset is a supported state in those views, which test
 * their handles before use.
 */
#include "monetization/gifts/gift_shop_scene.h"

#include "monetization/gifts/gift_box.h"
#include "monetization/gifts/gift_shop_notification.h"
#include "monetization/gifts/gift_shop_views.h"
#include "navigation/screens.h"
#include "platform/engine/scene/container.h"
#include "social/friends/friend_list_controller.h"
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prize_tiles.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

// Both pictures are stacked on one node and the open one starts hidden. The open sprite's name is
// the closed one's plus "_open", so `club` = false uses box_friend and box_friend_open; a new
// wrapping needs both under that scheme.
void BuildGiftChest(Node node, bool club) {
  auto& chest = node.Add<store::PrizeChest>();
  chest.glow = store::BuildPrizeChestRays(node);
  const std::string sprite = club ? "monetization/gifts/box_club" : "monetization/gifts/box_friend";
  chest.closed = kit::Icon(node, "Closed", {sprite, 300});
  chest.opened = kit::Icon(node, "Opened", {sprite + "_open", 300});
  chest.opened->GetNode().SetActive(false);
}

/// The price of a gift: the store's in money, or an amount of coins or tokens.
store::SingleItemPriceSetter& BuildPrice(Node parent) {
  const auto row = kit::Row(parent, "Price", {.gap = kit::kTight});
  auto& setter = row.node.Add<store::SingleItemPriceSetter>();
  setter.priceText = kit::Heading(row, "Money");
  const auto amount = kit::Amount(row, "Amount", "coin");
  auto& panel = amount.node.Add<store::CurrencyPanel>();
  panel.value = amount;
  panel.icons.Add(amount.icon);
  setter.currencyPanel = panel;
  return setter;
}

// Returns the whole area, caption included, while `filler` receives the row of prizes inside it.
// The caller needs both: hiding the area takes the caption away along with the prizes.
Node PrizeArea(Node parent, std::string name, std::string caption,
               Handle<store::ExtendedPrizeFiller>& filler) {
  const auto area = kit::Column(parent, std::move(name), {.gap = kit::kTight});
  kit::Caption(area, "Caption", std::move(caption));
  filler = kit::Row(area, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
  return area.node;
}

// Used as a prefab by the section. The filler must sit on `node` itself, since FillRows looks for
// it on the instantiated row and skips a row without one. `club` changes only the box and the
// caption over the recipient's prizes.
void BuildOfferRow(Node node, bool club) {
  const auto card = kit::Card(kit::AsColumn(node), "Card", {.gap = kit::kTight});
  auto& row = node.Add<GiftShopOfferFiller>();
  const auto head = kit::Row(card, "Head", {.gap = kit::kTight});
  BuildGiftBox(head, "Box", club, 110);
  const auto prizes = kit::Row(head, "Prizes", {.gap = kit::kTight, .even = true}).Grow();
  // PrizeArea writes the filler straight into the row's field, so the area and its filler are
  // wired in one statement.
  row.otherPrizeArea =
      PrizeArea(prizes, "Theirs", club ? "GiftShop_EachMemberGets" : "GiftShop_FriendGets",
                row.otherPrizesFiller);
  row.myPrizeArea = PrizeArea(prizes, "Mine", "GiftShop_YouGet", row.myPrizesFiller);
  const auto foot = kit::Row(card, "Foot", {.gap = kit::kTight});
  const auto info = kit::Column(foot, "Info", {.gap = kit::kTight}).Grow();
  row.timer = kit::Countdown(info, "Timer");
  const auto bought = kit::Row(info, "Bought", {.gap = kit::kTight});
  kit::Caption(bought, "Label", "GiftShop_Bought");
  row.quantityText = kit::Caption(bought, "Quantity");
  row.price = BuildPrice(foot);
  // Bound to this row's own filler, so the popup opens with whichever offer the row was last
  // filled with.
  kit::Button(foot, "Gift",
              {.label = "GiftShop_Gift",
               .icon = "gift",
               .hue = kit::Hue::Gold,
               .small = true,
               .onClick = {row, &GiftShopOfferFiller::OpenPopup}})
      .Width(200);
}

// Serves both the rows of the friend list and the single chosen friend above it. Without the
// button the element's toggle, tick, button and tag stay unset; its refresh then draws just the
// badge, and the chosen friend cannot be tapped.
void BuildFriendRow(Node node, bool withButton) {
  const auto row = kit::AsListRow(node, {.height = 112});
  auto& element = node.Add<GiftShopFriendEnhancedScrollElement>();
  auto& badge = ui::BuildBadge(row, "Badge", 80);
  kit::place::Grow(badge.GetNode(), 1);
  element.userInfoPanel = badge;
  if (!withButton) return;
  const auto toggle = kit::Well(row, "Toggle").Width(64);
  element.toggleContainer = toggle.node;
  // Inked as a checkbox's tick, which reads on the hollow where a white one fades into it.
  const auto check = kit::Icon(toggle, "Check", {.sprite = "ui/icons/check", .size = 48});
  check->color = kit::ColorOf(kit::Tone::Good, kit::Surface::Paper);
  element.toggleGraphic = check.node;
  // The tick is hidden by its scale rather than by SetActive, because AnimateCheck shows and hides
  // it by tweening the scale between 0 and 1.
  element.toggleGraphic.SetLocalScale(0);
  element.button =
      kit::Tappable(node, {element, &GiftShopFriendEnhancedScrollElement::OnClick})->GetNode();
  // Takes the place of the toggle when a season pass is being given and the friend already holds
  // one; hidden until a refresh finds that.
  element.info = kit::Tag(row, "HasPass", "GiftShop_HasPass", kit::Hue::Gold).node;
  element.info.SetActive(false);
}

}  // namespace

// These two have a Template's signature, a function of one node, so the notification popup can
// hold them as its chest prefabs.
void BuildFriendGiftChest(Node node) { BuildGiftChest(node, false); }
void BuildClubGiftChest(Node node) { BuildGiftChest(node, true); }

// Starts in the loading state: the spinner shows while the offers and the "no offers" caption are
// hidden. GiftShopPanelFiller::Fill swaps them when a context arrives.
Node BuildGiftShopSection(Node list) {
  const auto section = kit::Column(list, "GiftShop", {.gap = kit::kTight});
  auto& filler = section.node.Add<GiftShopPanelFiller>();
  kit::Heading(section, "Heading", "GiftShop_Title");
  filler.loading = kit::Spinner(section, "Loading").node;
  filler.noOfferArea = kit::Caption(section, "NoOffers", "GiftShop_NoOffers").node;
  filler.noOfferArea.SetActive(false);
  const auto offers = kit::Column(section, "Offers", {.gap = kit::kTight});
  // Holds the three kinds of offer together, so that one switch hides them all when there is
  // nothing to sell.
  filler.scrollArea = offers.node;
  filler.scrollArea.SetActive(false);
  const auto seasonPass = kit::Column(offers, "SeasonPass", {.gap = kit::kTight});
  kit::Caption(seasonPass, "Caption", "GiftShop_SeasonPassForAFriend");
  filler.seasonPassArea = seasonPass.node;
  filler.seasonPassArea.SetActive(false);
  const auto friends = kit::Column(offers, "Friends", {.gap = kit::kTight});
  kit::Caption(friends, "Caption", "GiftShop_ForAFriend");
  // Unlike the season pass area this one is not hidden here; it lies within the hidden offers, and
  // FillRows sets its state before they are shown.
  filler.friendsArea = friends.node;
  const auto teams = kit::Column(offers, "Teams", {.gap = kit::kTight});
  kit::Caption(teams, "Caption", "GiftShop_ForTheClub");
  filler.teamsArea = teams.node;
  // A season pass goes to one friend, so it shares the friend's row and captions; only the club's
  // row differs.
  filler.friendOfferPrefab = [](Node node) { BuildOfferRow(node, false); };
  filler.teamsOfferPrefab = [](Node node) { BuildOfferRow(node, true); };
  filler.seasonPassOfferPrefab = [](Node node) { BuildOfferRow(node, false); };
  // Hidden last, with the filler's fields all set, so that they are in place when the store shows
  // the section and OnEnable asks for the offers.
  section.node.SetActive(false);
  return section.node;
}

// One popup serves all three gift types. All the headers and the recipient's parts are built here,
// and GiftShopPopupFiller::Fill shows those that suit the offer.
void BuildGiftShopPopup(Node popup) {
  auto& filler = navigation::AddFiller<GiftShopPopupFiller>(popup);
  // The list's delegate gets this same controller below, so the popup's first load and the list's
  // later updates come from one source.
  filler.friendController = ContainerOf(popup).Resolve<social::FriendListController>();
  // Send toasts when no friend is chosen.
  const auto card =
      kit::PopupCard(popup, {.title = "GiftShop_PopupTitle", .width = 700, .clearOfToast = true});
  filler.friendsHeader = kit::Body(card, "FriendsHeader", "GiftShop_Popup_FriendHeader").node;
  filler.teamHeader = kit::Body(card, "TeamHeader", "GiftShop_Popup_TeamHeader").node;
  filler.seasonPassHeader =
      kit::Body(card, "SeasonPassHeader", "GiftShop_Popup_SeasonPassHeader").node;

  const auto target = kit::Column(card, "Target", {.gap = kit::kTight});
  // Hidden as a whole for a gift to the club, which has no single recipient.
  filler.targetHighlightSection = target.node;
  const auto area = kit::Well(target, "Recipient");
  filler.targetArea = area.node;
  // The placeholder holds the chosen friend's room, so that choosing one moves nothing below.
  constexpr Vector2 kChosenSize{600, 112};
  filler.noTargetFriend = kit::Caption(area, "NoTarget", "GiftShop_Popup_ChooseFriend")
                              .Size(kChosenSize.x, kChosenSize.y)
                              .node;
  const auto chosen = kit::Area(area, "TargetFriend", kChosenSize);
  filler.targetFriend = chosen.node;
  // BuildFriendRow is what adds the element that the next line fetches, so this order must stay.
  BuildFriendRow(chosen.node, false);
  filler.targetFriendData = chosen.node.Get<GiftShopFriendEnhancedScrollElement>();
  filler.targetFriend.SetActive(false);

  const auto friends = kit::Column(card, "FriendList", {.gap = kit::kTight});
  filler.friendListSection = friends.node;
  // Sits on the list's own section: hiding that for a club gift also disables the delegate.
  auto& delegate = friends.node.Add<GiftShopFriendListScrollerDelegate>();
  filler.friendListDelegate = delegate;
  delegate.controller = filler.friendController;
  // With the button, so these rows can be tapped, ticked and marked as pass holders.
  delegate.friendPrefab = [](Node node) { BuildFriendRow(node, true); };
  // The list, the spinner and the empty states take turns in one place.
  const auto stack = kit::Area(friends, "Stack", {620, 300});
  delegate.list = kit::ScrollList(stack, "Friends", {.gap = 6}).Fill();
  filler.spinner = kit::Spinner(stack, "Spinner").node;
  const auto empty = kit::EmptyState(kit::Layer(stack, "Nothing"), "NoFriends",
                                     {.icon = "friends",
                                      .title = "GiftShop_Popup_NoFriends",
                                      .message = "GiftShop_Popup_NoFriendsMessage"});
  delegate.noFriends = empty.node;
  delegate.noFriends.SetActive(false);
  delegate.noSearchResults = kit::Caption(kit::Layer(stack, "NoResults"), "NoSearchResults",
                                          "GiftShop_Popup_NoSearchResults")
                                 .node;
  delegate.noSearchResults.SetActive(false);

  filler.inputField = kit::TextField(card, "Message", {.placeholder = "GiftShop_Popup_Message"});
  const auto mine = kit::Row(card, "YourPrizes", {.gap = kit::kTight});
  kit::Caption(mine, "Caption", "GiftShop_YouGet");
  // The popup's filler hides this row's direct parent to remove "You get" along with the prizes. A
  // node put between the two would leave the caption standing.
  filler.prizesContainer = kit::Row(mine, "Prizes").node.Add<store::ExtendedPrizeFiller>();
  // The price keeps clear of the card's border.
  const auto foot =
      kit::Row(card, "Foot", {.gap = kit::kWide, .padding = Insets::Symmetric(kit::kWide, 0)});
  filler.price = BuildPrice(foot);
  const auto buy = kit::Button(foot, "Buy",
                               {.label = "GiftShop_Popup_Send",
                                .icon = "gift",
                                .hue = kit::Hue::Gold,
                                .onClick = {filler, &GiftShopPopupFiller::BuyOffer}})
                       .Grow();
  kit::WaitsOn(buy);
  // This node is hidden when the player has no friends to give to, and it carries the loading
  // cover during a purchase.
  filler.purchaseButton = buy.node;
}

// Builds the headers and buttons of all three gift types side by side; the filler holds each of
// them in a field of its own.
void BuildGiftShopNotificationPopup(Node popup) {
  auto& filler = navigation::AddFiller<GiftShopNotificationPopupFiller>(popup);
  filler.friendChestPrefab = BuildFriendGiftChest;
  filler.teamChestPrefab = BuildClubGiftChest;
  const auto card = kit::PopupCard(popup, {.title = "GiftShop_NotificationTitle"});
  filler.friendsHeader = kit::Heading(card, "FriendsHeader", "GiftShop_Notification_Friend").node;
  filler.teamHeader = kit::Heading(card, "TeamHeader", "GiftShop_Notification_Team").node;
  filler.seasonPassHeader =
      kit::Heading(card, "SeasonPassHeader", "GiftShop_Notification_SeasonPass").node;
  BuildGiftBox(card, "Box", false, 180);
  const auto from = kit::Row(card, "From", {.gap = kit::kTight});
  auto& badge = ui::BuildBadge(from, "Sender", 80);
  kit::place::Grow(badge.GetNode(), 1);
  filler.senderBadge = badge;
  // The name is the badge's own text, not a second label, so setting either one changes the same
  // place on screen.
  filler.userName = badge.userName;
  filler.message = kit::Body(kit::Well(card, "MessageArea"), "Message");
  filler.alreadyRedeemed = kit::Caption(card, "AlreadyRedeemed", "GiftShop_AlreadyRedeemed").node;
  // The three buttons share one action without arguments, so the handler is not told which was
  // pressed and has to go by the gift itself.
  const Action<> redeem{filler, &GiftShopNotificationPopupFiller::OnClick_Redeem};
  filler.friendsButtons =
      kit::Button(card, "Open",
                  {.label = "GiftShop_Open", .hue = kit::Hue::Gold, .onClick = redeem})
          .node;
  filler.teamButtons =
      kit::Button(card, "OpenTeam",
                  {.label = "GiftShop_Open", .hue = kit::Hue::Gold, .onClick = redeem})
          .node;
  filler.seasonButtons =
      kit::Button(card, "SeasonPass", {.label = "GiftShop_GoToPass", .onClick = redeem}).node;
}

}  // namespace tresk::monetization

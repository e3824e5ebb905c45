/*
 * Registers the gift shop with the app builder: its controller as a service and as the handler of
 * its notification type, two popups, the store's gift section, and gift buttons in the friends
 * panel and the club chat. The button builders are handed over as callbacks for the slots of their
 * host screens. Each one stores the node it makes in the filler of its host, which is how the host
 * can reach the button afterwards.
 */
#include "monetization/gifts/gifts_install.h"

#include "clubs/chat/team_chat_panel.h"
#include "clubs/screens/club_slots.h"
#include "foundation/services/service_locator.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "monetization/gifts/gift_shop_scene.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "social/friends/friends_panel.h"
#include "social/friends/friends_slots.h"
#include "store/panel/store_panel.h"
#include "store/panel/store_sections.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {
namespace {

// The button is made under the search node, but its node is kept by the filler that sits on the
// panel, so the panel must already carry that filler when this runs.
void BuildFriendsGiftShopButton(Node search, Node panel) {
  panel.Get<social::FriendsPanelFiller>()->giftButton =
      kit::IconButton(search, "GiftShop",
                      {.icon = "gift", .hue = kit::Hue::Gold, .size = 78, .onClick = &OpenGiftShop})
          .node;
}

void BuildFriendGiftButton(Node column, Node panel) {
  panel.Get<social::FriendBalloonContextMenuFiller>()->gift =
      kit::SecondaryButton(column, "Gift",
                           {.label = "GiftShop_Gift",
                            .icon = "gift",
                            .hue = kit::Hue::Gold,
                            .small = true,
                            .onClick = &OpenGiftShop})
          .Width(360)
          .node;
}

// Unlike the two friends buttons, which call a free function, this one is bound to the chat filler
// of its own page. That filler is fetched before the button is made, so it has to be on the page
// by then.
void BuildClubGiftShopButton(Node row, Node chatPage) {
  auto& chat = *chatPage.Get<clubs::TeamChatFiller>();
  chat.giftShopButton =
      kit::IconButton(
          row, "GiftShop",
          {.icon = "cart", .size = 78, .onClick = {chat, &clubs::TeamChatFiller::OpenGiftShop}})
          .node;
}

}  // namespace

void InstallGifts(AppBuilder& app) {
  ServiceLocator::AddAsset<GiftShopController>(app);
  app.AddAsset<GiftShopFTUECondition>();
  support::AddNotificationHandler<GiftShopController>(app, GiftShopController::NotificationType);
  navigation::AddPopup(app, kGiftShopPopup, BuildGiftShopPopup);
  navigation::AddPopup(app, kGiftShopNotificationPopup, BuildGiftShopNotificationPopup);
  app.Add(store::StoreSection{.slot = store::StoreSlot::AfterPacks,
                              .build = [](Node list, store::StorePanelFiller& store) {
                                // The store's filler keeps what the section's builder returns,
                                // which ties the section to the panel that holds it.
                                store.giftShop = BuildGiftShopSection(list);
                              }});
  using social::FriendsSlot;
  app.Add(social::FriendsButton{.slot = FriendsSlot::Search, .build = BuildFriendsGiftShopButton});
  app.Add(social::FriendsButton{.slot = FriendsSlot::Balloon, .build = BuildFriendGiftButton});
  app.Add(clubs::ClubButton{.slot = clubs::ClubSlot::ChatInput, .build = BuildClubGiftShopButton});
}

}  // namespace tresk::monetization

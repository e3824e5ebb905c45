/*
 * Registers the popup that shows a broadcast's rewards, and two ways to open it: from the
 * broadcast itself and by a driver command. Both ways fill a `RewardNotificationPopupContext` and
 * hand it to the navigator under the same popup name. The build function lays out the nodes and
 * stores them in the filler's fields, and a tap on the chest goes to the filler's `RedeemPrize`.
 */
#include "monetization/rewards/rewards_install.h"

#include "chat/broadcasts/broadcast_notification.h"
#include "chat/broadcasts/broadcast_popups.h"
#include "foundation/services/service_locator.h"
#include "monetization/rewards/reward_notification_popup.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/archive.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/driver/driver.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"

namespace tresk::monetization {

namespace {

/// {"NotificationId", "Title", "Content", "Redeemed"}.
Json OpenRewardPopup(Driver&, const std::string& record) {
  const Json fields = Json::Parse(record);
  auto context = MakeRef<RewardNotificationPopupContext>();
  // A field that the record lacks falls back to an empty text, or to not redeemed, so a partial
  // record still opens the popup.
  context->NotificationId = fields["NotificationId"].StringOr("");
  context->Title = fields["Title"].StringOr("");
  context->Content = fields["Content"].StringOr("");
  context->Redeemed = fields["Redeemed"].BoolOr(false);
  // `notification` stays empty on this way in: a claim made from here has no inbox row to mark.
  ServiceLocator::Navigator()->Open(kRewardBroadcastNotificationPopup, context).Forget();
  return {};
}

}  // namespace

void BuildRewardBroadcastNotificationPopup(Node popup) {
  auto& filler = navigation::AddFiller<RewardNotificationFiller>(popup);
  filler.chestPrefab = store::BuildPrizeChest;
  const auto card = kit::PopupCard(popup, {.title = "RewardNotification_Title"});
  filler.title = kit::Heading(card, "Heading");
  filler.content = kit::Body(card, "Content");
  const auto stage = kit::Area(card, "Chest", {300, 340});
  const auto chest = kit::Layer(stage, "Prize");
  store::BuildPrizeChest(chest.node);
  filler.chestImage = chest.node.Get<store::PrizeChest>();
  // The tap belongs to the whole 300 by 340 stage, not just to the chest picture in it.
  kit::Tappable(stage.node, {filler, &RewardNotificationFiller::RedeemPrize});
  filler.rewardChest = kit::Caption(card, "TouchToOpen", "RewardNotification_TouchToOpen").node;
  filler.redeemedChest = kit::Caption(card, "Redeemed", "RewardNotification_Redeemed").node;
}

void InstallRewards(AppBuilder& app) {
  navigation::AddPopup(app, kRewardBroadcastNotificationPopup,
                       BuildRewardBroadcastNotificationPopup);
  app.AddAsset<RewardRedeemWrapper>();
  app.Add(chat::BroadcastRewardPopup{[](Ref<chat::BroadcastNotification> broadcast,
                                        const chat::LocalizedNotificationContent& text) {
    auto context = MakeRef<RewardNotificationPopupContext>();
    context->NotificationId = broadcast->Id();
    context->Title = text.title;
    context->Content = text.text;
    // The claimed mark is read once, at opening; the reference stored next is what lets a later
    // claim reach the inbox's row.
    context->Redeemed = broadcast->Claimed();
    context->notification = broadcast;
    return ServiceLocator::Navigator()->Open(kRewardBroadcastNotificationPopup, context);
  }});
  app.Add(DriverCommand{"reward-broadcast",
                        "JSON: opens a broadcast's reward popup with that context",
                        OpenRewardPopup});
}

}  // namespace tresk::monetization

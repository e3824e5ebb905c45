/*
 * Shows a broadcast notification with its reward chest and claims the prizes from the server. The
 * filler draws the popup from its context and opens the chest panel with a redeemer, which makes
 * the claim and returns the prizes. Redeemer and filler share that context, so its Redeemed and
 * Withdrawn flags decide both what is drawn and whether another claim is allowed. When the server
 * refuses, its list of broadcasts is read again to bring those flags up to date.
 */
#include "monetization/rewards/reward_notification_popup.h"

#include "analytics/analytics_manager.h"
#include "chat/broadcasts/broadcast_notification.h"
#include "chat/operations/chat_operations.h"
#include "cloud/i_user_manager.h"
#include "cloud/operations.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/currency_prize.h"

namespace tresk::monetization {
namespace {

// Unknown codes pass through unchanged and become the prize type themselves.
std::string PrizeKindOf(std::string_view shortCode) {
  if (shortCode == "coins") return "Coins";
  if (shortCode == "tokens") return "Tokens";
  if (shortCode == "xp") return "XP";
  return std::string(shortCode);
}

}  // namespace

// Rewrites currency rewards into the form that ReadPrizes takes: type "Currency" with short code
// "coins" and value 500 becomes type "Coins" with value 500. Other rewards pass as they are, in
// the same order, and anything but an array gives no prizes.
List<Ref<data::IExtendedPrize>> BroadcastPrizes(const Json& rewards) {
  if (!rewards.IsArray()) return {};
  List<Json> prizes;
  for (const auto& reward : rewards.Items()) {
    if (reward["type"].StringOr("") != "Currency") {
      prizes.Add(reward);
      continue;
    }
    prizes.Add(Json::Object(
        {{"type", PrizeKindOf(reward["shortCode"].StringOr(""))}, {"value", reward["value"]}}));
  }
  return data::ReadPrizes(prizes);
}

// --- The claim ---

Promise<List<Ref<data::IExtendedPrize>>> RewardNotificationRedeem::RedeemChest() {
  // The cover goes on every way out, the early refusals too.
  const LoadingCover cover;
  if (!context_) throw InvalidOperationError("No Broadcast Notification context");
  if (context_->Redeemed) throw InvalidOperationError("Already redeemed");
  if (context_->Withdrawn) throw store::ChestNotRedeemedError();
  // Whatever goes wrong in the claim reaches the caller as ChestNotRedeemedError. Other kinds are
  // logged first, since their message would be lost; a refusal has already been logged in Claim.
  const auto claimed = co_await Settled(Claim());
  if (!claimed) {
    if (!claimed.Error().Is<store::ChestNotRedeemedError>())
      ServiceLocator::Log()->Error("[RewardNotification] {0}", claimed.Error().Message());
    throw store::ChestNotRedeemedError();
  }
  co_return claimed.Value();
}

Promise<List<Ref<data::IExtendedPrize>>> RewardNotificationRedeem::Claim() {
  const auto answer = co_await cloud::RedeemRewardNew<chat::BroadcastEventRequest, Json>(
      "BroadcastReward", chat::BroadcastEventRequest{context_->NotificationId});
  if (!answer.Redeemed) {
    // Closed, deleted or claimed already, the server says: the inbox takes its word for it.
    ServiceLocator::Log()->Warning("[RewardNotification] The server did not grant {0}",
                                   context_->NotificationId);
    // Awaited before the error is thrown, so the context already tells a withdrawn reward from a
    // paid one when the caller learns of the refusal.
    co_await ReadWhatTheServerHolds();
    if (context_->notification) context_->notification->Refused();
    throw store::ChestNotRedeemedError();
  }
  // Set on the context and on the notification: the first blocks another claim from this popup,
  // the second tells the inbox.
  context_->Redeemed = true;
  if (context_->notification) context_->notification->SetClaimed(true);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem(prizeId_, "broadcastNotificationReward",
                                     answer.userTransaction);
  }
  co_return BroadcastPrizes(answer.Data);
}

Promise<> RewardNotificationRedeem::ReadWhatTheServerHolds() {
  const auto listed = co_await Settled(chat::GetBroadcastNotifications());
  if (!listed) co_return;  // nothing known: the chest is offered again
  const auto found = listed.Value().Find([this](const chat::BroadcastNotificationData& each) {
    return each.notificationId == context_->NotificationId;
  });
  // A broadcast that is no longer listed cannot be claimed, and RedeemChest refuses it from now on
  // without asking the server. One that is listed but unclaimed changes nothing.
  if (!found) {
    context_->Withdrawn = true;
  } else if (found->claimed) {
    // Paid by a claim whose answer was lost: the chest stands opened.
    context_->Redeemed = true;
    if (context_->notification) context_->notification->SetClaimed(true);
  }
}

// --- The popup ---

void RewardNotificationFiller::Fill(Ref<navigation::IPanelContext> context) {
  _ctx = context.As<RewardNotificationPopupContext>();
  if (!_ctx) return;
  // Title and content arrive as finished text, so they are set literally and not looked up as
  // translation keys.
  if (title) title->SetText(Text::Literal(_ctx->Title));
  if (content) content->SetText(Text::Literal(_ctx->Content));
  // The two chests exclude each other: the closed one is offered until the reward is redeemed,
  // then the opened one takes its place.
  if (rewardChest) rewardChest.SetActive(!_ctx->Redeemed);
  if (redeemedChest) redeemedChest.SetActive(_ctx->Redeemed);
  if (chestImage) {
    chestImage->SetReady(!_ctx->Redeemed);
    // Open on what it held.
    if (_ctx->Redeemed) chestImage->Open(100, HeldCurrencies());
  }
}

// Reads the rewards from the notification itself, so an opened chest can be drawn without a server
// call. They take the same path as a fresh claim, and prizes that are not currencies are left out.
List<data::Currency> RewardNotificationFiller::HeldCurrencies() const {
  List<data::Currency> held;
  if (!_ctx || !_ctx->notification) return held;
  Json rewards = Json::Array();
  for (const Json& reward : _ctx->notification->data.rewards) rewards.Add(reward);
  for (const auto& prize : BroadcastPrizes(rewards)) {
    if (const auto currency = prize.As<store::CurrencyPrize>()) held.Add(currency->Currency());
  }
  return held;
}

void RewardNotificationFiller::RedeemPrize() {
  // The navigation check keeps a quick second tap from opening the chest panel twice.
  if (!_ctx || !chestPrefab || ServiceLocator::Navigator()->IsNavigating()) return;
  ServiceLocator::Navigator()
      ->Open(store::kChestRedeemPanel,
             MakeRef<store::ChestPanelContext>(
                 chestPrefab, MakeRef<RewardNotificationRedeem>(_ctx, _ctx->Title)))
      .Forget();
}

Promise<List<Ref<data::IExtendedPrize>>> RewardNotificationFiller::RedeemChest() {
  // Without a context the redeemer is still made, and its own check turns the call into an error.
  return MakeRef<RewardNotificationRedeem>(_ctx, _ctx ? _ctx->Title : std::string())->RedeemChest();
}

void RewardRedeemWrapper::Redeem(const std::string& rewardId) {
  // The answer is dropped, so a caller learns nothing of success or failure.
  if (const auto users = ServiceLocator::UserManager())
    users->RedeemRewardKorvex(rewardId).Forget();
}

}  // namespace tresk::monetization

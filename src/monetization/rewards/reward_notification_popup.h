#pragma once

#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "store/prizes/chest/chest_panel.h"

namespace tresk::chat {
class BroadcastNotification;
}
namespace tresk::store {
class PrizeChest;
}

namespace tresk::monetization {

inline constexpr char kRewardBroadcastNotificationPopup[] = "RewardBroadcastNotificationPopup";

/// A broadcast that carries rewards, as its popup shows it.
struct RewardNotificationPopupContext : RefCounted, navigation::IPanelContext {
  std::string NotificationId;
  std::string Title;
  std::string Content;
  bool Redeemed = false;
  /// The server lists the broadcast no more (deleted, or its window closed): nothing is owed.
  bool Withdrawn = false;
  /// The inbox's row of the broadcast, whose claimed mark follows the claim; may be empty.
  Ref<chat::BroadcastNotification> notification;
};

/// Claims a broadcast's rewards on the server for the chest panel. A claim that the server does
/// not grant, or that fails, is "Cannot Redeem"; after a refusal the server's list tells whether
/// it was paid, or is gone, and otherwise the broadcast stays unclaimed.
class RewardNotificationRedeem final : public RefCounted, public store::IChestRedeemable {
 public:
  RewardNotificationRedeem(Ref<RewardNotificationPopupContext> context, std::string prizeId)
      : context_(std::move(context)), prizeId_(std::move(prizeId)) {}

  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override;
  bool Redeemed() const override { return context_ && context_->Redeemed; }
  bool Withdrawn() const override { return context_ && context_->Withdrawn; }

 private:
  Promise<List<Ref<data::IExtendedPrize>>> Claim();
  /// After a refusal: what the server's list holds of the broadcast, paid or gone.
  Promise<> ReadWhatTheServerHolds();

  Ref<RewardNotificationPopupContext> context_;
  std::string prizeId_;
};

/// "RewardBroadcastNotificationPopup": the broadcast's title and text, and its chest, closed until
/// the rewards are claimed.
class RewardNotificationFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);
  /// The chest's button: opens "ChestRedeemPanel".
  void RedeemPrize();
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest();
  bool Redeemed() const { return _ctx && _ctx->Redeemed; }

  Handle<Text> title;
  Handle<Text> content;
  Node rewardChest;
  Node redeemedChest;
  Handle<store::PrizeChest> chestImage;
  Template chestPrefab;
  /// Not read.
  std::string BonusType;
  Ref<RewardNotificationPopupContext> _ctx;

 private:
  /// The currencies among the broadcast's rewards.
  List<data::Currency> HeldCurrencies() const;
};

/// Redeems a reward by id, and lets its answer go: what scene events bind to grant a reward.
class RewardRedeemWrapper : public SharedAsset {
 public:
  void Redeem(const std::string& rewardId);
};

/// The rewards of a broadcast as prizes: a "Currency" reward names its kind by short code.
List<Ref<data::IExtendedPrize>> BroadcastPrizes(const Json& rewards);

}  // namespace tresk::monetization

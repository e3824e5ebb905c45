/*
 * Approves gifts for other players and opens received ones, both as server calls that leave the
 * user manager's own fields alone. Opening goes through the shared reward redeem, whose raw JSON
 * is then turned into typed prizes.
 */
#include "cloud/operations.h"
#include "cloud/records/notification_status.h"
#include "cloud/users/user_manager.h"
#include "data/prizes/extended_prize.h"

namespace tresk::cloud {
namespace {

/// Opens a received gift, and sets its notification's status with it.
struct GiftShopRedeemData : NotificationStatusRequest {
  void Fields(Archive& field) {
    // The base's fields go along, so that one request names both the gift and the notification to
    // update.
    NotificationStatusRequest::Fields(field);
    field("purchaseId", purchaseId);
  }

  std::string purchaseId;
};

}  // namespace

Promise<GiftShop_ApproveGiftResponse> UserManager::GiftShop_ApproveGift(Text receiverId,
                                                                        Text shortcode,
                                                                        Text message) {
  cloud::GiftShop_ApproveGift request;
  request.receiverId = receiverId;
  request.shortcode = shortcode;
  request.message = message;
  return Call<GiftShop_ApproveGiftResponse>("GiftShop_ApproveGift", request);
}

Promise<RewardRedeemResponse<List<Ref<data::IExtendedPrize>>>> UserManager::GiftShopRewardRedeem(
    Text purchaseId, Text notificationId, DateTime expiry) {
  GiftShopRedeemData data;
  data.purchaseId = purchaseId;
  data.notificationData.notificationId = notificationId;
  data.notificationData.expiry = expiry;
  // Asked for as plain Json, because the prizes sit behind an interface and need `ReadPrizes` to
  // build them. The continuation uses nothing of the manager, hence no owner.
  return RedeemRewardNew<GiftShopRedeemData, Json>("GiftShopReward", data)
      .Then(kNoOwner, [](const RewardRedeemResponse<Json>& answer) {
        RewardRedeemResponse<List<Ref<data::IExtendedPrize>>> prizes;
        prizes.userTransaction = answer.userTransaction;
        prizes.Redeemed = answer.Redeemed;
        // Read whatever `Redeemed` says, so a refused answer's data passes through here too.
        prizes.Data = data::ReadPrizes(answer.Data);
        return prizes;
      });
}

}  // namespace tresk::cloud

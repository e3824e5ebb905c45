/*
 * Sends the draw's server calls and hands back their promises. The join and the redeem each fill a
 * small request record and go out as delta calls; the status is a plain call whose answer is
 * turned into a reference-counted record that can serve as a panel's context.
 */
#include "tombola/draw/tombola_operations.h"

#include "cloud/operations.h"

namespace tresk::tombola {

Promise<TombolaJoinResponse> TombolaJoin(int quantity, std::string cardType) {
  data::MaxCardsPerGame request;
  request.cardType = std::move(cardType);
  request.quantity = quantity;
  return cloud::DeltaCall<TombolaJoinResponse>("Tombola_Play", request);
}

Promise<Ref<TombolaStatus>> TombolaGetStatus() {
  return cloud::Call<Tombola_GetStatusResponse>("Tombola_GetStatus")
      .Then(kNoOwner, [](const Tombola_GetStatusResponse& answer) {
        // The answer and the status are separate types, so a field added to both must be copied
        // here too, or it stays at its default.
        auto status = MakeRef<TombolaStatus>();
        status->played = answer.played;
        status->golden = answer.golden;
        status->unredeemed = answer.unredeemed;
        status->seat = answer.seat;
        return status;
      });
}

Promise<cloud::RewardRedeemResponse<TombolaRedeemOverride>> RedeemTombolaRevenues(
    std::string startTime) {
  StartTime request;
  request.startTimeAt = std::move(startTime);
  return cloud::DeltaCall<cloud::RewardRedeemResponse<TombolaRedeemOverride>>("Tombola_Redeem",
                                                                              request);
}

Promise<cloud::RewardRedeemResponse<List<Json>>> GoldenRewardRedeem() {
  return cloud::RedeemRewardNew<cloud::NoData, List<Json>>("TombolaGoldenNumbersReward");
}

}  // namespace tresk::tombola

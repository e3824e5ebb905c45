#pragma once

#include <string>
#include <type_traits>

#include "cloud/context/i_korvex_cloud_context.h"
#include "cloud/i_user_manager.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"

// What a feature writes its server operations with, in a file of its own:
//
//     Promise<ConsumeChestResult> ConsumeChest(ChestType type) {
//       cloud::ConsumeChest request;
//       request.type = EnumName(type);
//       return cloud::DeltaCall<ConsumeChestResult>("DailyChest_ConsumeChest", request);
//     }
namespace tresk::cloud {

/// Gives the promise of `operation(userContext)`; without a user context, a rejected one.
template <class F, class TPromise = std::invoke_result_t<F&, ITreskNovriseUserContext&>>
TPromise Execute(F operation, const char* failure = "There is no user context") {
  const auto cloud = Services::GetIfRegistered<IKorvexCloudContext>();
  const auto context = cloud ? cloud->UserContext() : nullptr;
  return context ? operation(*context) : TPromise::Rejected(InvalidOperationError(failure));
}

/// A call that leaves the player's balances and items alone.
template <class TAnswer, class TRequest = NoData>
Promise<TAnswer> Call(const std::string& id, const TRequest& request = {}) {
  return Execute([&](auto& context) { return context.template Call<TAnswer>(id, request); });
}

/// A call that changes them: the change is announced by `OnUserChanged` before the answer arrives.
template <class TAnswer, class TRequest = NoData>
Promise<TAnswer> DeltaCall(const std::string& id, const TRequest& request = {}) {
  ServiceLocator::UserManager()->SaveUserBeforeDeltaOperation();
  return Call<TAnswer>(id, request);
}

/// Redeems a reward, which is a change like any other. `Redeemed` says whether it was granted.
template <class TRequest = NoData, class TResponse = NoData>
Promise<RewardRedeemResponse<TResponse>> RedeemRewardNew(const std::string& reward,
                                                         const TRequest& data = {}) {
  ServiceLocator::UserManager()->SaveUserBeforeDeltaOperation();
  return Execute([&](auto& context) {
    return context.template RedeemReward<TRequest, TResponse>(reward, data);
  });
}

}  // namespace tresk::cloud

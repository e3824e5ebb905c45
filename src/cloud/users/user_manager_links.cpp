/*
 * Asks the server what a link into the game holds, and redeems a reward by its name.
 */
#include "cloud/operations.h"
#include "cloud/records/dynamic_link_data.h"
#include "cloud/users/user_manager.h"

namespace tresk::cloud {
namespace {

// Takes its own string: the coroutine goes on after the caller has returned, when a borrowed text
// may be gone.
Promise<Ref<DynamicLinkData>> AskForLinkData(std::string url) {
  GetDynamicLinkData request;
  request.url = std::move(url);
  const auto answer = co_await Call<GetDynamicLinkData_Response>("GetDynamicLinkData", request);
  co_return answer.data;
}

Promise<bool> RedeemLinkReward(std::string reward) {
  const auto answer = co_await RedeemRewardNew(reward);
  co_return answer.Redeemed;
}

}  // namespace

Promise<Ref<DynamicLinkData>> UserManager::GetDynamicLinkData(Text url) {
  return AskForLinkData(url);
}

Promise<bool> UserManager::DynamicLinkRedeem(Text reward) { return RedeemLinkReward(reward); }

}  // namespace tresk::cloud

#include "cloud/operations.h"
#include "cloud/users/user_manager.h"
#include "monetization/links/dynamic_link_data.h"

namespace tresk::cloud {
namespace {

Promise<Ref<monetization::DynamicLinkData>> AskForLinkData(std::string url) {
  monetization::GetDynamicLinkData request;
  request.url = std::move(url);
  const auto answer =
      co_await Call<monetization::GetDynamicLinkData_Response>("GetDynamicLinkData", request);
  co_return answer.data;
}

Promise<bool> RedeemLinkReward(std::string reward) {
  const auto answer = co_await RedeemRewardNew(reward);
  co_return answer.Redeemed;
}

}  // namespace

Promise<Ref<monetization::DynamicLinkData>> UserManager::GetDynamicLinkData(Text url) {
  return AskForLinkData(url);
}

Promise<bool> UserManager::DynamicLinkRedeem(Text reward) { return RedeemLinkReward(reward); }

}  // namespace tresk::cloud

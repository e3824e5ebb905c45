/*
 * Reads piggy banks from the server and keeps them in a cache that is made at the first store.
 * Loads, openings and the list from a match start all write to it; `GetPiggyBank` goes to the
 * server only when the cached one is missing or has ended.
 */
#include "cloud/operations.h"
#include "cloud/records/piggy_records.h"
#include "cloud/users/user_manager.h"
#include "platform/base/log.h"
#include "platform/base/ordered_map.h"
#include "ui/time/app_clock.h"

namespace tresk::cloud {

struct UserManager::PiggyCache {
  OrderedMap<std::string, PiggyBank> piggies;
};

namespace {

/// "Piggy_GetData" for one id, or for all with an empty one.
Promise<List<PiggyBank>> LoadPiggyBanks(std::string type) {
  PiggyRequest request;
  request.piggyIds = {type};
  const auto answer = co_await Call<PiggyResponse>("Piggy_GetData", request);
  List<PiggyBank> piggies;
  for (const auto& piggy : answer.piggys) piggies.Add(piggy.ToPiggyBank());
  co_return piggies;
}

}  // namespace

Promise<List<PiggyBank>> UserManager::GetPiggyBanks() {
  const auto piggies = co_await LoadPiggyBanks({});
  if (!piggyCache_) piggyCache_ = std::make_shared<PiggyCache>();
  // Merged into the cache: a piggy that this answer does not list stays as it was.
  for (const auto& piggy : piggies) piggyCache_->piggies.Set(piggy._id, piggy);
  co_return piggies;
}

Promise<Optional<PiggyBank>> UserManager::GetPiggyBank(Text type) {
  // A piggy past its end is no longer the one that the server breaks and pays: its successor is
  // read, so that what is shown and sold is what a purchase pays out.
  const auto cached = GetCachedPiggyBank(type);
  // The end itself counts as past: a piggy that ends at 12:00 is read again at 12:00. One without
  // valid dates does not run out here.
  if (cached && !(cached->dates.IsValid() && ui::AppClock()->UtcNow() >= cached->EndDate())) {
    return Promise<Optional<PiggyBank>>::Fulfilled(cached);
  }
  return LoadPiggyBank(type);
}

Promise<Optional<PiggyBank>> UserManager::LoadPiggyBank(std::string type) {
  const auto piggies = co_await LoadPiggyBanks(type);
  if (piggies.IsEmpty()) co_return Optional<PiggyBank>();
  if (!piggyCache_) piggyCache_ = std::make_shared<PiggyCache>();
  // Kept under the id that the answer gives, which is what later lookups must match.
  piggyCache_->piggies.Set(piggies[0]._id, piggies[0]);
  co_return piggies[0];
}

Optional<PiggyBank> UserManager::GetCachedPiggyBank(Text type) const {
  if (!piggyCache_) return {};
  const auto* piggy = piggyCache_->piggies.Find(type);
  return piggy ? Optional<PiggyBank>(*piggy) : Optional<PiggyBank>();
}

Promise<RewardRedeemResponse<PiggyBank>> UserManager::OpenPiggyBank(Text type) {
  return OpenPiggy(type);
}

Promise<RewardRedeemResponse<PiggyBank>> UserManager::OpenPiggy(std::string type) {
  const auto answer = co_await RedeemRewardNew<std::string, PiggyBank>("PiggyBankReward", type);
  // A refused opening, or an answer without an id, leaves the cached piggy as it was.
  if (answer.Redeemed && !answer.Data._id.empty()) {
    if (!piggyCache_) piggyCache_ = std::make_shared<PiggyCache>();
    piggyCache_->piggies.Set(answer.Data._id, answer.Data);
  }
  co_return answer;
}

void UserManager::CachePiggies(const Json& piggys) {
  if (!piggys.IsArray()) return;
  RunGuarded([&] {
    // The whole list is parsed before the first piggy is stored, so a list that fails to parse
    // changes nothing in the cache.
    const auto listed = FromJsonValue<List<PiggyData>>(piggys, JsonMode::Graph);
    if (!piggyCache_) piggyCache_ = std::make_shared<PiggyCache>();
    for (const auto& piggy : listed) {
      const PiggyBank bank = piggy.ToPiggyBank();
      piggyCache_->piggies.Set(bank._id, bank);
    }
  });
}

// An empty id drops all of them, which the match start and the refunds rely on.
void UserManager::ClearCachedPiggy(Text id) {
  if (!piggyCache_) return;
  if (id.empty()) {
    piggyCache_->piggies.Clear();
  } else {
    piggyCache_->piggies.Remove(id);
  }
}

}  // namespace tresk::cloud

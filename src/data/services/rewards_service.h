#pragma once

#include <cstdint>
#include <string>

#include "backend/records/amounts.h"
#include "data/services/pushed_state.h"
#include "platform/base/ordered_map.h"

namespace tresk::data {

/// How often each reward has been redeemed, by its id.
using RewardCounts = OrderedMap<std::string, int64_t>;

/// The signed-in player's rewards, from `Services`.
class ITreskKorvexRewardsService {
 public:
  virtual ~ITreskKorvexRewardsService() = default;

  RewardCounts Rewards;
};

struct RewardsServiceNotificationData {
  void Fields(Archive& field);

  List<backend::RewardAmount> rewards;
};

class TreskKorvexRewardsService final : public PushedState, public ITreskKorvexRewardsService {
 public:
  TreskKorvexRewardsService() : PushedState(20000) {}

 private:
  void Apply(const Json& content) override;
};

}  // namespace tresk::data

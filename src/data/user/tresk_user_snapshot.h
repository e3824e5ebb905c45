#pragma once

#include "data/services/inventory.h"
#include "data/services/rewards_service.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"

namespace tresk::data {

/// A player at one moment. That of the signed-in player carries its own copy of all that the
/// services held, so every getter goes on answering as it did then.
class TreskUserSnapshot final : public TreskUser {
 public:
  explicit TreskUserSnapshot(const TreskUser& user);

  bool IsCurrentUser() const override { return isCurrentUser_; }
  using TreskUser::Statistics;
  TreskTimedStatistics& Statistics() override { return stats; }
  LeagueUserData League() const override;

 private:
  const data::Inventory& Inventory() const override { return inventory_; }
  const Userdata& UserData() const override { return userdata_; }
  const RewardCounts& Rewards() const override { return rewards_; }

  bool isCurrentUser_;
  data::Inventory inventory_;
  Userdata userdata_;
  RewardCounts rewards_;
};

}  // namespace tresk::data

#pragma once

#include <string>

#include "data/services/pushed_state.h"
#include "data/user/statistics.h"
#include "platform/base/event.h"

namespace tresk::data {

/// The signed-in player's statistics, from `Services`. The game may set an all-time counter itself;
/// that holds for the run, or until the server sends a value of its own for it.
class ITreskKorvexStatisticService {
 public:
  virtual ~ITreskKorvexStatisticService() = default;

  TreskTimedStatistics Statistics;
  /// After each push has been taken.
  Event<> StatisticsUpdated;
};

class TreskKorvexStatisticService final : public PushedState, public ITreskKorvexStatisticService {
 public:
  TreskKorvexStatisticService() : PushedState(1003) {}

 private:
  void Apply(const Json& content) override;

  std::string userId_;
};

}  // namespace tresk::data

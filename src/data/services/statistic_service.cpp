/*
 * Replaces the statistics with each push, then tells the listeners.
 */
#include "data/services/statistic_service.h"

#include "platform/base/archive.h"

namespace tresk::data {

void TreskKorvexStatisticService::Apply(const Json& content) {
  const auto userId = content["userId"].StringOr("");
  TreskTimedStatistics received;
  // Totals absent from the push survive, but not a change of player.
  if (userId == userId_) received.Total = Statistics.Total;
  FromJsonValueInto(content, received);
  Statistics = received;
  userId_ = userId;
  StatisticsUpdated.RaiseGuarded();
}

}  // namespace tresk::data

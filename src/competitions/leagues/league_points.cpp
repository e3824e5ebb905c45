/*
 * Announces earned league points, taken from a table's jackpot, a ready amount or a list of
 * prizes. The table and prize overloads work out an amount and hand it to the int64_t overload,
 * the one place that raises the event. Both log an Error instead of passing it on, so the caller
 * carries on without it.
 */
#include "competitions/leagues/league_points.h"

#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/prizes/extended_prize.h"
#include "data/tables/table_config.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "match/join/video_multiplier.h"
#include "platform/base/numbers.h"

namespace tresk::competitions {

void LeaguePointsAnimationController::RaiseLeaguePointsGainedEvent(const data::TableConfig& table) {
  try {
    const data::Currency jackpot = table.Jackpot();
    if (table.material == "Table_0" || jackpot.value < 1 ||
        table.playMode != data::PlayMode::Multiplayer) {
      return;
    }
    int64_t value = jackpot.value;
    // Only coins are multiplied: a jackpot of 500 coins with a reported value of 1.5 is announced
    // as 750.
    if (jackpot.type == data::CurrencyType::Coins) {
      value = RoundToInt64(static_cast<double>(jackpot.value) *
                           match::video_multiplier::ReportedValue(table));
    }
    RaiseLeaguePointsGainedEvent(value);
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

void LeaguePointsAnimationController::RaiseLeaguePointsGainedEvent(int64_t value) {
  onLeaguePointsGained.RaiseGuarded(value);
}

void LeaguePointsAnimationController::RaiseLeaguePointsGainedEvent(
    const List<Ref<data::IExtendedPrize>>& prizes) {
  try {
    const auto config = data::RemoteConfig()->SyncLeagueConfig();
    // A missing config does not hold the points back; only a general block does.
    if (config && config->deactivatedBlocks.General()) return;
    for (const auto& prize : prizes) {
      // Stops at the first coin prize: coins of 100 and then 50 announce 100.
      if (prize && prize->Type() == "Coins") return RaiseLeaguePointsGainedEvent(prize->Quantity());
    }
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

}  // namespace tresk::competitions

/*
 * Works out how long a search may last from the remote timeouts and the table being joined. The
 * values are read anew at each request, so a later join can get a different time.
 */
#include "multiplayer/tresk/tresk_korvex_multiplayer_config.h"

#include "data/config/records/match_configs.h"
#include "data/config/tresk_config.h"
#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "match/join/join_operation.h"
#include "match/join/join_room_controller.h"

namespace tresk::multiplayer {
namespace {

double SearchSeconds() {
  const auto timeouts = data::RemoteConfig()->SyncGameTimeoutsConfig();
  if (!timeouts) return TreskKorvexMultiplayerConfig::kDefaultSearchSeconds;
  const auto joins = ServiceLocator::JoinRoomController();
  // Either step may yield null; without a table, the general timeout applies.
  const auto operation = joins ? joins->CurrentJoinOperation() : Ref<match::JoinOperation>();
  const auto table = operation ? operation->JoinArgs.table : Ref<data::TableConfig>();
  const bool treskone = table && table->rules.Treskone;
  const double remote =
      treskone ? timeouts->matchmakingTimeoutTreskone : timeouts->matchmakingTimeout;
  // This check comes before the override: with a remote time of 0, an override of 45 still gives
  // 25. With 30, an override of 45 gives 45 and one of 0 gives 30.
  if (remote <= 0) return TreskKorvexMultiplayerConfig::kDefaultSearchSeconds;
  const double own = !table     ? 0
                     : treskone ? table->overrideTimerMMTreskone
                                : table->overrideTimerMMTresk;
  return own > 0 ? own : remote;
}

}  // namespace

RetryConfig TreskKorvexMultiplayerConfig::MatchMakingRetry() const {
  return {1, TimeSpan::FromSeconds(SearchSeconds())};
}

}  // namespace tresk::multiplayer

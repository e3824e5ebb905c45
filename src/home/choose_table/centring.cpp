/*
 * Three ways to pick the table that the chooser opens on, each answering with an index into
 * `activeTables`, not a table id. Each looks up its wanted table first, then searches the list for
 * it and passes over a locked one. An answer of -1 means there is no table to centre on.
 */
#include "home/choose_table/centring.h"

#include "cloud/i_user_manager.h"
#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "match/table/tables_manager.h"
#include "progression/missions/milestones_util.h"
#include "ui/time/app_clock.h"

namespace tresk::home {

int CenterOnUnlockedTable::GetCenteredTableId(const TableList& activeTables) {
  const std::string material = ServiceLocator::UserManager()->CurrentUser()->LastUnlockedTable;
  return activeTables.FindIndex([&](const Table& table) {
    // An empty material means no table to look for, and must not match a table whose own material
    // is empty.
    return !material.empty() && table->material == material &&
           !ServiceLocator::TablesManager()->IsLocked(table);
  });
}

int CenterOnMilestoneTable::GetCenteredTableId(const TableList& activeTables) {
  const auto schedule = progression::MilestonesUtil::Data();
  const auto clock = ui::AppClock();
  // Without a clock the schedule's window cannot be checked, so it counts as closed.
  if (!clock || schedule.tableId.empty() || !schedule.IsActive(clock->UtcNow())) return -1;
  return activeTables.FindIndex([&](const Table& table) {
    return table->id == schedule.tableId && !ServiceLocator::TablesManager()->IsLocked(table);
  });
}

int CenterOnLeagueTable::GetCenteredTableId(const TableList& activeTables) {
  const auto config = data::RemoteConfig()->SyncLeagueConfig();
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (!config || !user) return -1;
  const auto league = config->GetByLeague(user->League().CurrentLeague());
  if (!league || league->table.empty()) return -1;
  return activeTables.FindIndex([&](const Table& table) {
    // The league names its table by material, whereas the milestones' schedule does so by id.
    return table->material == league->table && !ServiceLocator::TablesManager()->IsLocked(table);
  });
}

}  // namespace tresk::home

#pragma once

#include "home/choose_table/choose_table_context.h"

namespace tresk::home {

// TODO(progression): add CenterOnMilestoneTable, for the table of the active milestones schedule.
// TODO(competitions): add CenterOnLeagueTable, for the material that the player's league names.

/// Opens the chooser on the table that the player has unlocked last.
class CenterOnUnlockedTable : public IChooseTableControllerExtension {
 public:
  int GetCenteredTableId(const TableList& activeTables) override;
};

}  // namespace tresk::home

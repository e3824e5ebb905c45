#pragma once

#include "home/choose_table/choose_table_context.h"

namespace tresk::home {

/// Opens the chooser on the table of the milestones' schedule, while its window is open.
class CenterOnMilestoneTable : public IChooseTableControllerExtension {
 public:
  int GetCenteredTableId(const TableList& activeTables) override;
};

/// Opens the chooser on the table that the player has unlocked last.
class CenterOnUnlockedTable : public IChooseTableControllerExtension {
 public:
  int GetCenteredTableId(const TableList& activeTables) override;
};

/// Opens the chooser on the table of the player's league, as the league configuration names it.
class CenterOnLeagueTable : public IChooseTableControllerExtension {
 public:
  int GetCenteredTableId(const TableList& activeTables) override;
};

}  // namespace tresk::home

#pragma once

#include "home/choose_table/choose_table_context.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::match {

/// Adds the training tables to a chooser, and starts their match at a tap, whatever the balances.
class SinglePlayerController final : public SharedAsset,
                                     public home::IChooseTableControllerExtension {
 public:
  void AddTables(home::TableList& currentTables, int userLeague, data::PlayMode playMode,
                 int players, bool treskone) override;
  bool HandleTableClick(const Table& table, const Invite& invite) override;
};

}  // namespace tresk::match

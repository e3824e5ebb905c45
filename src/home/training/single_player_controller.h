#pragma once

#include "home/choose_table/choose_table_context.h"
#include "platform/base/errors.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::home {

/// Adds the training tables to a chooser, and starts their match at a tap, whatever the balances.
class SinglePlayerController final : public SharedAsset, public IChooseTableControllerExtension {
 public:
  void AddTables(TableList& currentTables, int userLeague, data::PlayMode playMode, int players,
                 bool treskone) override;
  bool HandleTableClick(const Table& table, const Invite& invite) override;
};

/// Tells the player that a training table's start failed, as the training screen and the chooser
/// both do, and logs why.
void TellTheTrainingStartFailed(const data::TableConfig& table, const ErrorPtr& error);

}  // namespace tresk::home

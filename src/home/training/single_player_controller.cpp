#include "home/training/single_player_controller.h"
#include "home/choose_table/table_checks.h"

#include "data/tables/tables_service.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "home/choose_table/choose_table_controller.h"
#include "match/join/join_room_controller.h"

namespace tresk::home {

void SinglePlayerController::AddTables(TableList& currentTables, int userLeague, data::PlayMode,
                                       int players, bool treskone) {
  currentTables.AddRange(
      Services::Get<data::ITreskKorvexTablesService>()
          ->GetFromMode(userLeague, data::PlayMode::Training, players, treskone, false, false)
          .Where([](const Table& table) { return !table->material.empty(); }));
}

namespace {

/// Back from the match, the chooser shows the training table again.
Task<> JoinTraining(Ref<data::TableConfig> table, match::JoinOperationArgs args) {
  co_await ServiceLocator::JoinRoomController()->Join(std::move(args));
  if (const auto chooser = ServiceLocator::ChooseTableController()) chooser->TablePlayed(table);
}

}  // namespace

bool SinglePlayerController::HandleTableClick(const Table& table, const Invite&) {
  if (table->material != "Table_SP") return false;
  const auto jrc = ServiceLocator::JoinRoomController();
  // No spinner covers the chooser while this table is on its way, so a second tap can come.
  if (jrc->IsJoining()) return true;
  auto args = match::JoinArgsFor(table);
  args.matchMultiplier = ChampionshipMultiplier(table->id, false);
  Promise<>(JoinTraining(table, std::move(args))).Forget();
  return true;
}

}  // namespace tresk::home

#include "home/training/single_player_controller.h"
#include "home/choose_table/table_checks.h"

#include "cloud/records/match_records.h"
#include "data/tables/tables_service.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "home/choose_table/choose_table_controller.h"
#include "match/join/join_room_controller.h"
#include "ui/kit/labels.h"

namespace tresk::home {

void SinglePlayerController::AddTables(TableList& currentTables, int userLeague, data::PlayMode,
                                       int players, bool treskone) {
  currentTables.AddRange(
      Services::Get<data::ITreskKorvexTablesService>()
          ->GetFromMode(userLeague, data::PlayMode::Training, players, treskone, false, false)
          .Where([](const Table& table) { return !table->material.empty(); }));
}

namespace {

/// Back from the match, the chooser shows the training table again. A start that fails is told as
/// the training screen tells it, and the chooser is the player's again.
Task<> JoinTraining(Ref<data::TableConfig> table, match::JoinOperationArgs args) {
  const auto joined = co_await Settled(ServiceLocator::JoinRoomController()->Join(std::move(args)));
  if (joined) {
    if (const auto chooser = ServiceLocator::ChooseTableController()) chooser->TablePlayed(table);
    co_return;
  }
  const ErrorPtr& error = joined.Error();
  if (WasCalledOff(error)) {
    ServiceLocator::Log()->Debug(error.Message());
    co_return;
  }
  TellTheTrainingStartFailed(*table, error);
}

}  // namespace

// A start that the server refused is no fault of the game's: the toast tells the player.
void TellTheTrainingStartFailed(const data::TableConfig& table, const ErrorPtr& error) {
  if (error.Is<cloud::MatchDeniedException>()) {
    ServiceLocator::Log()->Warning("[TRAINING] The server refused the start at {0}", table.id);
  } else {
    ServiceLocator::Log()->LogException(error);
  }
  kit::ShowToast("JoinRoomError");
}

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

#include "ftue/actions/ftue_action_helper.h"

#include "analytics/external/analytics_wrapper.h"
#include "app/splash/splash_controller.h"
#include "cloud/i_user_manager.h"
#include "data/config/tresk_config.h"
#include "data/tables/club_division_hooks.h"
#include "data/tables/table_config.h"
#include "data/tables/tables_service.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "ftue/actions/first_match.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "ftue/tutorials/tutorial_v2_reward_popup.h"
#include "match/join/join_operation.h"
#include "match/join/join_operation_args.h"
#include "match/join/join_room_controller.h"
#include "navigation/navigator.h"

namespace tresk::ftue {
namespace {

using data::PlayMode;
using data::TableConfig;

Handle<FTUEFlowController> FlowOrDefault(const Handle<FTUEFlowController>& set) {
  return set ? set : ServiceLocator::FTUEFlowController();
}

// The 2020 road's first run ends only with its third tutorial's chest, and its invitation names
// the tutorial that Play starts: a player who said they know how to play takes them too, where a
// training table could never end the run.
bool PlaysTheTutorials() {
  return app::SplashController::RequestedTutorial() ||
         CurrentFTUEMode() == FTUEConfig::FTUEModeEnum::ftue_2020;
}

}  // namespace

void FTUEAction_Helper::PlayMatch(int tutorialId) {
  if (PlaysTheTutorials()) {
    StartTutorial(tutorialId).Forget();
    return;
  }
  PlayFirstMatch();
}

// Moving to the next tutorial is only a number: the table of that tutorial is joined here too.
void FTUEAction_Helper::Play2() {
  if (!PlaysTheTutorials()) return PlayFirstMatch();
  const auto tutorial = ServiceLocator::Tutorial();
  tutorial->ResumeFromTheRewards();
  tutorial->StartNextTutorial();
  StartTutorial(tutorial->currentTutorial).Forget();
}

// On the 2023 road the first match, left before its end, is still to play: a match at another
// table would end with no gift, and so never end the first run.
void FTUEAction_Helper::PlayFirstMatch() {
  if (OnTheRoadOfTheFirstMatch() && !FlowOrDefault(controller)->FlowCompleted()) {
    JoinTheFirstMatch().Forget();
    return;
  }
  StartJoinRoomOperation(GetConfig(2, false, tableMaterial)).Forget();
}

void FTUEAction_Helper::EndMatch(int tutorialId) {
  ServiceLocator::Tutorial()->currentTutorial = tutorialId;
  ServiceLocator::Navigator()->Open(kTutorialV2RewardPopup).Forget();
}

Promise<> FTUEAction_Helper::StartTutorial(int tutorialId) {
  ServiceLocator::Tutorial()->currentTutorial = tutorialId;
  return Promise<>(JoinThenProceed(TableConfig::TutorialTable(tutorialId), true));
}

Promise<> FTUEAction_Helper::StartJoinRoomOperation(Ref<TableConfig> tableConfig) {
  return Promise<>(JoinThenProceed(std::move(tableConfig), false));
}

Task<> FTUEAction_Helper::JoinThenProceed(Ref<TableConfig> table, bool tutorial) {
  match::JoinOperationArgs args;
  args.table = table;
  args.matchMultiplier = data::ChampionshipMatchMultiplier(
      table ? Optional<std::string>(table->id) : std::nullopt, false);
  args.currentUser = ServiceLocator::UserManager()->CurrentUser();
  args.forceSinglePlayer = !tutorial;
  navigation::NavigationArgs navigation;
  if (tutorial) {
    navigation.dontWaitForPreload = true;
  } else {
    navigation.saveBaseCheckpoint = "EnterGame";
  }
  args.openGamePanelNavigationArgs = navigation;
  // Whether the join came about or not, the flow goes on over what may be left behind.
  co_await Settled(ServiceLocator::JoinRoomController()->Join(args, true));
  FlowOrDefault(controller)->Proceed();
}

Ref<TableConfig> FTUEAction_Helper::GetConfig(int players, bool treskone,
                                              const std::string& tableMaterial) {
  using enum FTUEConfig::FTUEModeEnum;
  const auto mode = CurrentFTUEMode();
  const PlayMode playMode =
      mode == ftue_2020 || mode == ftue_2023 ? PlayMode::SinglePlayer : PlayMode::Multiplayer;
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  const auto training = Services::Get<data::ITreskKorvexTablesService>()->GetFromMode(
      me->League().CurrentLeague(), PlayMode::Training, players, treskone, false, true);
  const auto config = data::RemoteConfig()->SyncFtueFlowConfig();
  const std::string material =
      config && !config->ftueTableMaterial.empty() ? config->ftueTableMaterial : tableMaterial;

  auto table = TableConfig::CreateTreskBaseConfig(playMode);
  table->maxPlayers = players;
  table->id = treskone ? "TableT_S" : "TableT_2";
  table->rules.Treskone = treskone;
  table->pointsToWin = 0;
  table->material = material;
  if (training.IsEmpty()) {
    table->bet = {data::CurrencyType::Coins, 1};
    table->fee = {data::CurrencyType::Tokens, 1};
    table->free = true;
    table->betWinMultiplier = 0;
    table->feeWinMultipliers = WeightedList<double>({{0, 0}});
  } else if (me->IsCurrenciesUser) {
    // A copy: the catalogue makes its tables anew, and others may hold this one.
    const auto first = MakeRef<TableConfig>(*training[0]);
    first->material = material;
    first->pointsToWin = 0;
    first->canRematch = false;
    table = first;
  } else {
    table->TakeStakesOf(*training[0]);
    table->canRematch = false;
  }
  table->playMode = playMode;
  return table;
}

void FTUESendEventIfFirstStartMatchThenProceedIfMultiplayer::SendEventAndProceed() {
  const auto joins = ServiceLocator::JoinRoomController();
  const auto last = joins ? joins->LastJoinOperation() : nullptr;
  if (!last) return;
  const auto mode = last->JoinArgs.table->playMode;
  if (mode != PlayMode::SinglePlayer && mode != PlayMode::Multiplayer) return;
  const auto flow = FlowOrDefault(controller);
  if (flow->StepShown("first_match")) {
    IsFirstStartMatch = false;
    return;
  }
  flow->Skip("first_match");
  ServiceLocator::ExternalAnalytics()->FTUEStep("start_match");
  IsFirstStartMatch = true;
}

void FTUESendEventIfFirstEndMatch::SendEvent() {
  if (startMatch && startMatch->IsFirstStartMatch) {
    ServiceLocator::ExternalAnalytics()->FTUEStep("end_match");
  }
}

void FTUEFlowProceedIfMultiplayer::Proceed() {
  const auto joins = ServiceLocator::JoinRoomController();
  const auto last = joins ? joins->LastJoinOperation() : nullptr;
  if (last)
    ServiceLocator::Log()->Debug("[FTUE] Last join: {0}", EnumName(last->JoinArgs.table->playMode));
}

}  // namespace tresk::ftue

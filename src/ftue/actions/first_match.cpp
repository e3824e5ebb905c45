#include "ftue/actions/first_match.h"

#include "analytics/external/analytics_wrapper.h"
#include "app/splash/splash_controller.h"
#include "cloud/i_user_manager.h"
#include "data/tables/table_config.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/actions/ftue_action_helper.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "match/join/join_operation_args.h"
#include "match/join/join_room_controller.h"

namespace tresk::ftue {
namespace {

constexpr int kFirstMatchTable = 4;

/// Set once the first match has ended, its chest owed, for the player who played it.
std::string GiftOfferedKey() { return "firstMatchGiftOffered_" + data::CurrentUserId(); }

bool FirstMatchDue() {
  const auto flow = ServiceLocator::FTUEFlowController();
  return flow && !flow->FlowCompleted() && OnTheRoadOfTheFirstMatch();
}

Task<bool> Join() {
  const auto flow = ServiceLocator::FTUEFlowController();
  match::JoinOperationArgs args;
  args.table = data::TableConfig::TutorialTable(kFirstMatchTable);
  args.currentUser = ServiceLocator::UserManager()->CurrentUser();
  args.openGamePanelNavigationArgs = navigation::NavigationArgs{.dontWaitForPreload = true};
  const auto joined = co_await Settled(ServiceLocator::JoinRoomController()->Join(args, true));
  if (!joined) {
    ServiceLocator::Log()->LogException(joined.Error());
    co_return false;
  }
  // The match has begun: a later start goes home, and settles the first run there.
  auto& firstStart = Shared<FTUESendEventIfFirstStartMatchThenProceedIfMultiplayer>();
  if (!flow->StepShown("first_match")) {
    flow->Skip("first_match");
    ServiceLocator::ExternalAnalytics()->FTUEStep("start_match");
    firstStart.IsFirstStartMatch = true;
  }
  flow->Proceed();
  co_return true;
}

Task<bool> JoinOrSkip() {
  const auto flow = ServiceLocator::FTUEFlowController();
  if (flow->CurrentStep() < 1) co_return co_await Join();
  // The first match ended, its chest owed, and the game closed before the chest was paid:
  // the chest is offered again, and it ends the first run, where the skip would pay in its place
  // the smaller prize of a first run left during its match.
  const auto tutorial = ServiceLocator::Tutorial();
  if (SelectablePrefs::HasKey(GiftOfferedKey()) && !tutorial->Redeemed()) {
    tutorial->NavigateToRedeemPanel();
    co_return true;
  }
  co_await ServiceLocator::Tutorial()->SkipTutorial();
  flow->SetFTUECompleted();
  co_return false;
}

}  // namespace

bool OnTheRoadOfTheFirstMatch() {
  return !app::SplashController::RequestedTutorial() &&
         CurrentFTUEMode() == FTUEConfig::FTUEModeEnum::ftue_2023;
}

Promise<bool> JoinTheFirstMatch() { return Promise<bool>(Join()); }

void NoteTheFirstMatchEnded() {
  const auto joins = ServiceLocator::JoinRoomController();
  const auto last = joins ? joins->LastJoinOperation() : nullptr;
  if (!last || !last->JoinArgs.table || !last->JoinArgs.table->IsTutorialFtue2023Table()) return;
  if (!OnTheRoadOfTheFirstMatch() || data::CurrentUserId().empty()) return;
  SelectablePrefs::SetInt(GiftOfferedKey(), 1);
  // A kill on the match's sheet or at its chest must not lose it.
  SelectablePrefs::SaveInBackground();
}

Promise<bool> JoinDueFirstMatch() {
  if (!FirstMatchDue()) return Promise<bool>::Fulfilled(false);
  return Promise<bool>(JoinOrSkip());
}

}  // namespace tresk::ftue

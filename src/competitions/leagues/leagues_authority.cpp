#include "competitions/leagues/leagues_authority.h"

#include "competitions/leagues/league_operations.h"
#include "competitions/leagues/league_popup_controller.h"
#include "competitions/leagues/leagues_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/locks/locked_features.h"
#include "navigation/authorities/home_dispatch.h"
#include "platform/base/scope_guard.h"
#include "platform/base/static.h"

namespace tresk::competitions {
namespace {

struct LeaguePopups {
  bool held = false;
};

}  // namespace

bool& LeaguePopupsHeld() { return Singleton<LeaguePopups>().held; }

navigation::AuthorityDirective LeaguesAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner&) {
  using enum navigation::AuthorityDirective;
  if (LeaguePopupsHeld()) return Continue;
  const auto flow = ServiceLocator::FTUEFlowController();
  const auto& controller = Shared<LeaguePopupController>();
  if ((flow && !flow->FlowCompleted()) || !controller.ShouldCheckEndLeague) return Continue;
  if (controller.askingLastResult) return Continue;
  if (ftue::LockedFeaturesConfig::IsLocked("leagues")) return Continue;
  // Once a load has failed the leagues stay unready for the run: waiting would starve the rest.
  if (Shared<LeaguesManager>().LoadFailed()) return Continue;
  ShowLastResult().Forget();
  return Break;
}

Task<> LeaguesAuthority::ShowLastResult() {
  // Kept for the guard: a hard reset meanwhile makes the next run a controller of its own.
  const Ref asking(&Shared<LeaguePopupController>());
  asking->askingLastResult = true;
  const ScopeGuard asked([asking] { asking->askingLastResult = false; });
  auto& manager = Shared<LeaguesManager>();
  co_await manager.WhenReady();
  const auto answer = co_await Settled(LR_GetStatusLast());
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    co_return;
  }
  manager.ProcessLastStatus(answer.Value());
  // The popup would take the place of the other, or be refused while that one comes in: the
  // round waits for the next home, where it is asked for again.
  if (co_await navigation::HomeDispatcherAuthority::AnotherPopupHolds(
          {kLeaguePrize, kLeagueNoPrize, kLeagueChange, kLeagueLeaderboard})) {
    co_return;
  }
  auto& controller = Shared<LeaguePopupController>();
  controller.Show(answer.Value().status);
  controller.ShouldCheckEndLeague = false;
}

}  // namespace tresk::competitions

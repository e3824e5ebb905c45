#include "competitions/leagues/leagues_authority.h"

#include "competitions/leagues/league_operations.h"
#include "competitions/leagues/league_popup_controller.h"
#include "competitions/leagues/leagues_manager.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/locks/locked_features.h"
#include "navigation/authorities/home_dispatch.h"
#include "platform/base/delay.h"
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
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner& runner) {
  using enum navigation::AuthorityDirective;
  if (LeaguePopupsHeld()) return Continue;
  const auto flow = ServiceLocator::FTUEFlowController();
  const auto& controller = Shared<LeaguePopupController>();
  if ((flow && !flow->FlowCompleted()) || !controller.ShouldCheckEndLeague) return Continue;
  if (controller.askingLastResult) return Continue;
  if (ftue::LockedFeaturesConfig::IsLocked("leagues")) return Continue;
  // Once a load has failed the leagues stay unready for the run: waiting would starve the rest.
  if (Shared<LeaguesManager>().LoadFailed()) return Continue;
  // Home's moment is kept while the ask is under way, and handed on when no round is shown.
  runner.HoldPassUntil(ShowLastResult());
  return Break;
}

Task<bool> LeaguesAuthority::ShowLastResult() {
  // Kept for the guard: a hard reset meanwhile makes the next run a controller of its own.
  const Ref asking(&Shared<LeaguePopupController>());
  asking->askingLastResult = true;
  const ScopeGuard asked([asking] { asking->askingLastResult = false; });
  auto& manager = Shared<LeaguesManager>();
  // A load that fails meanwhile leaves the leagues unready for the run.
  if (!manager.IsReady()) {
    co_await PollUntil(kNoOwner, [] {
      const auto& leagues = Shared<LeaguesManager>();
      return leagues.IsReady() || leagues.LoadFailed();
    });
  }
  if (!manager.IsReady()) co_return false;
  const auto answer = co_await Settled(LR_GetStatusLast());
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
    co_return false;
  }
  manager.ProcessLastStatus(answer.Value());
  // The popup would take the place of the other, or be refused while that one comes in: the
  // round waits for the next home, where it is asked for again.
  if (co_await navigation::HomeDispatcherAuthority::AnotherPopupHolds(
          {kLeaguePrize, kLeagueNoPrize, kLeagueChange, kLeagueLeaderboard})) {
    co_return false;
  }
  auto& controller = Shared<LeaguePopupController>();
  const bool shown = controller.Show(answer.Value().status);
  controller.ShouldCheckEndLeague = false;
  co_return shown;
}

}  // namespace tresk::competitions

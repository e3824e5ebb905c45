/*
 * Takes the player through the end of a league round: the result popup, the prize, the group's
 * leaderboard and the way back. Show stores the result, InitLeaguesUI chooses the popup and
 * NavigateTo opens it with a context built from the stored members, so these must be set first.
 * The id of the last seen result, kept in the preferences, stops a result from being shown twice.
 * Apart from that, AuthorityDataInit notes when the running round ends, and
 * ShouldShowBlockingLeaguePopup compares the clock with it.
 */
#include "competitions/leagues/league_popup_controller.h"

#include "analytics/analytics_manager.h"
#include "competitions/leagues/league_contexts.h"
#include "competitions/leagues/league_operations.h"
#include "competitions/leagues/leagues_panel_controller.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

// First place in this league raises the heroic winner flag when the prize popup opens.
constexpr int kTopLeague = 7;

int UserLeague() {
  const auto user = data::CurrentUser();
  return user ? user->League().CurrentLeague() : 0;
}

}  // namespace

// Puts the controller back to its starting state. The preferences are not touched, so a result
// already seen stays hidden afterwards.
void LeaguePopupController::Inject(Container&) {
  leagueDataResult = {};
  leaderboard = {};
  roundInfo = {};
  previousPanel.clear();
  leagueEndTime = DateTime::MinValue();
  authorityInitialized = false;
  ShouldCheckEndLeague = true;
  askingLastResult = false;
}

// The user's id goes into the key, so that accounts on one device each remember their own result.
std::string LeaguePopupController::LastSeenLeagueResult() const {
  return Format(kLastSeenLeagueResult, navigation::CurrentUserId());
}

bool LeaguePopupController::HeroicLeagueWinnerShouldShow() const {
  return SelectablePrefs::GetInt(kHeroicLeagueWinnerShow) > 0;
}

void LeaguePopupController::SetHeroicLeagueWinnerShouldShow(bool show) {
  SelectablePrefs::SetInt(kHeroicLeagueWinnerShow, show ? 1 : 0);
}

bool LeaguePopupController::Show(LeaguePlayerDataResult status) {
  // Taken before a popup opens; later the current panel would be the popup itself, and ExitPanels
  // would lead back to it.
  previousPanel = ServiceLocator::Navigator()->CurrentPanel;
  leagueDataResult = std::move(status);
  return InitLeaguesUI();
}

// Returns true only when a popup was asked for. A prize still to be taken leads to LeaguePrize; a
// result with no prize, or with one already redeemed, leads to LeagueNoPrize.
bool LeaguePopupController::InitLeaguesUI() {
  if (!leagueDataResult) return false;
  const auto& result = *leagueDataResult;
  // A result that the server has not closed yet is no result: shown now, its id would hide the
  // prize once it is closed.
  if (!result.processed || result.instanceId.empty()) return false;
  if (SelectablePrefs::GetString(LastSeenLeagueResult()) == result.instanceId) return false;
  if (result.result.redeemable && !result.result.redeemed) {
    NavigateTo(Type::LeaguePrize);  // remembered once redeemed
    return true;
  }
  // Remembered once the player leaves it by its buttons: another screen that takes its place
  // first would hide the round's end for good.
  NavigateTo(Type::LeagueNoPrize);
  return true;
}

void LeaguePopupController::MarkResultSeen() {
  if (!leagueDataResult || leagueDataResult->instanceId.empty()) return;
  const auto& result = leagueDataResult->result;
  // An untaken prize is never marked as seen here, so that it can be offered again; Redeem
  // remembers it once it is taken.
  if (result.redeemable && !result.redeemed) return;
  SelectablePrefs::SetString(LastSeenLeagueResult(), leagueDataResult->instanceId);
}

// Asks for the end-of-round check again when the popup went away before its result was remembered.
void LeaguePopupController::ResultLeftUnseen() {
  if (!leagueDataResult) return;
  if (SelectablePrefs::GetString(LastSeenLeagueResult()) == leagueDataResult->instanceId) return;
  ShouldCheckEndLeague = true;
}

// The prize and no-prize cases read leagueDataResult without a test, so it must hold a value. The
// league change copes without one, with a last league of 0 and no promotion.
void LeaguePopupController::NavigateTo(Type type) {
  const auto navigator = ServiceLocator::Navigator();
  switch (type) {
    case Type::LeaguePrize:
      if (leagueDataResult->result.rank == 1 && leagueDataResult->league == kTopLeague) {
        SetHeroicLeagueWinnerShouldShow(true);
      }
      navigator->Open(kLeaguePrize, MakeRef<LeagueRoundOverContext>(*leagueDataResult)).Forget();
      return;
    case Type::LeagueNoPrize:
      navigator->Open(kLeagueNoPrize, MakeRef<LeagueRoundOverContext>(*leagueDataResult)).Forget();
      return;
    case Type::LeagueLeaderboard:
      navigator
          ->Open(kLeagueLeaderboard, MakeRef<TreskLeagueLeaderboardContext>(leaderboard, roundInfo),
                 {.saveCheckpoint = kEnterLeagueLeaderboard})
          .Forget();
      return;
    case Type::LeagueChange: {
      auto context = MakeRef<LeagueChangeContext>();
      context->currentLeague = UserLeague();
      context->lastLeague = leagueDataResult ? leagueDataResult->league : 0;
      context->promoted = leagueDataResult && leagueDataResult->result.promotion > 0;
      navigator->Open(kLeagueChange, context).Forget();
      return;
    }
  }
  throw ArgumentOutOfRangeError("type");
}

void LeaguePopupController::RedeemLeague() { Redeem().Forget(); }

// Raises askRedeem before the call, then either failed or redeemed once the answer is in. Settled
// hands a failed call back as a value, so both kinds of failure take the same path.
Task<> LeaguePopupController::Redeem() {
  askRedeem.RaiseGuarded();
  const auto answer = co_await Settled(LR_Redeem());
  // An answer that took nothing is a failure too: the prize must be offered again.
  if (!answer || !answer.Value().Redeemed) {
    // With no prizes in the result there is nothing the player would miss, so the failure goes
    // without a toast.
    if (leagueDataResult && !leagueDataResult->result.prizes.IsEmpty()) {
      kit::ShowToast("Round_Redeem_Error", "Impossibile ritirare il premio,\nriprova più tardi.");
    }
    failed.RaiseGuarded();
    if (answer) {
      ServiceLocator::Log()->Warning("[LeaguePopupController] The league prize was not redeemed");
    } else {
      ServiceLocator::Log()->LogException(answer.Error());
    }
    co_return;
  }
  // Tested again because Inject may have cleared the result during the wait. The flag and the id
  // are set before the event, so listeners find the prize already taken.
  if (leagueDataResult) {
    leagueDataResult->result.redeemed = true;
    SelectablePrefs::SetString(LastSeenLeagueResult(), leagueDataResult->instanceId);
  }
  redeemed.RaiseGuarded();
  // The prize is already taken here, so an analytics error is only logged and does not turn the
  // redeem into a failure. Rank 3 with the user in league 5 is sent as "league_5_3".
  try {
    if (const auto analytics = ServiceLocator::Analytics()) {
      const int rank = leagueDataResult ? leagueDataResult->result.rank : 0;
      analytics->SendEvent_PrizeRedeem(Format("league_{0}_{1}", UserLeague(), rank), "league",
                                       answer.Value().userTransaction,
                                       analytics::FeatureCtxType::league);
    }
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

Promise<> LeaguePopupController::ExitPanels() {
  // Without a remembered panel the way out leads home.
  return ServiceLocator::Navigator()->Open(
      previousPanel.empty() ? std::string(navigation::kHomePanel) : previousPanel);
}

// A tap on a popup that is still coming in waits for it, where the navigator would refuse it.
Task<> LeaguePopupController::ExitOnceFree() {
  const auto navigator = ServiceLocator::Navigator();
  if (navigator->IsNavigating()) co_await navigator->WaitUntilUnlocked();
  co_await ExitPanels();
}

void LeaguePopupController::PlayNow() { PlayNowAfterExit().Forget(); }

Task<> LeaguePopupController::PlayNowAfterExit() {
  // The table chooser opens only after the exit has finished, as the navigator refuses a panel
  // while it is still moving.
  co_await ExitPanels();
  co_await ServiceLocator::Navigator()->Open("ChooseTablePanel");
}

void LeaguePopupController::OpenLeaderboard() { LoadPreviousLeaderboard().Forget(); }

// The members are filled before NavigateTo, which builds the leaderboard's context from them. If
// the load fails, the old values stay and no panel opens. Opening saves the checkpoint that
// BackFromLeaderboard returns to.
Task<> LeaguePopupController::LoadPreviousLeaderboard() {
  const LeagueRoundStatus status = co_await LR_LoadLeaderboard(true);
  leaderboard = status.leaderboard;
  roundInfo = status.roundInfo;
  NavigateTo(Type::LeagueLeaderboard);
}

// The round-over popup takes its result again, or it would have nothing to show and go home.
void LeaguePopupController::BackFromLeaderboard() {
  Ref<navigation::IPanelContext> context;
  if (leagueDataResult) context = MakeRef<LeagueRoundOverContext>(*leagueDataResult);
  ServiceLocator::Navigator()->OpenCheckpoint(kEnterLeagueLeaderboard, {}, context).Forget();
}

// Succeeds once and then does nothing until Inject clears the flag; until an event with an id and
// a future end is there, each call tries again.
void LeaguePopupController::AuthorityDataInit() {
  if (authorityInitialized) return;
  const auto& evt = Shared<LeaguesPanelController>().CurrentEvent;
  if (!evt || !evt->Enabled() || evt->EventID().empty()) return;
  const DateTime end = evt->VisibleWindow().End();
  // An end already past is not noted, so the blocking popup is only for a round that ends after
  // this point.
  if (end <= ui::AppClock()->UtcNow()) return;
  leagueEndTime = end;
  authorityInitialized = true;
}

// The end itself counts: with an end of 12:00:00 the answer turns true at exactly 12:00:00.
bool LeaguePopupController::ShouldShowBlockingLeaguePopup() const {
  return authorityInitialized && leagueEndTime != DateTime::MinValue() &&
         ui::AppClock()->UtcNow() >= leagueEndTime;
}

}  // namespace tresk::competitions

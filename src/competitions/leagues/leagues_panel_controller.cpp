#include "competitions/leagues/leagues_panel_controller.h"

#include "cloud/i_user_manager.h"
#include "competitions/leagues/league_boosters.h"
#include "competitions/leagues/league_operations.h"
#include "competitions/leagues/league_popup_controller.h"
#include "competitions/leagues/league_popups.h"
#include "data/config/records/league_config.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/errors.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {

void LeaguesPanelController::Inject(Container&) {
  InvalidateCachedContext();
  if (const auto users = ServiceLocator::UserManager()) {
    // Another account must not see this one's round.
    users->LoginLogout.Subscribe(this, [this] { InvalidateCachedContext(); });
  }
}

Promise<Ref<LeaguesPanelContext>> LeaguesPanelController::LoadLeaderboard() {
  if (cachedLeguesPanelContext) {
    return Promise<Ref<LeaguesPanelContext>>::Fulfilled(cachedLeguesPanelContext);
  }
  return Promise<Ref<LeaguesPanelContext>>(Load());
}

Task<Ref<LeaguesPanelContext>> LeaguesPanelController::Load() {
  const int generation = generation_;
  const LeagueRoundStatus status = co_await LR_LoadLeaderboard(false);
  auto context = MakeRef<LeaguesPanelContext>();
  context->Leaderboard = status.leaderboard;
  if (!status.leaderboard.IsEmpty()) context->RoundInfo = status.roundInfo;
  const auto config = data::RemoteConfig()->SyncLeagueConfig();
  context->BoosterPopupEnabled = config && config->boosterPopupEnabled;
  // A group asked for before a sign-out belongs to the account that asked.
  if (generation == generation_) {
    cachedLeguesPanelContext = context;
    cachedAt_ = ui::AppClock()->UtcNow().ToUniversalTime();
  }
  co_return context;
}

Promise<Ref<navigation::MultiPanelContext>> LeaguesPanelController::DoGetContext(
    Ref<navigation::NoArgs>) {
  const auto answer = co_await Settled(
      LoadLeaderboard().Timeout(ServiceLocator::PromiseTimer()->WaitFor(kLoadSeconds)));
  if (!answer) {
    if (!answer.Error().Is<CancelledError>()) ServiceLocator::Log()->LogException(answer.Error());
    co_return MakeRef<navigation::MultiPanelContext>(kLeaguesInfoPanel);
  }
  const Ref<LeaguesPanelContext> context = answer.Value();
  const auto own = context->OwnRow();
  const int64_t score = own ? own->score : -1;
  const bool hasPoints = !context->Leaderboard.IsEmpty() && score > 0;
  co_return MakeRef<navigation::MultiPanelContext>(hasPoints ? kLeaguesPanel : kLeaguesInfoPanel,
                                                   context);
}

void LeaguesPanelController::InvalidateCachedContext() {
  CachingPanelContextProvider::InvalidateCachedContext();
  cachedLeguesPanelContext = nullptr;
  ++generation_;
}

int LeaguesPanelController::CurrentLeague() const {
  if (cachedLeguesPanelContext && cachedLeguesPanelContext->RoundInfo) {
    return cachedLeguesPanelContext->RoundInfo->league;
  }
  const auto user = data::CurrentUser();
  return user ? user->League().CurrentLeague() : 0;
}

Optional<LeagueRoundInfo> LeaguesPanelController::RoundInfo() const {
  return cachedLeguesPanelContext ? cachedLeguesPanelContext->RoundInfo
                                  : Optional<LeagueRoundInfo>();
}

void LeaguesPanelController::OpenChampionsPopup(int league) {
  // A tap as the panel comes in or goes is refused, as the navigator would refuse its open.
  if (!cachedLeguesPanelContext || ServiceLocator::Navigator()->IsNavigating()) return;
  championsLeague_ = league;
  ServiceLocator::Navigator()
      ->OpenWith(kLeagueChampionsPopup, MakeRef<LeagueChampionsPanelContextProviderArgs>(
                                            cachedLeguesPanelContext->RoundInfo, league))
      .Forget();
}

void LeaguesPanelController::OnBoosterClicked(std::string shortCode) {
  const auto config = data::RemoteConfig()->SyncLeagueConfig();
  if (!config || !config->boosterPopupEnabled) return PurchaseBooster(std::move(shortCode));
  // A tap as the panel comes in or goes is refused, as the navigator would refuse its open.
  if (ServiceLocator::Navigator()->IsNavigating()) return;
  offeredBooster_ = shortCode;
  ServiceLocator::Navigator()
      ->Open(kBoosterPopup, MakeRef<LeagueBoosterContext>(std::move(shortCode), OwnRow()))
      .Forget();
}

Optional<TreskLeagueLeaderboardEntry> LeaguesPanelController::OwnRow() const {
  if (const auto held = cachedContext; held && held->Context.Is<LeaguesPanelContext>()) {
    return held->Context.As<LeaguesPanelContext>()->OwnRow();
  }
  return {};
}

void LeaguesPanelController::PurchaseBooster(std::string shortCode) {
  const auto user = data::CurrentUser();
  if (Shared<LeagueBoosterShortCodes>().UserHasAnyBooster(user.Get())) {
    kit::ShowToast("LeagueBooster_AlreadyHave", "Hai già un booster attivo!");
    return;
  }
  Purchase(std::move(shortCode)).Forget();
}

Task<> LeaguesPanelController::Purchase(std::string shortCode) {
  const auto bought =
      co_await Settled(Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(
          std::move(shortCode), true, {}));
  if (!bought) {
    // A booster that the player cannot afford has been told by the store: a warning.
    store::LogPurchaseFailure(bought.Error());
    co_return;
  }
  OnContextUpdated.RaiseGuarded(cachedLeguesPanelContext);
}

void LeaguesPanelController::OpenPanelWithContext(std::string panelName) {
  const Ref<navigation::IPanelContext> context =
      cachedContext ? cachedContext->Context : Ref<navigation::IPanelContext>();
  ServiceLocator::Navigator()->Open(std::move(panelName), context).Forget();
}

Optional<League_HintData> LeaguesPanelController::GetHomeData() const {
  const DateTime now = ui::AppClock()->UtcNow();
  if (cachedLeguesPanelContext && !KeptRoundOver(now)) {
    if (const auto own = cachedLeguesPanelContext->OwnRow()) {
      return League_HintData{.rank = own->rank, .promotionStatus = own->promotionStatus};
    }
  }
  if (HintRoundOver(now)) return {};
  return GetNotificationData();
}

Optional<DateTime> LeaguesPanelController::HomeDataEnd() const {
  const DateTime now = ui::AppClock()->UtcNow();
  if (cachedLeguesPanelContext && cachedLeguesPanelContext->OwnRow() && !KeptRoundOver(now) &&
      cachedLeguesPanelContext->RoundInfo) {
    // The others' points move on meanwhile: the place is asked again once it is old.
    const DateTime end = cachedLeguesPanelContext->RoundInfo->active.End().ToUniversalTime();
    const DateTime old = KeptPlaceOld(now) ? now.ToUniversalTime()
                                           : cachedAt_ + TimeSpan::FromSeconds(kKeepPlaceSeconds);
    return old < end ? old : end;
  }
  if (!GetHomeData() || !CurrentEvent) return {};
  const ui::DateRange& round = CurrentEvent->ActiveWindow();
  if (!round.IsValid()) return {};
  return round.End();
}

bool LeaguesPanelController::KeptRoundOver(DateTime now) const {
  if (!cachedLeguesPanelContext || !cachedLeguesPanelContext->RoundInfo) return false;
  const auto& round = cachedLeguesPanelContext->RoundInfo->active;
  // A round without both bounds has no end to pass.
  return round.End() > round.Start() && now.ToUniversalTime() >= round.End().ToUniversalTime();
}

bool LeaguesPanelController::KeptPlaceOld(DateTime now) const {
  if (!cachedLeguesPanelContext) return false;
  const DateTime at = now.ToUniversalTime();
  // A clock set back since the group came puts it ahead of the time shown.
  return at < cachedAt_ || at >= cachedAt_ + TimeSpan::FromSeconds(kKeepPlaceSeconds);
}

bool LeaguesPanelController::HintRoundOver(DateTime now) const {
  const auto user = data::CurrentUser();
  if (!user || !CurrentEvent) return false;
  const ui::DateRange& round = CurrentEvent->ActiveWindow();
  if (!round.IsValid()) return false;
  if (now.ToUniversalTime() >= round.End().ToUniversalTime()) return true;
  // The hint is due from the start of its round: one already due before the round that the
  // calendar holds began is of an earlier round.
  const DateTime before = round.Start().ToUniversalTime() - TimeSpan::FromSeconds(1);
  return user->GetNotificationCount(kNewLeagueRounds, before) > 0;
}

Promise<> LeaguesPanelController::FreshHomeData() { return Promise<>(AskAgainIfOver()); }

Task<> LeaguesPanelController::AskAgainIfOver() {
  const DateTime now = ui::AppClock()->UtcNow();
  // A group kept for the round in force is the server's latest word, even without the player in
  // it, until the others' points have had time to move the player's place; a figure of a round
  // that is over is asked again.
  const bool over = cachedLeguesPanelContext
                        ? KeptRoundOver(now) || KeptPlaceOld(now)
                        : HintRoundOver(now) && GetNotificationData().HasValue();
  if (!over) co_return;
  InvalidateCachedContext();
  // A failed load keeps nothing: home shows no figure, and the leagues' screens ask again.
  if (!co_await Settled(LoadLeaderboard())) co_return;
  // The boosters and the panels opened with the kept context hold the new group too.
  co_await Settled(GetContext());
}

Optional<League_HintData> LeaguesPanelController::GetNotificationData() const {
  const auto user = data::CurrentUser();
  if (!user || user->GetNotificationCount(kNewLeagueRounds, ui::AppClock()->UtcNow()) <= 0) {
    return {};
  }
  try {
    return League_HintData::GetData(user->GetNotificationData(kNewLeagueRounds));
  } catch (const Error&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    return {};
  }
}

void LeaguesPanelController::RefreshAfterNotification() { Refresh().Forget(); }

Task<> LeaguesPanelController::Refresh() {
  InvalidateCachedContext();
  co_await GetContext();
  Shared<LeaguePopupController>().ShouldCheckEndLeague = true;
  // Each league's last round is now the one that has ended: its champions are asked again.
  Shared<LeaguesChampionsContextProvider>().InvalidateCachedContext();
  // The leagues' screen that is open in front shows the new group, or the rules when the player
  // has no points in the new round yet, where it would keep the round that has ended.
  const auto navigator = ServiceLocator::Navigator();
  // What shows once the screen in motion has come in, as a popup that opens over the group.
  co_await navigator->WaitUntilUnlocked();
  const auto visible = navigator->GetCurrentVisiblePanels();
  if (!visible.Contains(kLeaguesMultiPanel)) co_return;
  // Under a popup of its own, such as the boosters' or the champions', it moves on behind the
  // popup, which stays open for the player.
  co_await Settled(
      navigator->Open(kLeaguesMultiPanel, {.forceReenterPanel = true, .keepPanelsAbove = true}));
  // The boosters' popup offers the booster for the round in force, the new one: it shows the
  // player's row of the new round, or none before the player has scored in it, where it kept the
  // row of the round that has ended.
  const auto above = navigator->GetCurrentVisiblePanels();
  if (above.IsEmpty()) co_return;
  if (above.Last() == kBoosterPopup && !offeredBooster_.empty()) {
    co_await Settled(navigator->Open(kBoosterPopup,
                                     MakeRef<LeagueBoosterContext>(offeredBooster_, OwnRow()),
                                     {.forceUpdateContext = true}));
  } else if (above.Last() == kLeagueChampionsPopup && championsLeague_ >= 0 &&
             cachedLeguesPanelContext) {
    // The champions' popup shows the best of the round that has just ended, against the new one.
    co_await Settled(navigator->OpenWith(kLeagueChampionsPopup,
                                         MakeRef<LeagueChampionsPanelContextProviderArgs>(
                                             cachedLeguesPanelContext->RoundInfo, championsLeague_),
                                         {.forceUpdateContext = true}));
  }
}

Promise<Template> LeaguesPanelController::LoadButtonPrefab() {
  return Promise<Template>::Rejected(NotImplementedError("The leagues have no event button"));
}

}  // namespace tresk::competitions

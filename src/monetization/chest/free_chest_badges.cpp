/*
 * Decides when the game draws attention to the free chest. The notification source computes the
 * time of the next chest from the user's last one and the configured cooldown, and raises its
 * count when an open-app ends, a chest is opened or the timer is reduced. The authority and the
 * hint condition ask the shared FreeChestController instead: the first may open the popup on
 * entering home, the second allows the hint balloon.
 */
#include "monetization/chest/free_chest_badges.h"

#include "app/app_initializer.h"
#include "data/config/records/app_configs.h"
#include "data/config/records/store_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/time/now_provider.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/locks/locked_features.h"
#include "monetization/chest/free_chest_controller.h"
#include "monetization/gifts/gift_shop_controller.h"
#include "navigation/authorities/authority_runner.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/services/localization.h"
#include "ui/leagues/league_looks.h"

namespace tresk::monetization {
namespace {

// The popup is offered once a run.
const Static<bool> shown;

}  // namespace

void FreeChestNotificationSource::Enable() {
  const auto initializer = ServiceLocator::AppInitializer();
  if (!initializer) return;
  // From here until OpenAppDone the user data may be about to change, so the count stays 0.
  initializer->openAppStarted.Subscribe(this, [this] { loadedUserData_ = false; });
  initializer->OpenAppDone.Subscribe(this, [this] {
    loadedUserData_ = true;
    InitChest();
    onNotificationUpdated.Raise(GetNotificationCount());
  });
}

void FreeChestNotificationSource::Disable() {
  const auto initializer = ServiceLocator::AppInitializer();
  if (!initializer) return;
  initializer->openAppStarted.Unsubscribe(this);
  initializer->OpenAppDone.Unsubscribe(this);
}

void FreeChestNotificationSource::InitChest() {
  const auto user = data::CurrentUser();
  const auto config = data::RemoteConfig();
  const auto chest = config ? config->Sync<data::KorvexDailyChestConfig>() : nullptr;
  // Keeps the earlier time when user or configuration is absent. Initially that is
  // DateTime::MaxValue, which means no badge.
  if (!user || !chest) return;
  // A chest last opened at 10:00 UTC with a cooldown of 4 is due at 14:00 UTC.
  nextChest_ = user->LastChest().ToUniversalTime() + TimeSpan::FromHours(chest->cooldown);
}

int FreeChestNotificationSource::GetNotificationCount() {
  if (!loadedUserData_) return 0;
  // Recomputed on each request, so a changed last chest or cooldown counts without an event.
  InitChest();
  return ServiceLocator::NowProvider()->UtcNow() > nextChest_ ? 1 : 0;
}

// Works from the stored nextChest_ and does not refresh it; GetNotificationCount or one of the
// Invoke methods does that.
std::string FreeChestNotificationSource::GetTimerChest() const {
  const TimeSpan span = nextChest_ - ServiceLocator::NowProvider()->UtcNow();
  const auto whole = [](double value) { return static_cast<int64_t>(value); };
  // The total is cut to whole days and Hours() gives the rest: 26 hours 30 minutes reads "1 G 2 H"
  // with the fallback letters. Exactly 24 hours is not more than one day and falls to the next
  // branch as "24 H 0 M".
  if (span.TotalDays() > 1) {
    return Format("{0:D1} {1} {2:D1} {3}", whole(span.TotalDays()),
                  Localization::TextOr("TimerDays", "G"), span.Hours(),
                  Localization::TextOr("TimerHours", "H"));
  }
  if (span.TotalHours() > 1) {
    return Format("{0:D1} {1} {2:D1} {3}", whole(span.TotalHours()),
                  Localization::TextOr("TimerHours", "H"), span.Minutes(),
                  Localization::TextOr("TimerMinutes", "M"));
  }
  // At one hour or less, minutes and seconds: 5 minutes 30 seconds gives "5:30".
  return Format("{0:D1}:{1:D1}", whole(span.TotalMinutes()), span.Seconds());
}

void FreeChestNotificationSource::InvokeChestOpened() {
  // The time is refreshed before either event, so listeners of both read the new one from
  // NextChest and GetTimerChest.
  InitChest();
  onNotificationUpdated.Raise(GetNotificationCount());
  onChestOpened.Raise();
}

void FreeChestNotificationSource::InvokeTimerReduced() {
  InitChest();
  onNotificationUpdated.Raise(GetNotificationCount());
  onChestTimerReduced.Raise();
}

navigation::AuthorityDirective FreeChestAuthority::Execute(
    const navigation::EnterHomePanelEntryPoint&, navigation::AuthorityRunner& runner) {
  using enum navigation::AuthorityDirective;
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  if (layout && layout->IsHomeMode2020()) return Continue;
  // Steps aside once the runner has counted two or more breaks.
  if (runner.GetInstanceBreakCountsTotal() > 1) return Continue;
  const auto user = data::CurrentUser();
  if (!user) return Continue;
  auto& controller = Shared<FreeChestController>();
  const auto flow = ServiceLocator::FTUEFlowController();
  // Without a tutorial flow controller the tutorial counts as finished and the leagues step as
  // reached.
  const bool completed = !flow || flow->FlowCompleted();
  const bool reachedLeagues = !flow || flow->StepReached("leagues");
  const auto ftueConfig = data::RemoteConfig()->SyncFtueFlowConfig();
  // Without the tutorial configuration there is no limit to compare with, so this is false and the
  // newcomer case below cannot apply.
  const bool fewTokens = ftueConfig && user->Tokens() < ftueConfig->freeChestTokenLimit;
  // Without leagues there is nothing to wait for.
  const bool leaguesReady = ui::LeagueLooksSettled();
  const int monthlyGames = user->Statistics().Monthly.MultiGamePlayed();
  ServiceLocator::Log()->Debug(
      "Looking for free chest with count: {0} shown: {1} leagueManager_ready: {2} FTUE_completed: "
      "{3} matches_played: {4} chest_opened: {5} tokens {6} token less than limit {7} openCount: "
      "{8} "
      "leaguesStep: {9}",
      controller.GetNotificationCount(), *shown, leaguesReady, completed, monthlyGames,
      user->Statistics().Total.FreeChestsOpened, user->Tokens(), fewTokens, user->OpenCount(),
      reachedLeagues);
  // Conditions common to both kinds of player: at least the second opening of the game, leagues
  // reached and settled, a chest ready, and no offer yet in this run.
  if (user->OpenCount() < kOpenCount || !reachedLeagues || *shown ||
      controller.GetNotificationCount() < 1 || !leaguesReady) {
    return Continue;
  }
  // After the tutorial, four multiplayer games this month are needed; with three the popup stays
  // away.
  const bool regular = completed && monthlyGames >= kMonthlyGames;
  // During the tutorial, the offer goes to a player short of tokens who has not opened a free
  // chest before.
  const bool newcomer = !completed && fewTokens && user->Statistics().Total.FreeChestsOpened == 0;
  if (!regular && !newcomer) return Continue;
  ServiceLocator::Navigator()->Open(kFreeCoinsPopup);
  *shown = true;
  // Break tells the runner that this authority has acted; the paths that open nothing return
  // Continue.
  return Break;
}

bool FreeChestHintBalloonCondition::Evaluate() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  // A missing layout configuration does not block the hint.
  if (layout && layout->HomeModeProperty() == data::TreskLayoutHomeMode::home_legacy) return false;
  // The store's chest stays locked below the leagues' level; the hint would point at nothing.
  if (ftue::LockedFeaturesConfig::IsLocked(ftue::LockedFeaturesConfig::LEAGUES_ID)) return false;
  // The gift shop's own hint comes first while it has not been seen.
  return GiftShopAllowsOtherHints() && Shared<FreeChestController>().GetNotificationCount() > 0;
}

}  // namespace tresk::monetization

/*
 * Loads the league configuration and the leagues' UI descriptions, and reports the player's league
 * changes to analytics. The app's opening triggers OnUserLoaded, which waits for the bundle
 * manifest and then runs LoadLeagues. Success sets `isReady_` and fulfils `ready_`; failure sets
 * `loadFailed_` and leaves `ready_` pending, so a waiter that must not hang has to watch
 * LoadFailed as well. ProcessLastStatus is separate from loading and uses a stored date to report
 * a round once per user.
 */
#include "competitions/leagues/leagues_manager.h"

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "app/app_initializer.h"
#include "competitions/leagues/league_records.h"
#include "data/config/tresk_config.h"
#include "data/services/i_asset_bundle_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/async/promise_timer.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/errors.h"
#include "platform/base/format.h"
#include "platform/base/type_name.h"
#include "platform/engine/scene/container.h"

namespace tresk::competitions {
namespace {

/// "https://cdn/bundles/league_3.bundle" and "league_3" both name "league_3".
std::string BundleName(const std::string& address) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is kept.
  // The cut is at the first dot: "league_3.bundle" becomes "league_3".
  std::string name = address.substr(address.find_last_of('/') + 1);
  return name.substr(0, name.find('.'));
}

// Takes the address by value, so the coroutine owns it while it is suspended.
Task<std::string> LoadBundleFile(std::string address) {
  const auto bundles = ServiceLocator::AssetBundleManager();
  if (!bundles) throw InvalidOperationError("No asset bundles");
  if (!bundles->IsReady()) {
    co_await ServiceLocator::PromiseTimer()->WaitUntil(
        kNoOwner, [bundles](const auto&) { return !bundles || bundles->IsReady(); });
  }
  // The file inside the bundle is named after the bundle itself: "league_3.bundle" is asked for
  // "league_3.json".
  co_return co_await bundles->Load(address, BundleName(address) + ".json");
}

int CurrentUserLeague() {
  const auto user = data::CurrentUser();
  if (!user) throw InvalidOperationError("No current user");
  return user->League().CurrentLeague();
}

analytics::LeagueRankupdate_Reason ReasonOf(const std::string& reason) {
  using enum analytics::LeagueRankupdate_Reason;
  if (reason == "score") return score;
  if (reason == "inactive") return inactive;
  if (reason == "booster") return booster;
  // Takes "dead" and also every text not matched above, an empty one included.
  return dead;
}

}  // namespace

void LeaguesManager::Inject(Container& container) {
  isReady_ = false;
  loadFailed_ = false;
  leagueConfigWrapper = {};
  leaguesBaseUIs.clear();
  // A fresh promise, so a load finished before this injection does not count as ready.
  ready_ = {};
  if (const auto initializer = container.TryResolve<app::AppInitializer>()) {
    // Nobody awaits the task, which is why OnUserLoaded has to deal with failures itself.
    initializer->OpenAppDone.Subscribe(this, [this] { OnUserLoaded().Forget(); });
  }
}

// Call only after LoadLeagues has found a configuration; before that the optional is empty.
const data::LeagueConfigWrapper& LeaguesManager::Leagues() const { return *leagueConfigWrapper; }

Promise<> LeaguesManager::WhenReady() { return ready_.Promise(); }

const LeagueBaseUI* LeaguesManager::BaseUIOf(int league) const {
  // Uses find so that asking for an unknown league adds no entry. The pointer leads into the map,
  // which LoadLeagues clears, so do not keep it across a reload.
  const auto found = leaguesBaseUIs.find(league);
  return found == leaguesBaseUIs.end() ? nullptr : &found->second;
}

Task<> LeaguesManager::OnUserLoaded() {
  const auto log = ServiceLocator::Log();
  log->Verbose("[LeaguesManager] OnUserLoaded");
  const auto answer = co_await Settled(Promise<>(Load()));
  if (!answer) {
    loadFailed_ = true;
    Report(answer.Error());
  }
}

Task<> LeaguesManager::Load() {
  if (const auto bundles = ServiceLocator::AssetBundleManager()) co_await bundles->WaitManifest();
  ServiceLocator::Log()->Verbose("[LeaguesManager] ManifestLoaded");
  co_await LoadLeagues();
}

Promise<> LeaguesManager::LoadLeagues() {
  isReady_ = false;
  loadFailed_ = false;
  // Numbers this load. If a second one starts while the first waits, the first wakes with 1
  // against 2 and ends without announcing readiness.
  const int load = ++loads_;
  const auto config = data::RemoteConfig()->SyncLeagueConfig();
  // An absent or empty configuration ends quietly: the failure flag is set, but nothing is thrown
  // and so nothing is reported.
  if (!config || config->leagues.IsEmpty()) {
    loadFailed_ = true;  // nothing will make them ready this run
    co_return;
  }
  leagueConfigWrapper = data::LeagueConfigWrapper(config->leagues);
  const auto log = ServiceLocator::Log();
  log->Verbose("[LeaguesManager] Has Leagues");
  leaguesBaseUIs.clear();
  const int current = CurrentUserLeague();
  List<Promise<>> loads;
  for (const auto& league : leagueConfigWrapper->GetAllLeagues(true)) {
    log->Verbose("[LeaguesManager] Load {0}", league.league);
    loads.Add(LoadLeagueBaseUI(league.league));
    // Only the player's own league gets the full UI. With leagues 0, 1 and 2 and the player in 1,
    // four loads are collected.
    if (league.league == current) loads.Add(LoadLeagueFullUI(league.league));
  }
  // One failed load is enough to throw from here, which leaves the leagues unready.
  for (const auto& each : loads) co_await each;
  if (load != loads_) co_return;  // a later load has the last word
  log->Verbose("[LeaguesManager] Load Done");
  OnLeaguesDataLoaded();
  // Set before the promise is fulfilled, so whoever wakes from WhenReady finds IsReady true.
  isReady_ = true;
  ready_.Fulfill();
}

Promise<> LeaguesManager::LoadLeagueBaseUI(int league) {
  // Holds its own copy of the league's entry, which stays valid across the wait even if another
  // load replaces the wrapper.
  const auto config =
      leagueConfigWrapper ? (*leagueConfigWrapper)[league] : Optional<data::LeagueConfig>();
  if (!config) throw ArgumentError(Format("No league {0}", league));
  auto ui = FromJson<LeagueBaseUI>(co_await LoadBundleFile(config->baseUI));
  ui.Qualify(BundleName(config->baseUI));
  // Copied before the move on the next line, which leaves `ui` emptied.
  if (league == CurrentUserLeague()) currentLeagueBaseUI = ui;
  leaguesBaseUIs[league] = std::move(ui);
}

Promise<> LeaguesManager::LoadLeagueFullUI(int league) {
  const auto config =
      leagueConfigWrapper ? (*leagueConfigWrapper)[league] : Optional<data::LeagueConfig>();
  if (!config) throw ArgumentError(Format("No league {0}", league));
  auto ui = FromJson<LeagueFullUI>(co_await LoadBundleFile(config->fullUI));
  ui.Qualify(BundleName(config->fullUI));
  // There is one slot for the full UI, so a later league replaces the earlier one.
  currentLeagueFullUI = std::move(ui);
}

std::string LeaguesManager::LastAnalyticsSentKey() const {
  // The user's id is part of the key, so players sharing a device do not suppress each other's
  // reports.
  return Format(kLastAnalyticsSentKey, data::CurrentUserId());
}

void LeaguesManager::ProcessLastStatus(const LR_StatusResponse& res) {
  if (!res.status.processed) return;
  const DateTime start = res.StartTime().ToUniversalTime();
  const auto stored = DateTime::TryParseExact(SelectablePrefs::GetString(LastAnalyticsSentKey()),
                                              "O", DateStyle::RoundtripKind);
  // With nothing stored, or text that does not parse, the epoch stands in and the round counts as
  // new. A round with the same start as the stored one, or an earlier one, is then skipped.
  const DateTime sent = stored ? stored->ToUniversalTime() : DateTime::UnixEpoch();
  if (sent >= start) return;
  // Stored before sending, so a failure further down cannot lead to a second report of the same
  // round.
  SelectablePrefs::SetString(LastAnalyticsSentKey(), start.ToString("O"));
  using Outcome = analytics::LeagueRankupdate_Outcome;
  const int promotion = res.status.result.promotion;
  const Outcome outcome = promotion == 0  ? Outcome::unchanged
                          : promotion < 0 ? Outcome::demoted
                                          : Outcome::promoted;
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_LeagueRankupdate(outcome, ReasonOf(res.status.result.reason),
                                          Format("{0}", res.status.league));
  }
  if (const auto external = ServiceLocator::ExternalAnalytics()) {
    const auto user = data::CurrentUser();
    // Sends the league the player is in now, or 0 without a user, while the event above names the
    // round's league. Only the direction counts: a promotion of 2 is sent as 1.
    external->LeagueChanged(user ? user->League().CurrentLeague() : 0,
                            promotion == 0 ? 0 : (promotion < 0 ? -1 : 1));
  }
}

void LeaguesManager::Report(const ErrorPtr& error) {
  if (const auto analytics = ServiceLocator::Analytics()) {
    // The error may hold no object, in which case the type is given as "Error".
    analytics->SendEvent_LogIssue(error.Get() ? error.Get()->TypeName() : "Error", error.Message());
  }
  ServiceLocator::Log()->LogException(error);
}

}  // namespace tresk::competitions

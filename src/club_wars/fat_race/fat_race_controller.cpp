/*
 * Loads the race's state, completes it with the player's stock, the truck's graphics and the
 * club's members, and announces changes through `onContextUpdated`. `GetContext` runs
 * `CompleteContext` on a cached state as on a new one, while `Load` supplies the bare state. A
 * feed has two halves: `AddResourceLocal` changes the cached state at once, and `AddResource`
 * later sends the batch and merges the answer, or reloads the race on failure. Completing the
 * mission drops the cache instead and loads anew. The private coroutines do the work behind the
 * public methods that return promises.
 */
#include "club_wars/fat_race/fat_race_controller.h"

#include <algorithm>

#include "analytics/analytics_manager.h"
#include "analytics/external/analytics_wrapper.h"
#include "club_wars/fat_race/fat_race_operations.h"
#include "club_wars/fat_race/fat_race_panel.h"
#include "clubs/controller/club_events_dispatcher.h"
#include "clubs/model/team_data.h"
#include "clubs/service/team_operations.h"
#include "data/prizes/extended_prize.h"
#include "data/services/notification_hooks.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "food_truck/food_truck_controller.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/engine/scene/container.h"
#include "platform/net/api_errors.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"

namespace tresk::club_wars {
namespace {

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

// Zero stands both for an empty stock and for no user at all, so callers can't tell the two apart.
int64_t Balance(const std::string& currencyId) {
  const auto user = data::CurrentUser();
  return user ? user->GetCurrency(currencyId) : 0;
}

std::string ClubId() {
  const auto user = data::CurrentUser();
  return user ? user->Team().id : std::string();
}

// Reads the error being handled, so it belongs inside a catch block, where its callers here stand.
void LogFailure() { ServiceLocator::Log()->LogException(ErrorPtr::Current()); }

/// The server's refusal of a change, as of an ingredient spent on another device meanwhile, is an
/// answer, which the toast and the reloaded race tell the player: a warning. Anything else is a
/// fault.
void LogFailureUnlessRefused(const std::string& what) {
  if (const auto error = ErrorPtr::Current(); error.Is<net::ApiResponseException>()) {
    LogWarning("[FatRace] {0} was refused: {1}", what, error.Message());
  } else {
    LogFailure();
  }
}

/// The index of the club's row; -1 when it has none.
int ClubRow(const FatRaceData& state, const std::string& clubId) {
  // Rows without a team are passed over instead of being dereferenced.
  return state.TeamsLeaderboard.FindIndex([&](const events::TeamLeaderboardEntry& entry) {
    return entry.team && entry.team->ID() == clubId;
  });
}

}  // namespace

void FatRaceController::Inject(Container& container) {
  Init();
  // The dispatcher is optional. Without it no join or departure is heard by this route, and a
  // cached state lasts until its refresh period ends or something else drops it.
  if (const auto dispatcher = container.TryResolve<clubs::ClubEventsDispatcher>()) {
    FollowClubs(*dispatcher);
  }
}

// Leaves the cache itself alone: the oldest possible time makes the age test in `CompleteContext`
// pass, given a config, and that test drops the cache.
void FatRaceController::Init() { lastRefresh_ = DateTime::MinValue(); }

void FatRaceController::FollowClubs(clubs::ClubEventsDispatcher& dispatcher) {
  // The earlier subscriptions end first, so that following a dispatcher a second time doesn't
  // leave two handlers for one event.
  clubJoined_.Cancel();
  clubLeft_.Cancel();
  clubJoined_ = dispatcher.OnTeamJoined.Subscribe(
      this, [this](const clubs::ClubNotificationMessage&) { OnClubJoined(); });
  clubLeft_ = dispatcher.OnTeamLeaved.Subscribe(
      this, [this](const clubs::ClubNotificationMessage& message) { OnClubLeft(message); });
}

// The race and its mission of the club that the player left call the player no more, also where
// the socket was down and lost the server's word of it.
void FatRaceController::OnClubLeft(const clubs::ClubNotificationMessage& message) {
  // Done whoever left, since the cached player rows include the club's members. What follows
  // concerns the player's own departure, told by comparing ids.
  InvalidateCachedContext();
  const auto me = data::CurrentUser();
  if (!me || message.toId() != me->UserId) return;
  data::DropHooks("FatRace");
  data::DropHooks("FatRaceMission");
}

bool FatRaceController::IsVisibleForUser() {
  return !events::IsFeatureLocked("teams") && !events::IsFeatureLocked("foodTruck") &&
         !events::IsFeatureLocked(kFatRaceLockedFeature);
}

Ref<food_truck::FoodTruckGenericConfig> FatRaceController::FoodTruckConfig() const {
  return food_truck::FoodTruckGenericConfig::Current();
}

Promise<Template> FatRaceController::LoadButtonPrefab() {
  // The skin has to be looked up before `GetCurrentSkin` is read, or a seasonal button could be
  // missed at the first call. A skin that brings no home button falls through to the default
  // prefab.
  if (!HasCheckedSeasonality()) co_await UpdateCurrentSkin();
  if (const auto skin = GetCurrentSkin().As<events::SkinUIHomeButton>()) {
    if (skin->homeButton) co_return skin->homeButton;
  }
  co_return fatRaceHomeButtonPrefab;
}

void FatRaceController::NavigateToPanel() { navigation::OpenOnceIn(kFatRacePanel).Forget(); }

// The state.

navigation::ContextPromise FatRaceController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  return navigation::ContextPromise(CompleteContext(std::move(args)));
}

// Runs at every `GetContext`, often on the same cached object, so each write must bear repeating:
// the stock is overwritten rather than added to, and a member is appended after a check for an
// existing row.
Task<Ref<navigation::IPanelContext>> FatRaceController::CompleteContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  try {
    const auto config = Config();
    // The comparison is strict: with a period of 10 minutes and a load at 12:00:00, a call at
    // 12:10:00 still uses the cache and one at 12:10:01 drops it. Without a config, age doesn't
    // expire the state.
    if (config && UtcNow() > lastRefresh_ + config->RefreshPeriod()) InvalidateCachedContext();
    const auto base = co_await SeasonalityCachingPanelContextProvider::GetContext(args);
    const auto state = base.As<FatRaceData>();
    // A context that isn't race data goes back as it came, with nothing added.
    if (!state) co_return base;
    if (const auto trucks = ServiceLocator::FoodTruckController()) {
      const auto street = (co_await trucks->GetContext()).As<food_truck::FoodTruckContext>();
      if (street) {
        ScheduleReload(state->NextResourceUpdate);
        state->ingredientsGraphics = street->ingredientsGraphics;
        // The currency named by the state wins, and the config's is the fallback. The choice stays
        // in a local variable, so the state's own field isn't filled in.
        std::string currency = state->ResourceCurrencyId;
        if (currency.empty() && config) currency = config->resourceId;
        state->ResourceQuantity = Balance(currency);
      }
    }
    if (const auto foodConfig = FoodTruckConfig()) {
      const auto bundle = co_await foodConfig->LoadTrucksBundle();
      if (bundle && bundle->foodTruckStandAlone) {
        state->backgroundTruck = BuildStandAloneTruck(*bundle->foodTruckStandAlone);
      }
    }
    const auto user = data::CurrentUser();
    if (user && user->HasTeam()) {
      const auto club = co_await clubs::GetTeamInfo(user->Team().id, true, true);
      if (club) {
        const clubs::TeamData team(*club);
        // Gives a row to each member that the leaderboard lacks: with five members and three of
        // them listed, two rows are appended after the rest.
        for (const auto& member : team.Members()) {
          if (!member) continue;
          // Matches through the row's `user`, so a row without one doesn't count as listing
          // anybody. This check also keeps a later pass over the cached state from adding the same
          // members twice.
          const bool listed = state->PlayersLeaderboard.Any(
              [&](const clubs::TreskLeaderboardPrizeEntryWithExclusion& row) {
                return row.user && row.user->UserId == member->UserId;
              });
          if (listed) continue;
          clubs::TreskLeaderboardPrizeEntryWithExclusion row(member);
          row.userId = member->UserId;
          row.excluded = state->IsExcluded(member->UserId);
          // An excluded member gets -1, which sets them apart from a member who has merely scored
          // nothing yet. Rank 0 marks both as unplaced.
          row.score = row.excluded ? -1 : 0;
          row.rank = 0;
          state->PlayersLeaderboard.Add(row);
        }
      }
    }
    co_return state;
  } catch (...) {
    LogFailure();
    throw;
  }
}

void FatRaceController::ScheduleReload(DateTime when) {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  // `CompleteContext` comes here repeatedly. Removing the tagged entry first keeps one reload
  // waiting instead of one per call. The reload itself passes through `GetContext`, which can then
  // schedule the next.
  scheduler->Unschedule(kFatRaceReloadTag);
  scheduler->At(when, {this, [this] { ForceReloadContext().Forget(); }}, kFatRaceReloadTag);
}

Promise<Ref<FatRaceData>> FatRaceController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<FatRaceData>>(Load());
}

Task<Ref<FatRaceData>> FatRaceController::Load() {
  try {
    const auto state = co_await FatRaceLoadLeaderboards();
    const auto user = data::CurrentUser();
    // An empty leaderboard gets a row for the player's own club, so that `ClubRow` has something
    // to find and local feeds something to score on. A list that has other clubs but not this one
    // is left as it is.
    if (state->TeamsLeaderboard.IsEmpty() && user && user->Team().Valid()) {
      events::TeamLeaderboardEntry own;
      own.team = clubs::TeamData::FromTeamUserData(user->Team());
      state->TeamsLeaderboard.Add(own);
    }
    // Stamped after the leaderboards have arrived, so a failed load doesn't pass for a recent one.
    lastRefresh_ = UtcNow();
    co_return state;
  } catch (...) {
    LogFailure();
    throw;
  }
}

Promise<> FatRaceController::ForceReloadContext() { return Promise<>(Reload()); }

Task<> FatRaceController::Reload() {
  // Must come before `GetContext`, which could otherwise answer from the cache. If the load
  // throws, the event isn't raised and listeners keep what they last had.
  InvalidateCachedContext();
  const auto state = co_await GetContext();
  onContextUpdated.RaiseGuarded(state);
}

Promise<> FatRaceController::FocusPanel(bool entering) { return Promise<>(Focus(entering)); }

Task<> FatRaceController::Focus(bool entering) {
  // Entering with a state in the cache changes nothing and announces nothing. Entering without
  // one, or a call with `entering` false, goes on to read the stock and tell the listeners.
  if (entering && cachedContext) co_return;
  const auto state = (co_await GetContext()).As<FatRaceData>();
  if (!state) co_return;
  state->ResourceQuantity = Balance(state->ResourceCurrencyId);
  onContextUpdated.RaiseGuarded(state);
}

// Donations.

void FatRaceController::AddResourceLocal(int quantity) {
  // With no state there is nothing to change on screen. Sending the quantity to the server is left
  // to `AddResource`.
  if (!cachedContext) return;
  auto& state = *cachedContext;
  // Held at zero: a stock of 3 with a feed of 5 becomes 0, not -2.
  state.ResourceQuantity = std::max<int64_t>(state.ResourceQuantity - quantity, 0);
  const int multiplier = state.boostMissionMultiplierActive;
  // Widened before the multiplication, so the product isn't computed in `int`. A feed of 5 at
  // multiplier 3 gives 15 points.
  const int64_t points = static_cast<int64_t>(quantity) * multiplier;
  const int club = ClubRow(state, ClubId());
  const std::string me = data::CurrentUserId();
  const int player = state.PlayersLeaderboard.FindIndex(
      [&](const clubs::TreskLeaderboardPrizeEntryWithExclusion& row) { return row.userId == me; });
  if (club >= 0) {
    auto& rows = state.TeamsLeaderboard;
    rows[club].score += points;
    // For the top row this yields the row itself, whose score isn't below its own, so no swap
    // follows.
    const int above = std::max(club - 1, 0);
    if (rows[above].score < rows[club].score) {
      // Ranks belong to positions, so they are exchanged before the rows. With 100 at rank 1 and
      // 90 at rank 2, a gain of 15 makes 105: the club takes rank 1, then moves up. Equal scores
      // keep their order.
      std::swap(rows[above].rank, rows[club].rank);
      std::swap(rows[above], rows[club]);
    }
  }
  if (player >= 0) {
    state.PlayersLeaderboard[player].score += points;
  } else {
    clubs::TreskLeaderboardPrizeEntryWithExclusion row(data::CurrentUser());
    row.userId = me;
    state.PlayersLeaderboard.Add(row);
  }
  // Raised after the scores and stock have changed, so a listener that queries the controller sees
  // the new numbers.
  EatIngredient.RaiseGuarded(multiplier);
  onContextUpdated.RaiseGuarded(cachedContext);
}

Promise<> FatRaceController::AddResource(int quantity) { return Promise<>(SendBatch(quantity)); }

Task<> FatRaceController::SendBatch(int quantity) {
  const LoadingCover cover(1);
  Ref<navigation::IPanelContext> shown;
  try {
    const auto answer = co_await FatRaceAddResource(quantity);
    const auto fresh = MakeRef<FatRaceData>(answer);
    // A count that differs from the one sent, say 4 for 5, is handled like a failed call: the
    // catch block below reloads the race and shows the toast.
    if (fresh->AddResource_DonatedQuantity != quantity) {
      throw InvalidOperationError("Donated quantity remote != local");
    }
    // The cache may have been dropped during the wait, for instance by a club event. The merge
    // comes before `GetContext`, so that the context shown already holds the server's scores.
    if (cachedContext) cachedContext->UpdateLeaderboards(*fresh);
    shown = co_await GetContext();
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_FatraceFeed(fresh->boostMissionMultiplierActive, answer.userTransaction);
    }
    if (const auto wrapper = ServiceLocator::ExternalAnalytics()) wrapper->FatRaceDonation();
  } catch (...) {
    LogFailureUnlessRefused(Format("The feed of {0}", quantity));
    // The feed was already shown by `AddResourceLocal`, so the race is loaded again to replace
    // those numbers with the server's. `Reload` announces the result itself, hence the early
    // return.
    ForceReloadContext().Forget();
    kit::ShowToast("FatRace_LoadResourceError", "IMPOSSIBILE DONARE, RIPROVA PIU' TARDI!");
    co_return;
  }
  onContextUpdated.RaiseGuarded(shown);
}

// The rocket mission.

OrderedMap<std::string, food_truck::IngredientData> FatRaceController::IngredientsAtHand() const {
  auto held = OrderedMap<std::string, food_truck::IngredientData>();
  if (const auto trucks = ServiceLocator::FoodTruckController()) held = trucks->Ingredients();
  // The race's stock is lowered at each feed, before the server has it.
  if (cachedContext) {
    if (auto* fed = held.Find(cachedContext->ResourceId)) {
      // The lower figure wins: with 10 in the truck's list and 7 left in the race after feeding 3,
      // the result is 7. A race stock above the truck's figure doesn't raise it.
      fed->quantity = std::min(fed->quantity, cachedContext->ResourceQuantity);
    }
  }
  return held;
}

Promise<> FatRaceController::CompleteBoostMission() { return Promise<>(Complete()); }

Task<> FatRaceController::Complete() {
  const LoadingCover cover;
  Ref<navigation::IPanelContext> shown;
  try {
    const auto answer = co_await FatRaceCompleteBoostMission();
    // The answer isn't merged as a feed's is: the whole state is loaded again, bringing the race
    // as it stands after the mission.
    InvalidateCachedContext();
    shown = co_await GetContext();
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_FatraceCompletemission("boost", answer.userTransaction);
    }
  } catch (...) {
    LogFailureUnlessRefused("The rocket mission");
    ForceReloadContext().Forget();
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE...");
    co_return;
  }
  onContextUpdated.RaiseGuarded(shown);
}

// The end prize.

namespace {

/// Lends the controller to the chest panel, which keeps what redeems it.
class FatRaceChest : public RefCounted, public store::IChestRedeemable {
 public:
  // Looks up the shared controller at each call and holds no state, so the chest follows reloads
  // of the race.
  Promise<PrizeList> RedeemChest() override { return Shared<FatRaceController>().RedeemChest(); }
  bool Redeemed() const override { return Shared<FatRaceController>().Redeemed(); }
};

}  // namespace

void FatRaceController::RedeemPrize() {
  // The chest needs both a loaded state and its prefab; lacking either, the call does nothing.
  if (!cachedContext || !chestPrefab) return;
  ServiceLocator::Navigator()
      ->Open("ChestRedeemPanel",
             MakeRef<store::ChestPanelContext>(chestPrefab, MakeRef<FatRaceChest>()))
      .Forget();
}

Promise<PrizeList> FatRaceController::RedeemChest() { return Promise<PrizeList>(Redeem()); }

Task<PrizeList> FatRaceController::Redeem() {
  const LoadingCover cover;
  bool failed = false;
  try {
    const auto state = (co_await GetContext()).As<FatRaceData>();
    if (!state) throw InvalidOperationError("No Fat Race context");
    const auto answer = co_await FatRaceRewardRedeem();
    // An answer that arrives but denies the redemption takes the same path as a failed call.
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    // The cache may have been dropped while the server answered. The state read beforehand then
    // takes its place, so that the mark below has somewhere to go and `Redeemed` reports it.
    if (!cachedContext) cachedContext = state;
    cachedContext->Redeemed = true;
    onContextUpdated.RaiseGuarded(cachedContext);
    // The server has paid already: a club that the list lacks is reported at rank 0.
    const auto user = data::CurrentUser();
    const int row = ClubRow(*cachedContext, ClubId());
    const int rank = row >= 0 ? cachedContext->TeamsLeaderboard[row].rank : 0;
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem(
          Format("fatrace_{0}_{1}", user ? user->Team().Division() : std::string(), rank),
          "fatrace", answer.userTransaction, analytics::FeatureCtxType::fatrace);
    }
    // The chest shows what the server paid: the state may be older than the race's last hours,
    // and name the prizes of a rank that the club lost since.
    auto paid = data::ReadPrizes(answer.Data);
    // The cached state's prizes are the fallback when the answer yields none.
    co_return paid.IsEmpty() ? cachedContext->Prizes : paid;
  } catch (...) {
    LogFailure();
    // C++ doesn't allow `co_await` inside a catch block, so the failure is noted here and the
    // reload awaited after it.
    failed = true;
  }
  // Refused, or paid with an answer that did not come: the race is asked again before the chest
  // hears of the failure, so that it knows whether it stands opened, and the race's end too.
  if (failed) co_await Settled(Reload());
  // Paid all the same: the chest shows the prizes of the club's rank in the ended race, which the
  // server paid, as one opened now.
  if (Redeemed() && cachedContext && !cachedContext->Prizes.IsEmpty()) {
    co_return cachedContext->Prizes;
  }
  // Reached when the race, asked again, still isn't redeemed or has no prizes to show. The chest
  // panel learns of the failure from this error.
  throw store::ChestNotRedeemedError();
}

// For the other screens and the gems.

Promise<List<FatRacePrizePreview>> FatRaceController::GetPrizePreviews() {
  return Promise<List<FatRacePrizePreview>>(Previews());
}

Task<List<FatRacePrizePreview>> FatRaceController::Previews() {
  const auto state = (co_await GetContext()).As<FatRaceData>();
  // No race state gives an empty list, whereas a failed load still reaches the caller as an error.
  co_return state ? state->PrizePreviews : List<FatRacePrizePreview>();
}

Promise<bool> FatRaceController::AuthorityPlayerCanPartecipate() {
  return Promise<bool>(CanPartecipateNow());
}

Task<bool> FatRaceController::CanPartecipateNow() {
  const auto state = (co_await GetContext()).As<FatRaceData>();
  // Loads the state if need be, unlike `PlayerCanPartecipate`, which answers false when nothing is
  // cached.
  co_return state && !state->IsExcluded(data::CurrentUserId());
}

Promise<bool> FatRaceController::AuthorityPlayerHasPrize() { return Promise<bool>(HasPrizeNow()); }

Task<bool> FatRaceController::HasPrizeNow() {
  const auto state = (co_await GetContext()).As<FatRaceData>();
  // The loading counterpart of `PlayerHasPrize`: false here means no race data or no prize, not
  // that the state is yet to be loaded.
  co_return state && state->HasPrize();
}

}  // namespace tresk::club_wars

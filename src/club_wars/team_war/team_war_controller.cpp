#include "club_wars/team_war/team_war_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "club_wars/team_war/team_war_operations.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/service/team_operations.h"
#include "competitions/championship/club_division_championship_controller.h"
#include "competitions/leagues/league_points.h"
#include "data/services/notification_hooks.h"
#include "data/tables/table_config.h"
#include "data/tables/tables_service.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/join_operation.h"
#include "match/join/join_operation_context.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/format.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"
#include "ui/time/scheduler.h"

namespace tresk::club_wars {
namespace {

constexpr char kBombInfoSeenReward[] = "TeamWarBombInfoSeen";

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

void ConnectionError() { kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE"); }

void LogError(const ErrorPtr& error) { ServiceLocator::Log()->LogException(error); }

std::string ClubDivision() {
  const auto user = data::CurrentUser();
  return user && user->HasTeam() ? user->Team().Division() : std::string();
}

}  // namespace

void TeamWarController::Inject(Container&) { ForgetForANewStart(); }

std::string TeamWarController::UserId() const { return data::CurrentUserId(); }

std::string TeamWarController::EventId() const {
  return CurrentEvent ? CurrentEvent->eventId : std::string();
}

void TeamWarController::FollowClubs() {
  auto& clubs = Shared<clubs::ClubsController>();
  clubJoined_.Cancel();
  clubLeft_.Cancel();
  clubJoined_ = clubs.OnClubJoined.Subscribe(
      this, [this](const clubs::ClubNotificationMessage&) { OnClubJoined(); });
  clubLeft_ = clubs.OnClubLeft.Subscribe(
      this, [this](const clubs::ClubNotificationMessage&) { OnClubLeft(); });
  // A push tells that the war changed elsewhere (the rival found, a mate's or a rival's ball): the
  // panel in sight shows the server's war again; out of sight, it is asked when next wanted. A war
  // whose window has closed changes no more.
  loads_.Follow(
      this,
      [] {
        const auto navigator = ServiceLocator::Navigator();
        return navigator && navigator->IsOpenOrOpening(kTeamWarPanel);
      },
      [this] { RefreshContext().Forget(); },
      [this] { return !cachedContext || EventIsActive() || EventIsVisible(); });
}

// The configuration and the table.

Ref<data::TableConfig> TeamWarController::TeamWarTable() const {
  const auto config = Config();
  const auto tables = Services::GetIfRegistered<data::ITreskKorvexTablesService>();
  const auto user = data::CurrentUser();
  if (!config || !tables || config->tableId.empty()) return nullptr;
  return tables->GetFromId(user ? user->League().CurrentLeague() : 0, config->tableId);
}

// The live event.

void TeamWarController::SetCurrentEvent(Ref<events::UnifiedSpecialEvent> evt) {
  const bool another = evt && evt->eventId != EventId();
  CurrentEvent = std::move(evt);
  if (!another) return;
  InvalidateCachedContext();
  // The war that the calendar opens with its panel in sight, as one left open between two wars:
  // the panel reads it at once and enters it.
  const auto navigator = ServiceLocator::Navigator();
  if (navigator && navigator->IsOpenOrOpening(kTeamWarPanel)) ForceReloadContext().Forget();
}

bool TeamWarController::IsVisibleForUser() {
  // A configuration without the lock leaves the war open, as every gate of the live events.
  return !events::IsFeatureLocked(kTeamWarLockedFeature);
}

Promise<Template> TeamWarController::LoadButtonPrefab() {
  return Promise<Template>::Fulfilled(specialEventButtonPrefab);
}

bool TeamWarController::EventIsVisible() const {
  return cachedContext && cachedContext->status.WarStatus() != events::EventStatus::NoEvent &&
         CurrentEvent && CurrentEvent->IsVisible(UtcNow(), true);
}

bool TeamWarController::EventIsStarting() const {
  return cachedContext && CurrentEvent &&
         cachedContext->status.WarStatus() == events::EventStatus::NotStarted &&
         CurrentEvent->GetEventStatus(UtcNow()) == events::EventStatus::NotStarted;
}

bool TeamWarController::EventIsActive() const {
  return cachedContext && CurrentEvent &&
         cachedContext->status.WarStatus() == events::EventStatus::Active &&
         CurrentEvent->GetEventStatus(UtcNow()) == events::EventStatus::Active;
}

bool TeamWarController::EventIsEnded() const {
  return cachedContext && CurrentEvent &&
         cachedContext->status.WarStatus() == events::EventStatus::Ended &&
         CurrentEvent->GetEventStatus(UtcNow()) == events::EventStatus::Ended;
}

bool TeamWarController::EventIsEndedEarly() const {
  return cachedContext && CurrentEvent &&
         cachedContext->status.WarStatus() == events::EventStatus::Ended &&
         CurrentEvent->GetEventStatus(UtcNow()) == events::EventStatus::Active;
}

bool TeamWarController::EventIsGone() const {
  if (!cachedContext || !CurrentEvent) return false;
  const auto shown = CurrentEvent->GetEventStatus(UtcNow());
  return cachedContext->status.WarStatus() == events::EventStatus::NoEvent &&
         (shown == events::EventStatus::Active || shown == events::EventStatus::Ended);
}

// The context.

Promise<Ref<TeamWarContext>> TeamWarController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<TeamWarContext>>(Load());
}

navigation::ContextPromise TeamWarController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  // A bot club loads its balls on the server's clock, and no push tells them: a running war is
  // asked again at each opening.
  const bool running = cachedContext && cachedContext->status.WarInProgress();
  if (cachedContext && (loads_.Stale() || running) && !loads_.Running()) {
    return navigation::ContextPromise(Fresh());
  }
  return CachingPanelContextProvider::GetContext(std::move(args));
}

// The cached war stays while the server's comes, and when it cannot.
Task<Ref<navigation::IPanelContext>> TeamWarController::Fresh() {
  co_await Settled(RefreshContext());
  co_return cachedContext;
}

Task<Ref<TeamWarContext>> TeamWarController::Load() {
  WarLoads::Load load(loads_);
  try {
    auto status = co_await TeamWarGetStatus();
    if (status.WarInProgress()) {
      // The members' levels move on through the war: the rankings read them as they stand.
      const auto clubs = co_await LoadClubs(status, true);
      if (!clubs || clubs->Count() < 2) {
        throw InvalidOperationError("TeamWar - the clubs' members could not be loaded");
      }
      myTeamDataCached_ = (*clubs)[0];
      status.CreateUsLeaderboard((*clubs)[0].members);
      oppoTeamDataCached_ = (*clubs)[1];
      status.CreateThemLeaderboard((*clubs)[1].members);
    }
    auto context = MakeRef<TeamWarContext>();
    context->status = std::move(status);
    if (!load.Take()) co_return cachedContext ? cachedContext : context;
    ScheduleEventStateChange();
    co_return context;
  } catch (...) {
    LogError(ErrorPtr::Current());
    throw;
  }
}

Promise<Optional<List<clubs::ClubData>>> TeamWarController::GetClubsData(TeamWarStatus status) {
  return Promise<Optional<List<clubs::ClubData>>>(LoadClubs(std::move(status)));
}

Task<Optional<List<clubs::ClubData>>> TeamWarController::LoadClubs(TeamWarStatus status,
                                                                   bool fresh) {
  if (!status.WarInProgress()) co_return Optional<List<clubs::ClubData>>();
  try {
    auto ours = ClubOf(status.teamUs.clubId, status.participantsUs, fresh, myTeamDataCached_);
    auto theirs =
        ClubOf(status.teamThem.clubId, status.participantsThem, fresh, oppoTeamDataCached_);
    List<clubs::ClubData> both;
    both.Add(co_await ours);
    both.Add(co_await theirs);
    co_return both;
  } catch (...) {
    LogError(ErrorPtr::Current());
    co_return Optional<List<clubs::ClubData>>();
  }
}

Task<clubs::ClubData> TeamWarController::ClubOf(std::string clubId, List<std::string> participants,
                                                bool fresh, Optional<clubs::ClubData> cached) {
  const bool known = cached && cached->id == clubId;
  if (known && !fresh) co_return *cached;
  // A club with nobody taking part, as a bot club, has no members to list: the clubs' service does
  // not know a bot club.
  if (!participants.IsEmpty()) {
    if (const auto club = co_await clubs::GetTeamInfo(clubId, true, !fresh)) co_return *club;
  }
  // Unread, the club stands as last read.
  if (known) co_return *cached;
  clubs::ClubData none;
  none.id = clubId;
  co_return none;
}

void TeamWarController::ScheduleEventStateChange() {
  const auto scheduler = ServiceLocator::Scheduler();
  if (!scheduler) return;
  scheduler->Unschedule(kSchedulerTag);
  if (!CurrentEvent) return;
  const Action<> reload(this, &TeamWarController::ReloadAtSchedule);
  switch (CurrentEvent->GetEventStatus(UtcNow())) {
    case events::EventStatus::NotStarted:
      scheduler->At(CurrentEvent->ActiveWindow().Start(), reload, kSchedulerTag, false);
      break;
    case events::EventStatus::Active:
      scheduler->At(CurrentEvent->ActiveWindow().End(), reload, kSchedulerTag, false);
      break;
    default:
      break;
  }
}

void TeamWarController::ReloadAtSchedule() { ForceReloadContext().Forget(); }

Promise<> TeamWarController::ForceReloadContext() { return Promise<>(Reload()); }

Task<> TeamWarController::Reload() {
  const int asked = ++reloadsAsked_;
  InvalidateCachedContext();
  const auto context = co_await GetContext();
  // Overtaken by a reload asked later, as at a war's end that the calendar's next war meets: that
  // one drops what this one read, and tells the war that it reads.
  if (asked != reloadsAsked_) co_return;
  onContextUpdated.RaiseGuarded(context);
}

Promise<> TeamWarController::RefreshContext() { return Promise<>(Refresh()); }

Task<> TeamWarController::Refresh() {
  const auto context = co_await Load();
  // Overtaken by a load asked later, whose war was told when it came.
  if (context == cachedContext) co_return;
  cachedContext = context;
  onContextUpdated.RaiseGuarded(context);
}

void TeamWarController::InvalidateContextIfMatchmaking() {
  if (cachedContext && cachedContext->status.Matchmaking()) InvalidateCachedContext();
}

void TeamWarController::OnClubJoined() { InvalidateCachedContext(); }
// The club left has no ship sighted for the player, also where the socket was down and lost the
// server's word of it.
void TeamWarController::OnClubLeft() {
  InvalidateCachedContext();
  data::DropHooks("TeamWar");
}

int64_t TeamWarController::GetPlayerScore(const std::string& playerId) const {
  if (!cachedContext) return 0;
  const auto row = cachedContext->status.usLeaderboard.Find(
      [&](const TeamWarLeaderboardEntry& entry) { return entry.userId == playerId; });
  return row ? row->score : 0;
}

void TeamWarController::UpdateLastWonMatches() {
  if (cachedContext) {
    SetLastWonMatches(cachedContext->status.intermediatePrizes.intermediatePrizesMatchWon);
  }
}

void TeamWarController::ReplaceStatus(const TeamWarStatus& status) {
  auto next = MakeRef<TeamWarContext>();
  next->status = status;
  // The ladder's answers carry no member boards: those of the last full load stay.
  if (cachedContext) {
    next->status.usLeaderboard = cachedContext->status.usLeaderboard;
    next->status.themLeaderboard = cachedContext->status.themLeaderboard;
  }
  cachedContext = next;
  onContextUpdated.RaiseGuarded(next);
}

// The actions.

void TeamWarController::JoinRoom() { Join().Forget(); }

Task<> TeamWarController::Join() {
  const auto table = TeamWarTable();
  if (!table) {
    kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
    co_return;
  }
  // The match changes the war: the panel that comes back after it loads it again.
  InvalidateCachedContext();
  auto args = match::JoinArgsFor(table);
  const auto championship = ServiceLocator::ClubDivisionChampionshipController();
  args.matchMultiplier = championship ? championship->MatchMultiplier(table->id, false) : 1;
  args.inviteData = nullptr;
  args.inviteType = match::InviteType::Outgoing;
  const auto users = ServiceLocator::UserManager();
  args.currentUser = users ? users->CurrentUser() : nullptr;
  args.forceSinglePlayer = users && users->ShouldForceBot();
  navigation::NavigationArgs open;
  open.saveBaseCheckpoint = "EnterGame";
  args.openGamePanelNavigationArgs = open;
  const auto context = MakeRef<match::JoinOperationContext>(args);
  ServiceLocator::Navigator()->Open(match::kJoinRoomSpinner, context).Forget();
  const auto joined = co_await Settled(context->Result());
  if (joined) co_return;
  if (joined.Error().Is<CancelledError>() && !joined.Error().Is<CancelledByTimeoutError>()) {
    co_return;
  }
  kit::ShowToast("JoinRoomError", "QUALCOSA E' ANDATO STORTO...");
}

Promise<bool> TeamWarController::SearchWar() { return Promise<bool>(Search()); }

Task<bool> TeamWarController::Search() {
  try {
    const bool answer = co_await TeamWarSearchWar();
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_SpecialeventJoin("teamwar", "teamwar", {});
    }
    co_return answer;
  } catch (...) {
    LogError(ErrorPtr::Current());
    throw;
  }
}

namespace {

/// Lends the controller to the chest panel, which keeps what redeems it.
class TeamWarChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<PrizeList> RedeemChest() override { return Shared<TeamWarController>().RedeemChest(); }
  bool Redeemed() const override { return Shared<TeamWarController>().Redeemed(); }
};

}  // namespace

void TeamWarController::RedeemPrize() {
  const bool redeemed = Redeemed();
  if (!teamWarChestPrefab || redeemed) {
    ServiceLocator::Log()->Error(Format("NO CHEST! Redeemed: {0}", redeemed));
    return;
  }
  ServiceLocator::Navigator()
      ->Open("ChestRedeemPanel",
             MakeRef<store::ChestPanelContext>(teamWarChestPrefab, MakeRef<TeamWarChest>()))
      .Forget();
}

Promise<PrizeList> TeamWarController::RedeemChest() { return Promise<PrizeList>(RedeemTheChest()); }

Task<PrizeList> TeamWarController::RedeemTheChest() {
  ErrorPtr failure;
  try {
    const auto context = co_await GetTypedContext();
    if (!context) throw InvalidOperationError("no context");
    const auto answer = co_await TeamWarRewardRedeem();
    if (!answer.Redeemed) throw InvalidOperationError("not redeemed");
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_PrizeRedeem("teamwar_" + ClubDivision(), "teamwar",
                                       answer.userTransaction, analytics::FeatureCtxType::teamwar);
    }
    co_await ForceReloadContext();
    co_return data::ReadPrizes(answer.Data);
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  // Refused, or paid with an answer that did not come: the war is asked again before the chest
  // hears of the failure, so that it knows whether it stands opened, and the war's end card too.
  co_await Settled(ForceReloadContext());
  // Paid all the same: the chest shows the war's prizes, which the server paid a member who
  // scored enough, as one opened now.
  if (Redeemed()) {
    const auto& status = cachedContext->status;
    if (status.PlayerScore() >= status.PlayerRedeemThresold()) {
      if (auto prizes = status.Prize(); !prizes.IsEmpty()) co_return prizes;
    }
  }
  LogError(failure);
  failure.Throw();
}

bool TeamWarController::Redeemed() const {
  return cachedContext && cachedContext->status.Redeemed();
}

Promise<> TeamWarController::RedeemNotification(Handle<store::ExtendedPrizeFiller> paid) {
  return Promise<>(Notify(paid));
}

Task<> TeamWarController::Notify(Handle<store::ExtendedPrizeFiller> paid) {
  const auto navigator = ServiceLocator::Navigator();
  // The popup whose button was tapped, which alone goes once the answer has come.
  const std::string popup = navigator->CurrentPanel;
  const auto context = co_await GetTypedContext();
  if (!context) co_return;
  // Nothing to claim (a member who stayed out, a war that nobody scored in, a consolation taken):
  // the button only closes, where the server would refuse the claim.
  if (context->status.PlayerWasExcluded() || !context->status.ShouldBeNotified()) {
    co_await navigator->BackFrom(popup);
    co_return;
  }
  const LoadingCover cover;
  ErrorPtr failure;
  try {
    const auto answer = co_await TeamWarNotificationRedeem();
    if (!answer.Redeemed) throw InvalidOperationError("Notification Not Redeemed");
    if (paid && !answer.Data.empty()) {
      // What was paid shows on the popup for a moment before it goes.
      cover.Lift();
      paid->GetNode().SetActive(true);
      co_await Settled(paid->Fill(data::ReadPrizes(answer.Data), {}, true));
      co_await Delay(2.0f);
    }
    co_await ForceReloadContext();
    co_await navigator->BackFrom(popup);
    co_return;
  } catch (...) {
    failure = ErrorPtr::Current();
  }
  // Refused, or paid with an answer that did not come: the war, asked again, tells whether the
  // consolation is taken, and the popup then goes as after its answer; otherwise its button may be
  // tapped again.
  co_await Settled(ForceReloadContext());
  if (cachedContext && !cachedContext->status.ShouldBeNotified()) {
    co_await navigator->BackFrom(popup);
    co_return;
  }
  LogError(failure);
  ConnectionError();
}

Promise<PrizeList> TeamWarController::RedeemIntermediatePrizeFree(int minVictories) {
  return Promise<PrizeList>(RedeemRung(minVictories, false));
}

Promise<PrizeList> TeamWarController::RedeemIntermediatePrizeIAP(int minVictories) {
  return Promise<PrizeList>(RedeemRung(minVictories, true));
}

WarLadder TeamWarController::Ladder() {
  const auto config = Config();
  return {.load =
              [this] {
                return GetTypedContext().Then(
                    this, [](const Ref<TeamWarContext>& context) -> Optional<IntermediatePrizes> {
                      if (!context) return {};
                      return context->status.intermediatePrizes;
                    });
              },
          .redeem =
              [](int minVictories, bool iap) {
                return iap ? TeamWarRewardRedeem_IntermediatePrizeIAP(minVictories)
                           : TeamWarRewardRedeem_IntermediatePrizeFree(minVictories);
              },
          .reload = [this] { return ForceReloadContext(); },
          .restart =
              [this] {
                return TeamWar_IntermediatePrizesReset().Then(
                    this, [this](const TeamWar_IntermediatePrizesResetResponse& answer) {
                      ReplaceStatus(answer.status);
                    });
              },
          .unlockPaidTrack =
              [this] {
                return TeamWar_IntermediatePrizesIAPPurchase().Then(
                    this, [this](const TeamWar_IntermediatePrizesIAPPurchaseResponse& answer) {
                      ReplaceStatus(answer.status);
                    });
              },
          .restartPurchasable = config ? config->intermediatePrizeReset : std::string(),
          .restartItem = kTeamWarLadderResetItem,
          .paidTrackPurchasable = config ? config->intermediatePrizeIAP : std::string(),
          .paidTrackItem = kTeamWarPaidTrackItem,
          .freePrizeId = "teamwar_prize_free_",
          .paidPrizeId = "teamwar_prize_iap_",
          .prizeType = "teamwar",
          .feature = analytics::FeatureCtxType::teamwar};
}

Task<PrizeList> TeamWarController::RedeemRung(int minVictories, bool iap) {
  co_return co_await RedeemLadderRung(Ladder(), minVictories, iap);
}

Promise<> TeamWarController::ResetIntermediatePrizes() { return Promise<>(ResetLadder()); }

Task<> TeamWarController::ResetLadder() { co_await RestartLadder(Ladder()); }

Promise<> TeamWarController::PurchaseIntermediatePrizeIap() { return Promise<>(BuyPaidTrack()); }

Task<> TeamWarController::BuyPaidTrack() {
  // Without a war there is no ladder to open: the server would refuse the track after the store
  // had taken the purchase. After its end, one without a paid prize reached would open nothing.
  const auto context = co_await GetTypedContext();
  if (context && !context->status.SellsPaidTrack()) {
    ServiceLocator::Log()->Warning("[TeamWar] The paid track has no prize to open");
    throw InvalidOperationError("No war");
  }
  co_await UnlockLadderPaidTrack(Ladder());
}

void TeamWarController::TestGetContext() { LogContext().Forget(); }

Task<> TeamWarController::LogContext() {
  const auto context = co_await GetTypedContext();
  if (!context) co_return;
  const auto& s = context->status;
  const auto log = ServiceLocator::Log();
  log->Debug(
      Format("GOT CONTEXT: matchmaking {0} HasPreviousWar {1} HasCurrentWar {2} TeamOne name {3} "
             "scores: {4} - {5} currentWar range: {6} - {7}",
             s.matchmaking, s.HasPreviousWar(), s.HasCurrentWar(), s.teamUs.name, s.teamUsScore,
             s.teamThemScore, s.currentWar.active.start, s.currentWar.active.end));
  log->Debug(Format("LEADERBOARD US: {0} PARTICIPANTS US: {1}", s.usLeaderboard.Count(),
                    s.participantsUs.Count()));
  log->Debug(Format("LEADERBOARD THEM: {0} PARTICIPANTS THEM: {1}", s.themLeaderboard.Count(),
                    s.participantsThem.Count()));
}

void TeamWarController::TestSearchWar() { LogSearch().Forget(); }

Task<> TeamWarController::LogSearch() {
  const bool result = co_await SearchWar();
  ServiceLocator::Log()->Debug(Format("RESULT {0}", result));
}

// What the player has seen.

namespace {

void SetIfNotEmpty(const char* key, const std::string& value) {
  if (!value.empty()) SelectablePrefs::SetString(key, value);
}

}  // namespace

bool TeamWarController::WarBombInfoSeen() const {
  const auto user = data::CurrentUser();
  return user && user->HasReward(kBombInfoSeenReward) > 0;
}

void TeamWarController::SetWarBombInfoSeen(bool) {
  if (const auto users = ServiceLocator::UserManager()) {
    users->RedeemRewardKorvex(kBombInfoSeenReward).Forget();
  }
}

std::string TeamWarController::LastMatchIdSeen() const {
  return SelectablePrefs::GetString("teamWarLostLastSeenKey");
}
void TeamWarController::SetLastMatchIdSeen(const std::string& value) {
  SetIfNotEmpty("teamWarLostLastSeenKey", value);
}
std::string TeamWarController::LastExcludedSeen() const {
  return SelectablePrefs::GetString("teamWarExcludedSeenKey");
}
void TeamWarController::SetLastExcludedSeen(const std::string& value) {
  SetIfNotEmpty("teamWarExcludedSeenKey", value);
}
std::string TeamWarController::LastInstanceSeen() const {
  return SelectablePrefs::GetString("teamWarLastInstanceSeen");
}
void TeamWarController::SetLastInstanceSeen(const std::string& value) {
  SetIfNotEmpty("teamWarLastInstanceSeen", value);
}
int TeamWarController::LastWonMatches() const {
  return SelectablePrefs::GetInt(Format("teamWarLastWonMatches_{0}_{1}", UserId(), EventId()), -1);
}
void TeamWarController::SetLastWonMatches(int value) {
  SelectablePrefs::SetInt(Format("teamWarLastWonMatches_{0}_{1}", UserId(), EventId()), value);
}
std::string TeamWarController::LastMissionsSeenStartDate() const {
  return SelectablePrefs::GetString("TeamWarLastMissionsSeenKey");
}
void TeamWarController::SetLastMissionsSeenStartDate(const std::string& value) {
  SetIfNotEmpty("TeamWarLastMissionsSeenKey", value);
}

}  // namespace tresk::club_wars

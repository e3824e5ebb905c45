/*
 * Reads the club chest's status from the cloud together with the configurations its screens need,
 * and keeps them as one cached context. Gather fills the context and sets the reminders; Refresh
 * drops it, reads again and raises OnContextUpdated. The synchronous questions, such as Redeemed
 * or IsTeamEventAvailable, look only at the cache and answer no until it is filled, while
 * redeeming goes through GetContext and can wait for a read. cachedClub_ records whose chest the
 * cache holds, so that a change of club leads to a new read.
 */
#include "competitions/club_chest/team_chest_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "cloud/operations.h"
#include "clubs/model/team_config.h"
#include "clubs/model/team_division_config.h"
#include "competitions/divisions/team_division_controller.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/loading_cover.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "navigation/suppliers.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "store/entry/product_or_virtual_good_purchaser.h"
#include "store/prizes/prize_tiles.h"
#include "support/reminders/local_notification_config.h"
#include "support/reminders/local_notifications_scheduler.h"
#include "ui/kit/labels.h"
#include "ui/time/app_clock.h"

namespace tresk::competitions {
namespace {

constexpr char kReward[] = "ClubChestReward";
constexpr char kOpensClub[] = "panelID=TeamMainPanel";

DateTime UtcNow() { return ui::AppClock()->UtcNow(); }

// No user and no club both give the empty string, so leaving a club counts as a change just as
// joining another does.
std::string CurrentClub() {
  const auto me = data::CurrentUser();
  return me && me->HasTeam() ? me->Team().id : std::string();
}

/// Lends the controller to the chest panel.
class TeamChestChest : public RefCounted, public store::IChestRedeemable {
 public:
  Promise<List<Ref<data::IExtendedPrize>>> RedeemChest() override {
    return Shared<TeamChestController>().RedeemChest();
  }
  bool Redeemed() const override { return Shared<TeamChestController>().Redeemed(); }
};

/// The looks of the levels: the chest's icon, gold for the upper half of the ladder.
Ref<TeamChestV2RankDataSO> DefaultRanks() {
  auto ranks = MakeRef<TeamChestV2RankDataSO>();
  ranks->defaultIcon = "ui/things/chest";
  ranks->defaultColor = Color::Hex(0x5A3A1E);
  for (int level = 6; level <= 10; ++level) {
    ranks->icons.Add(
        {.level = level, .icon = "ui/things/chest_open", .textColor = Color::Hex(0xB8860B)});
  }
  return ranks;
}

// Drops at most one entry. That is enough for the chest's ids, since both are cleared before a
// reminder is added. Null entries are passed over.
void RemoveFirst(List<Ref<support::LocalNotificationConfig>>& list, const std::string& id) {
  const int at = list.FindIndex([&](const Ref<support::LocalNotificationConfig>& each) {
    return each && each->notificationID == id;
  });
  if (at < 0) return;
  ServiceLocator::Log()->Debug("Removing local notification {0}", id);
  list.RemoveAt(at);
}

}  // namespace

void TeamChestController::Inject(Container&) {
  ForgetForANewStart();
  if (!teamChestV2Prefab) teamChestV2Prefab = Template(store::BuildPrizeChest);
  if (!teamChestV2RankData) teamChestV2RankData = DefaultRanks();
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, [this] { InvalidateCachedContext(); });
    users->OnUserChanged.Subscribe(this, [this](const auto&) { OnUserChanged(); });
    users->OnUserDataChanged.Subscribe(this, [this](const auto&) { OnUserChanged(); });
    // A match won or drawn has filled the chest: the status is asked again when next shown.
    users->OnEndMatch.Subscribe(this, [this](const cloud::TreskEndMatchEventArgs&) {
      const auto outcome = ServiceLocator::UserManager()->LastMatchOutcome;
      if (outcome == cloud::CloudMatchResult::Won || outcome == cloud::CloudMatchResult::Draw)
        InvalidateCachedContext();
    });
  }
  // The reminder of the chest's end takes the offset that the new time leaves: the day's, once
  // passed, gives way to the last hour's.
  support::LocalNotificationsScheduler::ClockSet().Subscribe(this, [this] {
    // The status already read is used again, without a cloud call; with nothing cached there is no
    // event to time.
    if (cachedContext) ScheduleLocalNotifications(cachedContext->TeamChestV2Status);
  });
}

navigation::ContextPromise TeamChestController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  // This has to come before the base class answers, which could otherwise hand out the former
  // club's chest.
  if (CachedForAnotherClub()) InvalidateCachedContext();
  return CachingPanelContextProvider::GetContext(std::move(args));
}

bool TeamChestController::CachedForAnotherClub() const {
  return cachedContext && cachedClub_ != CurrentClub();
}

void TeamChestController::OnUserChanged() {
  if (CachedForAnotherClub()) RefreshContext();
}

Promise<Ref<TeamChestContext>> TeamChestController::DoGetContext(Ref<navigation::NoArgs>) {
  return Promise<Ref<TeamChestContext>>(Gather());
}

Task<Ref<TeamChestContext>> TeamChestController::Gather() {
  auto context = MakeRef<TeamChestContext>();
  // Noted before the first wait. If the player moves from club A to B while the answers are on
  // their way, the context is filed under A and the next GetContext reads again; noting it at the
  // end would pass A's chest off as B's.
  const std::string club = CurrentClub();
  try {
    const auto config = data::RemoteConfig();
    // All five are asked for before the first is awaited, so no request has to wait for another's
    // answer.
    auto graphics = Shared<TeamDivisionController>().GetDivisionGraphics();
    auto status = cloud::Call<TeamChestV2Status>("ClubChest_GetStatus");
    auto chest = config->TeamChestV2Config();
    auto clubs = config->TreskClubsConfig();
    auto divisions = config->DivisionGenericConfig();
    context->TeamChestV2Status = co_await status;
    context->TeamChestV2RankData = teamChestV2RankData;
    // The status is passed in because cachedContext does not hold this one yet. Scheduling ahead
    // of the configurations sets the reminders even if one of those fails to load.
    ScheduleLocalNotifications(context->TeamChestV2Status);
    context->TeamChestConfig = co_await chest;
    context->ClubsConfig = co_await clubs;
    context->DivisionConfig = co_await divisions;
    context->divisionGraphics = co_await graphics;
  } catch (...) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
    throw;
  }
  cachedClub_ = club;
  co_return context;
}

void TeamChestController::RefreshContext() { Refresh().Forget(); }

Task<> TeamChestController::Refresh() {
  // Without the drop, GetContext could answer with the very context that is to be replaced. If the
  // read throws, OnContextUpdated is not raised.
  InvalidateCachedContext();
  const auto context = co_await GetContext({});
  OnContextUpdated.RaiseGuarded(context);
}

bool TeamChestController::IsTeamEventAvailable() const {
  if (!cachedContext || !cachedContext->TeamChestV2Status) return false;
  const auto& status = *cachedContext->TeamChestV2Status;
  if (!status.EventAvailable()) return false;
  // The redeem time is asked apart from the phase, because the phase is None once the visible
  // window closes. With visibility to the 10th, play to the 8th and redeeming to the 12th, the
  // 11th has phase None and still counts as available. An upcoming event does not.
  const auto phase = status.EventData().GetEventStatus(UtcNow());
  return phase == TeamChestPhase::Active || phase == TeamChestPhase::Ended ||
         status.EventData().IsInRedeemTime();
}

void TeamChestController::TryOpenTeamChestPanel() {
  if (!cachedContext || !cachedContext->TeamChestV2Status ||
      !cachedContext->TeamChestV2Status->EventAvailable()) {
    return kit::ShowToast("TeamChest_TeamMain_NoEventToast",
                          "Nessun evento disponibile al momento!");
  }
  const auto& events = cachedContext->TeamChestV2Status->EventData();
  const auto phase = events.GetEventStatus(UtcNow());
  if (phase == TeamChestPhase::Upcoming) {
    return kit::ShowToast("TeamChest_TeamMain_NotActiveToast", "L'evento inizierà tra poco");
  }
  // Outside the visible window the button does nothing, unless the chest can still be redeemed.
  if (phase == TeamChestPhase::None && !events.IsInRedeemTime()) return;
  OpenPanel().Forget();
}

Task<> TeamChestController::OpenPanel() {
  // A tap while the club's screen is still coming in opens the chest once it is in.
  if (!co_await navigation::WaitUntilIn()) co_return;
  co_await ServiceLocator::Navigator()->Open(kTeamChestMainPanel);
}

void TeamChestController::RedeemTeamChestV2() {
  if (!cachedContext || !cachedContext->TeamChestV2Status) return;
  const auto& status = *cachedContext->TeamChestV2Status;
  const auto mine = status.Team().MyEntry();
  // The threshold itself is enough: with a threshold of 10, 9 points do nothing and 10 open the
  // panel. A player absent from the member list is turned away too.
  if (!mine || mine->points < status.Player().playerRedeemThreshold) return;
  ServiceLocator::Navigator()
      ->Open("ChestRedeemPanel",
             MakeRef<store::ChestPanelContext>(teamChestV2Prefab, MakeRef<TeamChestChest>()))
      .Forget();
}

Promise<List<Ref<data::IExtendedPrize>>> TeamChestController::RedeemChest() {
  return Promise<List<Ref<data::IExtendedPrize>>>(Redeem());
}

Task<List<Ref<data::IExtendedPrize>>> TeamChestController::Redeem() {
  // Asked through GetContext rather than the cache, so a redeem also works when the context has
  // just been dropped.
  const auto context = (co_await GetContext({})).As<TeamChestContext>();
  if (!context || !context->TeamChestV2Status) {
    throw InvalidOperationError("no team event context");
  }
  // A copy from before the call: the analytics event below reports the level as it stood then,
  // even if the context changes during the wait.
  const TeamChestV2Status status = *context->TeamChestV2Status;
  // Settled hands a failure back as a value. C++ does not allow co_await in a catch handler, and
  // the failure branch has to wait for a refresh before it throws.
  const auto answer = co_await Settled(cloud::RedeemRewardNew<cloud::NoData, List<Json>>(kReward));
  if (!answer || !answer.Value().Redeemed) {
    // Refused, or paid with an answer that did not come: the status is asked again before the
    // chest hears of the failure, so that it knows whether it stands opened, and the panel too.
    co_await Settled(Refresh());
    // An error of the call is thrown as it came; an answer that says not redeemed gets an error of
    // its own. A failure of the refresh above is dropped, so it cannot hide either.
    if (!answer) answer.Error().Throw();
    throw InvalidOperationError("not redeemed");
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_PrizeRedeem(Format("club_{0}", status.ChestLevel()), "team_chest_v2",
                                     answer.Value().userTransaction);
  }
  // Not awaited, so the prizes are returned without waiting for the new status.
  RefreshContext();
  co_return data::ReadPrizes(answer.Value().Data);
}

bool TeamChestController::Redeemed() const {
  return cachedContext && cachedContext->TeamChestV2Status &&
         cachedContext->TeamChestV2Status->Player().redeemed;
}

Promise<> TeamChestController::PurchaseBooster() { return Promise<>(Boost()); }

Task<> TeamChestController::Boost() {
  // The booster's popup, which alone goes once it is bought.
  const std::string popup = ServiceLocator::Navigator()->CurrentPanel;
  const LoadingCover cover;
  try {
    // Holding the reference keeps this context alive through the waits, even if the cache is
    // dropped during the purchase.
    const auto context = cachedContext;
    if (!context || !context->TeamChestConfig) throw InvalidOperationError("no team event context");
    co_await Shared<store::ProductOrVirtualGoodPurchaserSO>().PurchaseAsync(
        context->TeamChestConfig->boosterShortcode, true);
    // Marked on the client, so the listeners told next find the booster without a new read of the
    // status.
    if (context->TeamChestV2Status) context->TeamChestV2Status->player.booster = true;
    OnContextUpdated.RaiseGuarded(context);
    co_await ServiceLocator::Navigator()->BackFrom(popup);
  } catch (...) {
    // Logged here as the store's failure; the popup stays for another try.
    store::LogPurchaseFailure(ErrorPtr::Current());
  }
}

// The reminders.

Ref<support::LocalNotificationConfig> TeamChestController::Reminder(
    const char* id, const char* titleKey, const char* titleFallback, const char* messageKey,
    const char* messageFallback, DateTime when) {
  auto reminder = MakeRef<support::LocalNotificationConfig>();
  reminder->notificationID = id;
  reminder->title = Localization::TextOr(titleKey, titleFallback);
  reminder->message = Localization::TextOr(messageKey, messageFallback);
  reminder->data = kOpensClub;
  reminder->type = "OPEN_APP";
  reminder->campaign = "teams";
  reminder->delayHours = 0;
  reminder->SetScheduledTime(when);
  return reminder;
}

void TeamChestController::ClearTeamChestLocalNotifications() {
  // The list is the scheduler's and may hold other reminders, so only the chest's two ids are
  // taken out.
  auto& list = support::LocalNotificationsScheduler::extraPersistent();
  RemoveFirst(list, TeamChestNearToEndNotificationId);
  RemoveFirst(list, TeamChestStartedNotificationId);
}

void TeamChestController::ScheduleLocalNotifications(const Optional<TeamChestV2Status>& status) {
  const auto log = ServiceLocator::Log();
  log->Debug("Entering ScheduleLocalNotifications. eventData is null? {0}", !status);
  // Clearing first makes the call repeatable: at most one chest reminder is left, and none when
  // there is no event.
  ClearTeamChestLocalNotifications();
  if (!status || !status->EventAvailable()) return;
  const auto& events = status->EventData();
  auto& list = support::LocalNotificationsScheduler::extraPersistent();
  const DateTime now = UtcNow();
  // While the event runs, the reminder is for its end, and a player who has redeemed gets none:
  // the other branch needs a start still to come.
  if (events.IsActive() && !status->Player().redeemed) {
    const auto config =
        data::RemoteConfig() ? data::RemoteConfig()->SyncTeamChestV2Config() : nullptr;
    const auto offset = config ? config->GetNearestNotificationTime(now, events.ActiveEndTime())
                               : Optional<data::TeamChestNotificationTimeSpan>();
    log->Debug("timepoints: {0} ts null?: {1}",
               config ? config->teamChestNotificationTimeSpans.Count() : 0, !offset);
    if (!offset) {
      log->Debug("notificationTime is null!");
      return;
    }
    // An offset of 24 hours from an end on Sunday at 20:00 gives Saturday at 20:00.
    const DateTime when = events.ActiveEndTime() - offset->ToTimeSpan();
    log->Debug(
        "Scheduling local notification {0}. Event is active. notificationTime: {1} schedule? {2}",
        TeamChestNearToEndNotificationId, when.ToLocalTime().ToString(), when > now);
    list.Add(Reminder(TeamChestNearToEndNotificationId, "Teams_ChestNotificationNearEnd_Title",
                      "L’EVENTO STA TERMINANDO!", "Teams_ChestNotificationNearEnd_Message",
                      "Resta soltanto un giorno! Gioca più partite per vincere premi più ricchi!",
                      when));
  } else if (now < events.ActiveStartTime()) {
    log->Debug("Scheduling local notification {0}. for time {1}", TeamChestStartedNotificationId,
               events.ActiveStartTime().ToLocalTime().ToString());
    list.Add(Reminder(TeamChestStartedNotificationId, "Teams_ChestNotificationStarted_Title",
                      "NUOVO EVENTO DI SQUADRA!", "Teams_ChestNotificationStarted_Message",
                      "È iniziato un nuovo evento! Gioca e contribuisci al successo della tua "
                      "squadra!",
                      events.ActiveStartTime()));
  }
}

// The badge.

std::string TeamChestController::LastEventActiveSeen() const {
  // The user's id is part of the key, so accounts sharing a device keep separate markers: id 42
  // gives Team_Last_Event_42.
  return SelectablePrefs::GetString(
      Format(playerPresLastEventActiveKey, navigation::CurrentUserId()));
}

void TeamChestController::SetLastEventActiveSeen(const std::string& value) {
  SelectablePrefs::SetString(Format(playerPresLastEventActiveKey, navigation::CurrentUserId()),
                             value);
}

Optional<int> TeamChestController::CachedEventCount() const {
  // Nothing means not known yet, which differs from 0, a known status with no unseen active event.
  // GetNotificationCount relies on the difference.
  if (!cachedContext || !cachedContext->TeamChestV2Status) return {};
  const auto& status = *cachedContext->TeamChestV2Status;
  if (status.EventAvailable() &&
      status.EventData().GetEventStatus(UtcNow()) == TeamChestPhase::Active &&
      LastEventActiveSeen() != SeenMarkerText(status.EventData().ActiveStartTime())) {
    return 1;
  }
  return 0;
}

int TeamChestController::GetNotificationCount() const {
  // A cached 0 ends the matter; only an unknown count falls through to the user's own
  // notification, whose data is read as a start time.
  if (const auto cached = CachedEventCount()) return *cached;
  const auto me = data::CurrentUser();
  if (!me) return 0;
  const int count = me->GetNotificationCount("TeamEventStarted");
  if (count <= 0) return 0;
  const auto data = me->GetNotificationData("TeamEventStarted");
  if (data.empty()) return 0;
  // Parsed and written out again by SeenMarkerText, so that it compares with the marker as text; a
  // date that cannot be parsed gives no badge.
  const auto started = DateTime::TryParse(data);
  if (!started) return 0;
  return LastEventActiveSeen() != SeenMarkerText(*started) ? count : 0;
}

bool TeamChestController::HasRedeemableChest() const {
  return cachedContext && cachedContext->TeamChestV2Status &&
         cachedContext->TeamChestV2Status->HasRedeemableChest();
}

void TeamChestController::MarkEventSeen() {
  if (!cachedContext || !cachedContext->TeamChestV2Status) return;
  const auto& status = *cachedContext->TeamChestV2Status;
  if (!status.EventAvailable()) return;
  // The start time stands for the event: one with another start shows its badge again. Listeners
  // are then told 0 to clear theirs.
  SetLastEventActiveSeen(SeenMarkerText(status.EventData().ActiveStartTime()));
  onNotificationUpdated.RaiseGuarded(0);
}

}  // namespace tresk::competitions

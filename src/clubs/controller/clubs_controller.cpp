/*
 * Loads the club contexts that the screens show and carries out the player's club actions:
 * creating, joining and leaving a club, changing grades and editing the message of the day. Nearly
 * all of it goes through ContextOf, which joins a club's record with the clubs configuration and
 * keeps the player's own in myTeamCached. Notifications arrive through Listen, are split into
 * events about the player and about others, and end in Refresh, which announces a newly built
 * context. An action whose answer is late or lost is settled by what the club itself shows:
 * awaitedChange_ serves the message of the day, ConfirmMembership the leave.
 */
#include "clubs/controller/clubs_controller.h"

#include "analytics/analytics_manager.h"
#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_grade.h"
#include "clubs/service/clubs_config.h"
#include "clubs/service/clubs_service.h"
#include "clubs/service/team_operations.h"
#include "data/config/tresk_config.h"
#include "data/currency/currency.h"
#include "data/currency/inventory_delta.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/join/async_matchmaking_manager.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/services/localization.h"
#include "platform/net/session.h"
#include "store/currency/not_enough.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

// A localization key, not a text: ShowToast translates what it is given unless it is wrapped in
// kit::Literal.
constexpr char kNoConnection[] = "Generic_ConnectionError";

Promise<> JoinAsyncEvents() {
  const auto manager = ServiceLocator::AsyncMatchmakingManager();
  if (manager) co_await manager->JoinEvents();
}

}  // namespace

// The parameter `data` has been moved from by the time view_ is built, hence `this->data`. This
// relies on the member data being declared ahead of view_, since members are initialised in the
// order of their declaration.
ClubContext::ClubContext(Optional<clubs::ClubData> data, Ref<ClubsConfig> config)
    : data(std::move(data)),
      config(std::move(config)),
      view_(this->data ? TeamData(*this->data) : TeamData::Empty()) {}

// None stands for every case without a usable grade: no club, no user, a player who is not a
// member, and a role that is empty or cannot be parsed.
data::TeamGrade ClubContext::GetPlayerGradeInTeam() const {
  const auto me = data::CurrentUser();
  if (!data || !me) return data::TeamGrade::None;
  const auto* member = data->FindMember(me->UserId);
  if (!member || member->role.empty()) return data::TeamGrade::None;
  return TeamGradeExtensions::Parse(member->role).ValueOr(data::TeamGrade::None);
}

navigation::ContextPromise ClubsController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  std::string clubId;
  // A club named in the arguments wins over the player's own. With neither, the id stays empty and
  // the context comes back without a club, which lets a screen open for a player who has none.
  if (const auto named = args.As<navigation::StringPanelContextProviderArgs>()) {
    clubId = named->Data;
  } else if (const auto me = data::CurrentUser(); me && me->myTeam.Valid()) {
    clubId = me->myTeam.id;
  }
  co_return co_await ContextOf(clubId);
}

// The result is never null, but its data is empty when the id is empty or no club was found, so
// callers test `data` before using it. `fresh` asks for the club to be read again and not taken as
// already known.
Promise<Ref<ClubContext>> ClubsController::ContextOf(std::string clubId, bool fresh) {
  const auto config = data::RemoteConfig()->ClubsConfig();
  Optional<ClubData> club;
  if (!clubId.empty()) club = co_await GetTeamInfo(clubId, true, !fresh);
  const auto context = MakeRef<ClubContext>(club, co_await config);
  // The user is read after both waits, so a join or a leave that happened during the loading
  // counts in the comparison below.
  const auto me = data::CurrentUser();
  const std::string ownId = me ? me->myTeam.id : std::string();
  const std::string shownId = club ? club->id : std::string();
  // Another club's context is returned but not kept. Two empty ids also match, so a player without
  // a club gets an empty context cached; a failed lookup of the own club gives "A" against "" and
  // leaves the earlier cache alone.
  if (ownId == shownId) myTeamCached = context;
  co_return context;
}

// Answers from the cached context without loading anything, so before the first load of the
// player's own club it is false for everyone.
bool ClubsController::IsUserInTeam(const std::string& userId) {
  if (!myTeamCached || !myTeamCached->data) return false;
  return myTeamCached->data->FindMember(userId) != nullptr;
}

Promise<> ClubsController::UpdateMotd(std::string motd) {
  // The message's row shows the wait in place of the tool that asked it, so the chat beneath stays
  // in sight: the cover only takes the taps.
  LoadingCover cover(0, LoadingCover::Shows::Nothing);
  // Settled turns a failure into a value, so that the toast is shown before the error goes on to
  // the caller.
  const auto context = co_await Settled(ContextOf(
      data::CurrentUser() && data::CurrentUser()->myTeam.Valid() ? data::CurrentUser()->myTeam.id
                                                                 : ""));
  const std::string clubId = context && context.Value()->data ? context.Value()->data->id : "";
  if (clubId.empty()) {
    kit::ShowToast(kNoConnection);
    if (!context) context.Error().Throw();
    throw InvalidOperationError("No Context");
  }
  // The club's news of the change comes before the answer, which may be late: once a context of
  // the club shows the change, it is saved, and the page is the player's again.
  const bool changes = context.Value()->ClubData().MessageOfTheDay().ValueOr("") != motd;
  // When the text is the one already shown, any refresh of the club would pass the test and count
  // as proof of a save that had not happened. Setting "Hi" over "Hi" therefore waits for the
  // answer alone.
  const auto saved = co_await Settled(
      changes ? ChangeSeenSaved(clubId, ClubUpdateMotd(motd),
                                [motd](const TeamData& club) {
                                  return club.MessageOfTheDay().ValueOr("") == motd;
                                })
              : ClubUpdateMotd(motd));
  // Three outcomes: an answer of true ends here, an answer of false falls through to the error
  // toast, and a call that failed is checked against the server first.
  if (saved && saved.Value()) {
    kit::ShowToast("Teams_MOTD_Updated");
    Refresh(clubId).Forget();
    co_return;
  }
  if (!saved) {
    // An answer lost on its way back may leave the message saved all the same: the club read
    // again from the server tells, and the page shows what it holds.
    const auto again = co_await Settled(ContextOf(clubId, true));
    if (again && again.Value()->data &&
        again.Value()->ClubData().MessageOfTheDay().ValueOr("") == motd) {
      ServiceLocator::Log()->Warning(
          "[ClubsController] The message of the day is saved all the same: {0}",
          saved.Error().Message());
      kit::ShowToast("Teams_MOTD_Updated");
      // The context was just read, so it is handed to the screens directly and not loaded once
      // more through Refresh.
      onContextUpdate_.Raise(again.Value());
      co_return;
    }
  }
  kit::ShowToast(kNoConnection);
  if (!saved) saved.Error().Throw();
  throw InvalidOperationError("Update failed");
}

Promise<> ClubsController::ChangeGrade(GradeDependentAuthorization authorization,
                                       std::string userId, data::TeamGrade targetGrade) {
  // Errors end here, as a log entry and a toast; the caller cannot tell a failure from a popup
  // that was opened. The change itself runs later, from the popup's button.
  try {
    const auto context = co_await ContextOf(
        data::CurrentUser() && data::CurrentUser()->myTeam.Valid() ? data::CurrentUser()->myTeam.id
                                                                   : "");
    if (!context->data) throw InvalidOperationError("No Context");
    Ref<data::TreskUser> member;
    for (const auto& each : context->ClubData().Members()) {
      if (each->UserId == userId) member = each;
    }
    if (!member) throw InvalidOperationError("Member is null");
    // An equal grade counts as a promotion, since the comparison is >= 0. ConfirmGradeChange uses
    // the same test, so the popup and the toast agree.
    const bool promotion = TeamGradeExtensions::CompareTo(targetGrade, member->team.Grade()) >= 0;
    const auto name = data::TreskUser::FormatUserName(member->DisplayName());
    const auto grade = TeamGradeExtensions::GetTranslation(targetGrade);
    // The lambda holds the context and the member by reference count, so both outlive this
    // coroutine for as long as the popup may call it.
    const auto modal = MakeRef<navigation::ModalPopupContext<>>(
        PromiseFactory(this,
                       [this, authorization, context, member, targetGrade] {
                         return ConfirmGradeChange(authorization, context, member, targetGrade);
                       }),
        Localization::Text(promotion ? "Team_Promotion_ModalTitle" : "Team_Demotion_ModalTitle"),
        Localization::Text(
            promotion ? "Team_Promotion_ModalDescription" : "Team_Demotion_ModalDescription", name,
            grade),
        Localization::Text(promotion ? "Team_Promotion_ModalButton" : "Team_Demotion_ModalButton"),
        true);
    co_await ServiceLocator::Navigator()->Open(
        promotion ? "TeamPromotionModalPopup" : "TeamNegativeModalPopup", modal);
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
    kit::ShowToast(kNoConnection);
  }
}

Promise<> ClubsController::ConfirmGradeChange(GradeDependentAuthorization authorization,
                                              Ref<ClubContext> context, Ref<data::TreskUser> member,
                                              data::TeamGrade targetGrade) {
  LoadingCover cover;
  const auto provider = ServiceLocator::GradeDependentAuthorizationProvider();
  // Taken before the call, because the member's record is overwritten below and the toast and the
  // analytics still need the old grade.
  const auto previous = member->team.Grade();
  if (!provider || !provider->Evaluate(authorization, context->GetPlayerGradeInTeam(), previous)) {
    throw InvalidOperationError("No Authorization");
  }
  // A throwaway membership, used to turn the enum into the grade's text form, which is what the
  // call and the analytics take.
  data::TeamUserData named{.id = "-"};
  named.UpdateGrade(targetGrade);
  const auto response = co_await ClubChangeGrade(member->UserId, named.grade);
  // A refusal by the server ends quietly and leaves the member's grade as it was; the local record
  // changes only once the operation is completed.
  if (!response.OperationCompleted()) co_return;
  member->team.UpdateGrade(targetGrade);
  const bool promotion = TeamGradeExtensions::CompareTo(targetGrade, previous) >= 0;
  // The text is translated and filled in already, so it is marked literal to keep the toast from
  // looking it up as a key.
  kit::ShowToast(kit::Literal(
      Localization::Text(promotion ? "Team_Promotion_Toast" : "Team_Demotion_Toast",
                         ToUpper(data::TreskUser::FormatUserName(member->DisplayName())),
                         ToUpper(TeamGradeExtensions::GetTranslation(targetGrade)))));
  data::TeamUserData was{.id = "-"};
  was.UpdateGrade(previous);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubChangemembergrade(context->data->id, member->UserId, named.grade,
                                               was.grade);
  }
}

Promise<> ClubsController::LeaveTeam() {
  const auto context = co_await ContextOf(data::CurrentUser() && data::CurrentUser()->myTeam.Valid()
                                              ? data::CurrentUser()->myTeam.id
                                              : "");
  if (!context->data) co_return;
  const auto clubId = context->data->id;
  const int members = context->ClubData().MembersCount();
  const bool founder = context->GetPlayerGradeInTeam() == data::TeamGrade::Founder;
  std::string description = "Teams_LeaveTeamDescription", panel = "TeamNegativeModalPopup",
              button = "Teams_LeaveTeam";
  PromiseFactory confirm(this, [this, clubId] { return Leave(clubId); });
  // The count is tested before the founder's grade. A founder alone in the club gets the
  // last-member text and really leaves; a founder with four mates is sent to the member list to
  // choose a successor, and no leave is requested.
  if (members == 1) {
    description = "Teams_LeaveTeamLastMemberDescription";
  } else if (founder) {
    description = "Teams_LeaveTeamSelectLeaderDescription";
    panel = "TeamPositiveModalPopup";
    button = "Teams_LeaveTeamSelectLeaderButton";
    confirm = PromiseFactory(kNoOwner, [clubId] {
      return ServiceLocator::Navigator()->OpenWith(
          "TeamInfoMembersPopup", MakeRef<navigation::StringPanelContextProviderArgs>(clubId),
          {.chainNavigation = true});
    });
  }
  co_await ServiceLocator::Navigator()->Open(
      panel, MakeRef<navigation::ModalPopupContext<>>(
                 confirm, Localization::Text("Teams_LeaveTeamTitle"),
                 Localization::Text(description), Localization::Text(button),
                 // A leave closes its confirmation; the hand-over goes on to the members.
                 panel == "TeamNegativeModalPopup"));
}

Promise<> ClubsController::Leave(std::string clubId) {
  LoadingCover cover;
  const auto response = co_await Settled(clubs::LeaveTeam(clubId));
  // Two kinds of failure meet here: no answer at all, or an answer that refuses. Either way the
  // club's record decides whether the player is still in it.
  if (!response || !response.Value().OperationCompleted()) {
    // The answer may have been lost, or a repeat refused once the first was done.
    if (!response) unsettledLeave_ = clubId;
    const auto member = co_await Settled(ConfirmMembership(clubId));
    // Still a member, or no way to know: the leave did not happen as far as can be told. A lost
    // answer is thrown on to the caller, a refusal ends quietly. Only a confirmed absence goes on
    // below as a leave that succeeded.
    if (!member || member.Value()) {
      if (!response) response.Error().Throw();
      co_return;
    }
  }
  // The club's news of the leave comes before the answer, and takes the player out of it; with
  // the socket down it is lost, and the answer tells the screens in its place.
  if (const auto me = data::CurrentUser(); me && me->Team().id == clubId) TakeInDeparture(clubId);
  if (const auto analytics = ServiceLocator::Analytics()) analytics->SendEvent_ClubLeave(clubId);
}

// Plays the part of the server's notification: the raised event takes the same path as a real one,
// through ClubEventsDispatcher and back to OnClubLeave here. Without the service the membership is
// still cleared, but no screen is told.
void ClubsController::TakeInDeparture(const std::string& clubId) {
  const auto me = data::CurrentUser();
  if (!me) return;
  // Cleared before the event is raised, so that handlers already see a player without a club.
  me->myTeam = {};
  const auto service = Services::GetIfRegistered<IKorvexClubs>();
  if (!service) return;
  ClubNotificationMessage left{.to = {.userId = me->UserId}, .clubId = clubId};
  service->OnClubLeave.Raise(left);
}

// True means a member or unknown, false means surely not in this club any more. When it finds that
// the player has gone while myTeam still names the club, it also takes in the departure.
Promise<bool> ClubsController::ConfirmMembership(std::string clubId) {
  const auto service = Services::GetIfRegistered<IKorvexClubs>();
  if (!service) co_return true;
  const auto club = co_await service->GetClubById(clubId, false, false);
  // No record is no news: the lookup failed (and is logged), and the player stays where he was.
  if (!club) co_return true;
  // A record has arrived, so the doubt about this club's leave is over whichever way the test
  // below turns out.
  if (unsettledLeave_ == clubId) unsettledLeave_.clear();
  const auto me = data::CurrentUser();
  // The membership has already moved on, by a notification for instance, so there is no departure
  // left to announce.
  if (!me || me->Team().id != clubId) co_return false;
  if (club->FindMember(me->UserId)) co_return true;
  LogInfo("[Clubs] The player is no longer in the club {0}", clubId);
  TakeInDeparture(clubId);
  co_return false;
}

// Runs in the order check, create, take in, announce, open. The context is loaded only for the
// configuration's creation cost; without it, or without a user, nothing happens.
Promise<> ClubsController::CreateTeam(std::string teamName, std::string description, int minLeague,
                                      bool clubOpen, data::EmblemData emblem, Node button) {
  const auto context = co_await ContextOf(data::CurrentUser() && data::CurrentUser()->myTeam.Valid()
                                              ? data::CurrentUser()->myTeam.id
                                              : "");
  const auto me = data::CurrentUser();
  if (!context->config || !me) co_return;
  data::InventoryDelta costs;
  for (const auto& cost : context->config->CreationCost()) {
    const data::Currency price(cost);
    // Each price is checked before anything is sent, and the first one the player cannot pay opens
    // the popup for that currency and ends the creation. The amounts collected on the way go to
    // the analytics.
    if (!me->CheckCurrency(price)) {
      co_await store::OpenNotEnoughPopup(price.type);
      co_return;
    }
    costs.currencies.Set(cost.id, {.delta = cost.amount});
  }
  LogDebug("Name {0} description {1} league {2} logo {3}, private {4}", teamName, description,
           minLeague, emblem.ToString(), !clubOpen);
  // Starts only after the checks, so it does not lie over the popup for a missing currency.
  const auto cover = LoadingCover::On(button);
  const auto response =
      co_await clubs::CreateTeam(teamName, description, emblem, clubOpen, minLeague);
  if (!response.OperationCompleted()) throw InvalidOperationError("Error in team creation");
  co_await Joined(response.Club());
  LogDebug("Create clubId {0}", response.Club().id);
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubCreate(response.Club().id, teamName, description,
                                    clubOpen ? "public" : "private", emblem.ToString(), minLeague,
                                    costs);
  }
  OnClubCreated.Raise();
  // The cover is handed to the navigation and not dropped at the end of this coroutine, so the
  // wait stays visible until the panel takes over.
  co_await ServiceLocator::Navigator()->Open("TeamMainPanel", {.liftsCover = cover.HandOver()});
}

// Unlike CreateTeam, it checks no cost and raises no OnClubCreated; it shares the Joined step,
// which must finish before the panel opens on the new club.
Promise<> ClubsController::SearchAndJoinTeam() {
  co_await Delay(1.0);
  const auto response = co_await clubs::SearchAndJoinTeam();
  if (!response.OperationCompleted()) throw InvalidOperationError("Error in search and join team");
  co_await Joined(response.Club());
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubJoin(response.Club().id);
  }
  co_await ServiceLocator::Navigator()->Open("TeamMainPanel");
}

Promise<> ClubsController::Joined(clubs::ClubData club) {
  // Must come before ContextOf below: that call caches the context only if myTeam already names
  // the club it loads.
  if (const auto me = data::CurrentUser()) me->myTeam.Init(SummaryOf(club), SessionUserId());
  co_await JoinAsyncEvents();
  co_await ContextOf(club.id);
}

Promise<> ClubsController::Refresh(std::string clubId) { Announce(co_await ContextOf(clubId)); }

// Listeners get the context first, and only then is a waiting ChangeSeenSaved released. A context
// without a club, or of a club other than the awaited one, releases nothing.
void ClubsController::Announce(const Ref<ClubContext>& context) {
  onContextUpdate_.Raise(context);
  if (!awaitedChange_ || !context->data || context->data->id != awaitedChange_->clubId) return;
  if (awaitedChange_->shows(context->ClubData())) awaitedChange_->seen.Fulfill();
}

// A race between the call's answer and the first announced context in which `shows` holds. Either
// one is enough, so a slow answer does not keep the page waiting once the change is visible.
Promise<bool> ClubsController::ChangeSeenSaved(std::string clubId, Promise<bool> call,
                                               std::function<bool(const TeamData&)> shows) {
  const PromiseResolutionSource<> seen;
  // Set before the wait begins, because the club's news may come ahead of the answer. The stored
  // copy of `seen` and the local one resolve the same promise.
  awaitedChange_ = AwaitedChange{std::move(clubId), std::move(shows), seen};
  const int first = co_await WhenAny(call, seen.Promise());
  awaitedChange_ = {};
  if (first == 1) co_return true;
  // The call ended first, so awaiting it again hands its result to the caller, be it true, false
  // or an error.
  co_return co_await call;
}

void ClubsController::OnClubJoin(const ClubNotificationMessage& message) {
  const auto me = data::CurrentUser();
  (me && message.toId() == me->UserId ? OnClubJoined : OnClubOtherJoined).Raise(message);
  RefreshClubContext(message);
}

// Also handles kicks and bans, which Listen routes here. Whoever left, the club's context is
// loaded again so that the member list follows.
void ClubsController::OnClubLeave(const ClubNotificationMessage& message) {
  const auto me = data::CurrentUser();
  (me && message.toId() == me->UserId ? OnClubLeft : OnClubOtherLeft).Raise(message);
  RefreshClubContext(message);
}

void ClubsController::OnClubRoleChange(const ClubNotificationMessage& message) {
  const auto me = data::CurrentUser();
  (me && message.toId() == me->UserId ? OnClubRoleChanged : OnOtherClubRoleChanged).Raise(message);
  RefreshClubContext(message);
}

void ClubsController::RefreshClubContext(const ClubNotificationMessage& message) {
  Refresh(message.clubId).Forget();
}

// Raises the player's own role event without a server message. The message has no club id, so
// unlike OnClubRoleChange it does not reload the context.
void ClubsController::ForceOnClubRoleChange() {
  ClubNotificationMessage message;
  if (const auto me = data::CurrentUser()) message.to.userId = me->UserId;
  OnClubRoleChanged.Raise(message);
}

// Called from ClubEventsDispatcher::Awake. The dispatcher's events are used and not the service's
// own, because they are raised after myTeam has been updated, and ContextOf depends on that.
void ClubsController::Listen(ClubEventsDispatcher& dispatcher) {
  dispatcher.OnTeamJoined.Subscribe(this, &ClubsController::OnClubJoin);
  dispatcher.OnTeamLeaved.Subscribe(this, &ClubsController::OnClubLeave);
  dispatcher.onTeamRoleChange.Subscribe(this, &ClubsController::OnClubRoleChange);
  // A player removed from the club has left it, as far as the screens are concerned.
  dispatcher.onTeamKickBan.Subscribe(this, &ClubsController::OnClubLeave);
  dispatcher.OnTeamUpdated.Subscribe(this, &ClubsController::RefreshClubContext);
  dispatcher.onTeamJoinRequest.Subscribe(this, &ClubsController::RefreshClubContext);
}

// Rejects at once for whatever arguments it gets, so a panel bound to this provider must not ask
// it for a context.
navigation::ContextPromise TeamPanelDispatcher::GetContext(
    Ref<navigation::IPanelContextProviderArgs>) {
  return navigation::ContextPromise::Rejected(
      ErrorPtr(InvalidOperationError("This panel has no context")));
}

void TeamTutorialController::AnimateChest() {
  if (chestAnimator) chestAnimator->SetBool("Ready", true);
}

}  // namespace tresk::clubs

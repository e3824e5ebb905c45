/*
 * Handles both ends of a club invitation. A received one is an inbox notification that opens a
 * popup, and the popup joins or declines, then dismisses the notification it was handed. For
 * sending, the controller keeps one cached context with the club, the friends and the pending
 * invitations. Its parts are emptied separately, and `GetContext` has `Complete` load the empty
 * ones again before handing the context out.
 */
#include "clubs/notifications/team_invitations.h"

#include "analytics/analytics_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_controller.h"
#include "clubs/service/clubs_error.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "social/friends/friends_manager.h"
#include "ui/badge/user_info_panel.h"
#include "ui/controls/button_states.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

/// The player's friends; none without the friends feature.
Promise<List<Ref<data::TreskUser>>> AllFriends() {
  const auto friends = ServiceLocator::FriendsManager();
  if (!friends) co_return List<Ref<data::TreskUser>>();
  co_return co_await friends->GetAllFriends();
}

}  // namespace

DateTime ClubMessage::When() const {
  return DateTime::Parse(when, DateStyle::None, Culture::Current());
}

void TeamInviteNotification::Populate(support::INotificationListElement& listElement) {
  row_ = &listElement;
  isDirty = false;
  listElement.SetRead(read);
  if (const auto text = listElement.DescriptionText()) {
    kit::SetWords(*text, "Teams_InviteNotificationDescription");
  }
  if (const auto badge = listElement.UserInfo(); badge && Invite && Invite->sender) {
    badge->Fill(Invite->sender);
  }
  const auto& positive = listElement.PositiveButton();
  if (positive.text) kit::SetWords(*positive.text, "Teams_InviteNotificationButton");
  if (positive.button) positive.button->onClick.Subscribe(this, &TeamInviteNotification::OpenPopup);
}

void TeamInviteNotification::CleanUp(support::INotificationListElement& listElement) {
  // Undoes the subscription made in `Populate`; otherwise the button would go on opening this
  // invitation after its row was cleaned up.
  if (const auto button = listElement.PositiveButton().button) button->onClick.Unsubscribe(*this);
  if (row_ == &listElement) row_ = nullptr;
}

Promise<> TeamInviteNotification::OnReadNotification() {
  // The popup opens before the base class's work is awaited, so the player doesn't wait for it.
  OpenPopup();
  co_await TreskGenericNotification::OnReadNotification();
}

void TeamInviteNotification::OpenPopup() {
  auto context = MakeRef<TeamInviteRequestContext>();
  context->invite = Invite;
  // The popup needs the notification as well as the message, to dismiss it once the player has
  // answered.
  context->notification = this;
  ServiceLocator::Navigator()->Open("TeamInvitePopup", context).Forget();
}

void TeamInviteNotification::Dismiss() {
  // Set before the deletion starts, so `IsVisible` is false at once, whatever time the deletion
  // takes.
  deleted = true;
  OnDeleteNotification().Forget();
}

void TeamInvitePopupFiller::Fill(const Ref<navigation::IPanelContext>& context) {
  const auto request = context.As<TeamInviteRequestContext>();
  if (!request || !request->invite) return;
  invite_ = request->invite;
  notification_ = request->notification;
  // An invitation may come without a sender; the description then gets an empty name.
  const auto sender = invite_->sender
                          ? data::TreskUser::FormatUserName(invite_->sender->DisplayName())
                          : std::string();
  if (description) description->SetText(Localization::Text("Teams_InvitePopupDescription", sender));
  if (emblemFiller) {
    emblemFiller->Fill(invite_->clubLogo, invite_->clubDivision, invite_->clubScudetti);
  }
  if (teamName) teamName->SetText(Text::Literal(invite_->clubName));
}

void TeamInvitePopupFiller::Accept() {
  // Without a transfer id the button does nothing; `Decline` keeps the same rule.
  if (!invite_ || invite_->transferId.empty()) return;
  // The coroutine gets its own references, so filling the popup with another invitation during the
  // wait can't change which club is joined.
  JoinAndOpen(invite_, notification_).Forget();
}

Promise<> TeamInvitePopupFiller::JoinAndOpen(Ref<ClubMessage> invite,
                                             Ref<TeamInviteNotification> notification) {
  // Sent before the join is tried, so it counts the player's acceptance and not its success.
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubAcceptrequest(invite->clubId,
                                           invite->sender ? invite->sender->UserId : "");
  }
  // The invitation lets the player in, a private club too; the club's info shows either way.
  const auto me = data::CurrentUser();
  if (me && !me->HasTeam()) {
    const auto cover = LoadingCover::On(acceptButton);
    // `Settled` hands a thrown error back as a value. On such a failure the method returns early,
    // and the notification stays for another attempt.
    const auto answer = co_await Settled(JoinInvitingTeam(invite->clubId));
    if (!answer) {
      LogException(answer.Error());
      kit::ShowToast("Generic_ConnectionError");
      co_return;
    }
    // A refusal by the server, unlike a failed call, doesn't end the method: the reason is shown,
    // then the notification goes and the club's info opens. Without an error row the reason is
    // looked up with an empty id.
    if (!answer.Value().OperationCompleted()) {
      const auto row = answer.Value().Error();
      ShowToast(JoinRefusal(row ? row->id : std::string()));
    }
  }
  if (notification) notification->Dismiss();
  Shared<TeamController>().OpenSpecificTeamInfo(invite->clubId);
}

void TeamInvitePopupFiller::Decline() {
  if (!invite_ || invite_->transferId.empty()) return;
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubDeclinerequest(invite_->clubId,
                                            invite_->sender ? invite_->sender->UserId : "");
  }
  if (notification_) notification_->Dismiss();
  ServiceLocator::Navigator()->Back().Forget();
}

void TeamInviteController::Inject(Container&) { InvalidateCachedContext(); }

Promise<Ref<TeamInviteContext>> TeamInviteController::DoGetContext(Ref<navigation::NoArgs>) {
  // The club, the pending invitations and the friends are all requested before the first is
  // awaited, so that the waits may overlap.
  const auto club = Shared<ClubsController>().GetContext(
      MakeRef<navigation::StringPanelContextProviderArgs>(ClubPlayerClubId()));
  const auto pending = GetTeamPendingShares();
  const auto friends = AllFriends();
  const auto context = (co_await club).As<ClubContext>();
  // Stays empty when the club has no data, which makes `Complete` ask for it once more.
  Optional<clubs::TeamData> team;
  if (context && context->data) team = context->ClubData();
  OrderedSet<std::string> invited;
  for (const auto& id : co_await pending) invited.Add(id);
  co_return MakeRef<TeamInviteContext>(team, co_await friends, invited);
}

navigation::ContextPromise TeamInviteController::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  // The friends, the invitations still open and the club's members change while the club stays:
  // a friend who joined or was removed since is asked again, at each opening.
  InvalidateFriendList();
  // Both calls empty parts of the cached context and keep the object itself. Before the first
  // opening there is none, and they do nothing.
  InvalidateClub();
  const auto context =
      (co_await CachingPanelContextProvider::GetContext(args)).As<TeamInviteContext>();
  if (!context) throw InvalidOperationError("[TeamInviteController] ctx is null in GetContext");
  co_return co_await Complete(context);
}

// Fills in place what the context lacks. The friend list is optional, so a loaded list of no
// friends counts as present; the pending set has no such state, so an empty one is requested again
// even if the server has just answered with none.
Promise<Ref<navigation::IPanelContext>> TeamInviteController::Complete(
    Ref<TeamInviteContext> context) {
  if (!context->FriendList) context->FriendList = co_await AllFriends();
  if (context->PendingInvites.IsEmpty()) {
    for (const auto& id : co_await GetTeamPendingShares()) context->PendingInvites.Add(id);
  }
  if (!context->TeamData) {
    const auto club = (co_await Shared<ClubsController>().GetContext({})).As<ClubContext>();
    if (club && club->data) context->TeamData = club->ClubData();
  }
  co_return context;
}

void TeamInviteController::OnClubJoined() { RefreshClubContext(); }

void TeamInviteController::OnClubLeft() { RefreshClubContext(); }

void TeamInviteController::RefreshClubContext() {
  InvalidateFriendList();
  InvalidateClub();
  Refresh().Forget();
}

Promise<> TeamInviteController::Refresh() {
  // Awaited before the event, so that listeners find the new club and friends in the context. If
  // loading throws, the event isn't raised.
  co_await GetContext({});
  onContextUpdated.Raise(true);
}

void TeamInviteController::InvalidateFriendList() {
  // Reset rather than set to an empty list, which `Complete` would take for loaded.
  if (cachedContext) cachedContext->FriendList.Reset();
}

void TeamInviteController::InvalidateClub() {
  if (!cachedContext) return;
  cachedContext->PendingInvites = {};
  cachedContext->TeamData.Reset();
}

// Sends one invitation and records it after the server has accepted it. A thrown error and a
// refusal show the same toast and leave the user and the pending set unchanged; only the thrown
// error is logged.
Promise<> TeamInviteController::Invite(Ref<data::TreskUser> user) {
  if (!user) co_return;
  LoadingCover cover;
  const auto answer = co_await Settled(ShareClub(user->UserId));
  if (!answer) {
    LogException(answer.Error());
    kit::ShowToast("Teams_InviteSendFailed");
    co_return;
  }
  if (!answer.Value().OperationCompleted()) {
    kit::ShowToast("Teams_InviteSendFailed");
    co_return;
  }
  // Marked on the user too, which works even when no context is cached.
  user->InvitedToTeam = true;
  if (cachedContext) {
    cachedContext->PendingInvites.Add(user->UserId);
    // False, since the list holds the same friends and one of them has merely changed state.
    onContextUpdated.Raise(false);
  }
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubShare(ClubPlayerClubId(), user->UserId);
  }
}

}  // namespace tresk::clubs

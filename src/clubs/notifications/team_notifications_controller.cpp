/*
 * Tracks who has asked to join the player's club, which of those requests the player has seen, and
 * the answers given to them. The server's list fills a cached context, and a copy on the device
 * lends it the read marks, so additions and removals go through SyncRequests before the new count
 * is raised. Dispatcher events change the cached context between fetches, while a login, a logout
 * or a change of club or role discards it. Club invitations take a separate path and become inbox
 * entries.
 */
#include "clubs/notifications/team_notifications_controller.h"

#include "analytics/analytics_manager.h"
#include "cloud/i_user_manager.h"
#include "clubs/controller/club_events_dispatcher.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/model/club_player.h"
#include "clubs/notifications/inbox_entries.h"
#include "clubs/notifications/team_invitations.h"
#include "clubs/service/clubs_config.h"
#include "clubs/service/clubs_error.h"
#include "clubs/service/clubs_service.h"
#include "clubs/service/team_operations.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/preferences/selectable_prefs.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "support/inbox/notifications_manager.h"
#include "ui/kit/labels.h"

namespace tresk::clubs {
namespace {

// Part of the stored key: changing it would orphan the copies already on devices, and requests the
// player has seen would count as unread again.
constexpr char kKeySuffix[] = "_TeamNotification_JoinRequests";

}  // namespace

std::string TeamJoinRequestCollection::KeyJoinRequests() {
  return data::CurrentUserId() + kKeySuffix;
}

// Blank text, broken JSON or a missing Collection array gives an empty list instead of an error;
// the next SyncRequests then rebuilds the copy from the context.
List<Ref<TeamJoinRequest>> TeamJoinRequestCollection::Load() {
  List<Ref<TeamJoinRequest>> collection;
  const auto text = SelectablePrefs::GetString(KeyJoinRequests());
  if (Trim(text).empty()) return collection;
  const auto json = Json::TryParse(text);
  if (!json || !json->IsObject() || !(*json)["Collection"].IsArray()) return collection;
  for (const auto& entry : (*json)["Collection"].Items()) {
    const auto request = MakeRef<TeamJoinRequest>(entry["UserId"].StringOr(""));
    request->IsRead = entry["IsRead"].BoolOr(false);
    collection.Add(request);
  }
  return collection;
}

// Writes the whole list over the previous one, so a caller must pass each request it wants kept.
// The field names must match those that Load reads.
void TeamJoinRequestCollection::Save(const List<Ref<TeamJoinRequest>>& collection) {
  auto entries = Json::Array();
  for (const auto& request : collection) {
    entries.Add(Json::Object({{"UserId", request->UserId}, {"IsRead", request->IsRead}}));
  }
  SelectablePrefs::SetString(KeyJoinRequests(), Json::Object({{"Collection", entries}}).ToString());
}

List<Ref<TeamJoinRequest>> TeamNotificationsContext::OtherUsersJoinRequest() const {
  const auto me = data::CurrentUserId();
  return AllJoinRequests.Where(
      [&](const Ref<TeamJoinRequest>& request) { return request->UserId != me; });
}

void TeamNotificationsController::Inject(Container& container) {
  UpdatingCachingPanelContextProvider::Inject(container);
  if (const auto users = ServiceLocator::UserManager()) {
    // Unsubscribing first keeps one subscription for each event when Inject runs more than once;
    // otherwise a single login would call the handler twice.
    users->LoginLogout.Unsubscribe(*this);
    users->LoginLogout.Subscribe(this, &TeamNotificationsController::LoginLogout);
  }
  // The requests that the player may see are those of their club and their grade.
  auto& clubs = Shared<ClubsController>();
  for (auto* event : {&clubs.OnClubJoined, &clubs.OnClubLeft, &clubs.OnClubRoleChanged}) {
    event->Unsubscribe(*this);
    event->Subscribe(this, [this](const ClubNotificationMessage&) { InvalidateCachedContext(); });
  }
  clubs.OnClubCreated.Unsubscribe(*this);
  clubs.OnClubCreated.Subscribe(this, [this] { InvalidateCachedContext(); });
}

void TeamNotificationsController::LoginLogout() { InvalidateCachedContext(); }

void TeamNotificationsController::Listen(ClubEventsDispatcher& dispatcher) {
  dispatcher.onTeamJoinRequest.Subscribe(this,
                                         &TeamNotificationsController::TeamJoinRequestHandler);
  dispatcher.OnTeamJoined.Subscribe(this, &TeamNotificationsController::OtherJoinTeamHandler);
  dispatcher.OnClubAccepted.Subscribe(this, &TeamNotificationsController::JoinAcceptedHandler);
}

Promise<Ref<TeamNotificationsContext>> TeamNotificationsController::DoGetContext(
    Ref<navigation::NoArgs>) {
  const auto clubId = ClubPlayerClubId();
  try {
    // Without a club there is nothing to ask the server, but the empty list still goes through
    // SyncRequests, which then empties the device copy too.
    const auto requests =
        clubId.empty() ? List<ClubJoinRequestData>() : co_await GetTeamPendingRequest(clubId);
    auto context = MakeRef<TeamNotificationsContext>();
    context->RequestAccepted = requestAccepted_;
    for (const auto& request : requests) {
      context->AllJoinRequests.Add(MakeRef<TeamJoinRequest>(request.userId));
    }
    SyncRequests(*context);
    co_return context;
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
    throw;
  }
}

// Brings the device copy and the context in line. Say the context lists u1, u2 and the player, and
// the device holds u1 and u3, both read: u2 is added unread, u3 is dropped, the context ends with
// u1 read and u2 unread, and u1 and u2 are saved.
void TeamNotificationsController::SyncRequests(TeamNotificationsContext& context) {
  const auto server = context.OtherUsersJoinRequest();
  auto local = TeamJoinRequestCollection::Load();
  for (const auto& request : server) {
    if (!local.Any([&](const auto& kept) { return kept->UserId == request->UserId; })) {
      local.Add(request);
    }
  }
  local.RemoveAll([&](const Ref<TeamJoinRequest>& kept) {
    return !server.Any([&](const auto& request) { return request->UserId == kept->UserId; });
  });
  // Puts the device's objects into the context, so that it takes over their IsRead. The player's
  // own request is never in the device copy and stays as it is.
  context.AllJoinRequests =
      context.AllJoinRequests.Select([&](const Ref<TeamJoinRequest>& request) {
        const auto kept = local.FirstOrDefault(
            [&](const Ref<TeamJoinRequest>& entry) { return entry->UserId == request->UserId; });
        return kept ? kept : request;
      });
  TeamJoinRequestCollection::Save(local);
}

// A repeated event for the same user changes nothing and raises nothing. Without a cached context
// the request is not kept, since the next fetch asks the server for the list.
void TeamNotificationsController::AddRequest(Ref<TeamJoinRequest> request) {
  if (!CachedContext || !request) return;
  if (CachedContext->AllJoinRequests.Any(
          [&](const auto& held) { return held->UserId == request->UserId; })) {
    return;
  }
  CachedContext->AllJoinRequests.Add(request);
  RequestsUpdate();
}

void TeamNotificationsController::RemoveRequest(const Ref<TeamJoinRequest>& request) {
  if (!CachedContext) return;
  CachedContext->AllJoinRequests.RemoveAll(
      [&](const Ref<TeamJoinRequest>& held) { return held == request; });
  RequestsUpdate();
}

void TeamNotificationsController::RequestsUpdate() {
  if (!CachedContext) return;
  UpdateContext();
  // Must come before the event is raised: the count is taken from the context's read marks, which
  // this step merges in.
  SyncRequests(*CachedContext);
  onNotificationsUpdated.Raise(GetNotificationCount());
}

// The applicant is the sender of this message, while in OtherJoinTeamHandler the player who joined
// is the addressee, hence fromId here and toId there.
void TeamNotificationsController::TeamJoinRequestHandler(const ClubNotificationMessage& message) {
  AddRequest(MakeRef<TeamJoinRequest>(message.fromId()));
}

void TeamNotificationsController::OtherJoinTeamHandler(const ClubNotificationMessage& message) {
  if (!CachedContext) return;
  const auto joined = CachedContext->OtherUsersJoinRequest().FirstOrDefault(
      [&](const Ref<TeamJoinRequest>& request) { return request->UserId == message.toId(); });
  if (joined) RemoveRequest(joined);
}

void TeamNotificationsController::JoinAcceptedHandler(const ClubNotificationMessage& message) {
  // The server tells the player that their own request was accepted: keep it for the popup.
  if (message.toId() != data::CurrentUserId()) return;
  auto answer = MakeRef<TeamNotificationJoinResponsePopupContext>();
  answer->clubId = message.clubId;
  answer->accepted = true;
  // Kept beside the context, which a change of club or grade makes the controller fetch again.
  requestAccepted_ = answer;
  if (CachedContext) CachedContext->RequestAccepted = answer;
}

Promise<> TeamNotificationsController::AcceptRequest(Ref<TeamJoinRequest> request) {
  if (!CachedContext || !CachedContext->AllJoinRequests.Contains(request)) co_return;
  co_await Answer(request, true);
}

Promise<> TeamNotificationsController::RejectRequest(Ref<TeamJoinRequest> request) {
  if (!CachedContext || !request) co_return;
  // Matched by user id and not by object, because a sync can put new objects read from the device
  // into the context while a caller still holds an older one.
  const auto found = CachedContext->AllJoinRequests.FirstOrDefault(
      [&](const Ref<TeamJoinRequest>& held) { return held->UserId == request->UserId; });
  if (!found) co_return;
  co_await Answer(found, false);
}

// Drops the request only when the server took the answer or the request has lost its purpose;
// after a connection failure or another refusal it stays in the list.
Promise<> TeamNotificationsController::Answer(Ref<TeamJoinRequest> request, bool accept) {
  LoadingCover cover;
  const auto clubId = ClubPlayerClubId();
  const auto answered = co_await Settled(ReplyRequestJoinTeam(clubId, request->UserId, accept));
  if (!answered) {
    LogException(answered.Error());
    kit::ShowToast("Generic_ConnectionError");
    co_return;
  }
  const auto& response = answered.Value();
  if (!response.OperationCompleted()) {
    // The refusal keeps the request, unless the server says it is gone.
    const auto row = response.Error();
    const std::string id = row ? row->id : "";
    // The applicant already has a club, so the request is over either way: accepting has failed,
    // while refusing has reached its aim and shows the success text.
    if (id == "ALREADY_HAVE_CLUB") {
      kit::ShowToast(accept ? "Teams_AcceptAlreadyInTeam" : "Teams_RejectSuccess");
      RemoveRequest(request);
    } else if (id == "JOIN_REQUEST_NOT_FOUND") {
      RemoveRequest(request);
    } else {
      kit::ShowToast(id == "MAX_MEMBERS" ? "Teams_MaxMembers" : "Teams_CannotJoin");
    }
    co_return;
  }
  kit::ShowToast(accept ? "Teams_AcceptSuccess" : "Teams_RejectSuccess");
  if (const auto analytics = ServiceLocator::Analytics()) {
    if (accept) {
      analytics->SendEvent_ClubAcceptrequest(clubId, request->UserId);
    } else {
      analytics->SendEvent_ClubDeclinerequest(clubId, request->UserId);
    }
  }
  RemoveRequest(request);
}

// The filtered list shares its objects with the context, so marking them here also changes what
// UnreadUsersJoinRequest counts. If all were read already, nothing is saved or raised.
void TeamNotificationsController::ReadAllRequests() {
  if (!CachedContext) return;
  const auto others = CachedContext->OtherUsersJoinRequest();
  bool changed = false;
  for (const auto& request : others) {
    if (request->IsRead) continue;
    request->IsRead = true;
    changed = true;
  }
  if (!changed) return;
  TeamJoinRequestCollection::Save(others);
  onNotificationsUpdated.Raise(GetNotificationCount());
}

int TeamNotificationsController::UnreadUsersJoinRequest() const {
  if (!CachedContext) return 0;
  return CachedContext->OtherUsersJoinRequest()
      .Where([](const Ref<TeamJoinRequest>& request) { return !request->IsRead; })
      .Count();
}

Promise<bool> TeamNotificationsController::HasUnreadUsersJoinRequest() {
  // UnreadUsersJoinRequest answers 0 without a cached context, so the load has to finish first.
  co_await GetContext();
  co_return UnreadUsersJoinRequest() > 0;
}

// The remote configuration decides if at least one of its roles holds the joinRequest permission:
// the name of the player's grade must then equal one of those role ids. Without such a role, each
// grade but None, Member and Affiliate qualifies. With no current user the grade is None.
bool TeamNotificationsController::CanSeeNotification() const {
  const auto me = data::CurrentUser();
  const auto grade = me ? me->Team().Grade() : data::TeamGrade::None;
  const auto config = data::RemoteConfig()->SyncClubsConfig();
  List<std::string> answering;
  if (config) {
    for (const auto& role : config->Roles()) {
      if (role.permissions.Any(
              [](const RolePermission& held) { return held.type == "joinRequest"; }))
        answering.Add(role.id);
    }
  }
  if (!answering.IsEmpty()) return answering.Contains(EnumName(grade));
  return grade != data::TeamGrade::None && grade != data::TeamGrade::Member &&
         grade != data::TeamGrade::Affiliate;
}

// Has to answer at once, so without a cached context it starts the load and returns 0, and
// CountWhenLoaded raises the real number later. With one, 3 unread requests give 3 to a grade that
// may see them and 0 to another.
int TeamNotificationsController::GetNotificationCount() {
  if (CachedContext) return CanSeeNotification() ? UnreadUsersJoinRequest() : 0;
  CountWhenLoaded().Forget();
  return 0;
}

Promise<> TeamNotificationsController::CountWhenLoaded() {
  const auto loaded = co_await Settled(GetContext());
  if (!loaded) co_return;
  // The caller was already given 0, so only a positive count needs raising; a failed load leaves
  // that 0 standing.
  if (CanSeeNotification() && UnreadUsersJoinRequest() > 0) {
    onNotificationsUpdated.Raise(UnreadUsersJoinRequest());
  }
}

Ref<TeamNotificationJoinResponsePopupContext> TeamNotificationsController::GetJoinRequestResponse()
    const {
  const auto me = data::CurrentUser();
  if (!me || !me->HasTeam()) return nullptr;
  return requestAccepted_;
}

void TeamNotificationsController::ShowRequestAccepted() {
  // Emptied before the popup opens, so GetJoinRequestResponse returns null from here on; the popup
  // gets the answer as its argument.
  const auto answer = std::exchange(requestAccepted_, nullptr);
  // Shown once.
  if (CachedContext) CachedContext->RequestAccepted = nullptr;
  ServiceLocator::Navigator()->Open("TeamNotificationJoinResponse_Popup", answer).Forget();
}

// The club invitations of the inbox.

Promise<List<Ref<support::INotification>>> TeamNotificationsController::LoadNotifications(
    List<net::ApiNotification>) {
  const auto shares =
      co_await Services::Get<IKorvexClubs>()->GetSharesReceived(data::CurrentUserId());
  List<Promise<Ref<support::INotification>>> loads;
  for (const auto& share : shares) loads.Add(Invitation(share));
  co_return co_await Promise<Ref<support::INotification>>::All(loads);
}

// The share is taken by value because the coroutine still needs it after the profile has loaded,
// when the caller's loop variable may be gone.
Promise<Ref<support::INotification>> TeamNotificationsController::Invitation(ClubShareInfo share) {
  const auto sender = co_await ServiceLocator::UserManager()->LoadUserProfile(share.senderId);
  co_return ConvertToNotification(sender, share);
}

Ref<support::INotification> TeamNotificationsController::ConvertToNotification(
    Ref<data::TreskUser> sender, const ClubShareInfo& share) {
  auto notification = MakeRef<TeamInviteNotification>();
  notification->id = share.senderId + "_" + share.startDate;
  auto invite = MakeRef<ClubMessage>();
  invite->sender = sender;
  invite->transferId = notification->id;
  invite->when = share.startDate;
  // The invitation leads to the club it was sent from, whatever club the sender is in now.
  invite->clubId = share.clubId;
  invite->clubName = share.clubName;
  invite->clubLogo = share.GetClubLogo<data::EmblemData>();
  invite->clubDivision = Format("division{0}", share.clubLevel);
  // The profile describes the sender's present club, so its scudetti count only if that is still
  // the inviting club; a missing sender or one who has moved gives 0.
  invite->clubScudetti = sender && sender->Team().id == share.clubId ? sender->Team().scudetti : 0;
  notification->Invite = invite;
  return notification;
}

Promise<Ref<support::INotification>> TeamNotificationsController::ElaborateNewNotification(
    net::ApiNotification) {
  co_return nullptr;
}

Promise<bool> TeamNotificationsController::ReadNotification(
    Ref<support::INotification> notification) {
  return ReadInboxEntry(notification->Id(), DeviceReminder::Removed);
}

Promise<bool> TeamNotificationsController::DeleteNotification(
    Ref<support::INotification> notification) {
  return DeleteInboxEntry(notification->Id(), DeviceReminder::Kept);
}

}  // namespace tresk::clubs

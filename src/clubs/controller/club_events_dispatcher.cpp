/*
 * Takes in twelve events of the club service, updates data::CurrentUser()->myTeam from those that
 * affect it, then raises its own events for the other controllers. Awake wires the listeners,
 * OnEnable waits for the open-app and login signals, and these call Register and Unregister, with
 * registered_ guarding against a double subscription. Handlers that touch the membership do so
 * before they raise, so a subscriber that reads myTeam finds the new state. Club values that
 * arrive with the player's userdata take a separate path through FollowPushedClub and raise
 * nothing here.
 */
#include "clubs/controller/club_events_dispatcher.h"

#include "app/app_initializer.h"
#include "cloud/i_user_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_data.h"
#include "clubs/notifications/team_invitations.h"
#include "clubs/notifications/team_notifications_controller.h"
#include "clubs/screens/team_info_panel.h"
#include "clubs/service/clubs_config.h"
#include "clubs/service/clubs_service.h"
#include "clubs/service/team_operations.h"
#include "data/config/tresk_config.h"
#include "data/services/userdata.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"

namespace tresk::clubs {
namespace {}  // namespace

// The shared controllers subscribe themselves through Listen, so what they react to is decided in
// their own code; the lambdas here only cover the invitations and the request panel.
void ClubEventsDispatcher::Awake() {
  Shared<ClubsController>().Listen(*this);
  Shared<TeamNotificationsController>().Listen(*this);
  OnTeamJoined.Subscribe(this, [](const ClubNotificationMessage& message) {
    if (message.toId() == (data::CurrentUser() ? data::CurrentUser()->UserId : ""))
      Shared<TeamInviteController>().OnClubJoined();
  });
  // A request answered, or a club joined, changes what the player's request shows.
  for (auto* event : {&OnClubAccepted, &OnTeamJoined}) {
    event->Subscribe(this, [](const ClubNotificationMessage& message) {
      Shared<TeamInfoContextProvider>().RefreshContext(message);
    });
  }
  OnTeamLeaved.Subscribe(this, [](const ClubNotificationMessage& message) {
    if (message.toId() == (data::CurrentUser() ? data::CurrentUser()->UserId : ""))
      Shared<TeamInviteController>().OnClubLeft();
  });
}

void ClubEventsDispatcher::OnEnable() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Subscribe(this, &ClubEventsDispatcher::Register);
  }
  if (const auto users = ServiceLocator::UserManager()) {
    users->LoginLogout.Subscribe(this, &ClubEventsDispatcher::Unregister);
  }
}

void ClubEventsDispatcher::OnDisable() {
  if (const auto initializer = ServiceLocator::AppInitializer()) {
    initializer->OpenAppDone.Unsubscribe(*this);
  }
  if (const auto users = ServiceLocator::UserManager()) users->LoginLogout.Unsubscribe(*this);
}

void ClubEventsDispatcher::Register() {
  // Stands ahead of the guard on purpose: each finished open-app loads the club again, while the
  // subscriptions below are made once until Unregister clears the flag.
  LoadOwnClub().Forget();
  if (registered_) return;
  registered_ = true;
  const auto clubs = Services::Get<IKorvexClubs>();
  // Makes a handler that passes a message on without touching the membership. The event is
  // captured by reference, so it must be a member of this object and not a local.
  const auto forward = [this](MotraEventClubNotificationMessage& event) {
    return [this, &event](const ClubNotificationMessage& message) { Raise(event, message); };
  };
  clubs->OnClubChangeRole.Subscribe(this, &ClubEventsDispatcher::RoleChanged);
  clubs->OnClubChangeOwner.Subscribe(this, &ClubEventsDispatcher::OwnerChanged);
  clubs->OnClubDemote.Subscribe(this, forward(OnDemote));
  clubs->OnClubPromote.Subscribe(this, forward(OnPromote));
  clubs->OnClubBan.Subscribe(this, &ClubEventsDispatcher::KickedOrBanned);
  clubs->OnClubKick.Subscribe(this, &ClubEventsDispatcher::KickedOrBanned);
  clubs->OnClubUpdateData.Subscribe(this, forward(OnTeamUpdated));
  clubs->OnClubJoinRequest.Subscribe(this, forward(onTeamJoinRequest));
  clubs->OnClubAccepted.Subscribe(this, forward(OnClubAccepted));
  clubs->OnClubUnban.Subscribe(this, forward(OnUnban));
  clubs->OnClubJoin.Subscribe(this, &ClubEventsDispatcher::Joined);
  clubs->OnClubLeave.Subscribe(this, &ClubEventsDispatcher::Left);
  if (const auto userdata = Services::GetIfRegistered<data::IKorvexUserdata>()) {
    userdata->UserdataUpdated.Subscribe(this, &ClubEventsDispatcher::FollowPushedClub);
  }
}

// Each value is applied on its own: a level or scudetti that is absent or not a number leaves the
// old one in place. A level of 3 becomes the division "division3".
void ClubEventsDispatcher::FollowPushedClub() {
  const auto me = data::CurrentUser();
  const auto userdata = Services::GetIfRegistered<data::IKorvexUserdata>();
  if (!me || !userdata || !me->myTeam.Valid()) return;
  // The pushed values and myTeam may name different clubs around a join or a leave; without this
  // test one club's division would land on another.
  if (userdata->GetDataValue("club.id") != me->myTeam.id) return;
  if (const auto level = TryParseInt(userdata->GetDataValue("club.level"))) {
    me->myTeam.division = Format("division{0}", *level);
  }
  if (const auto scudetti = TryParseInt(userdata->GetDataValue("club.scudetti"))) {
    me->myTeam.scudetti = *scudetti;
  }
  if (const auto* vanity = userdata->Values().Find("club.championshipVanityExpiration")) {
    me->myTeam.championshipVanityExpiration = *vanity;
  }
}

Promise<> ClubEventsDispatcher::LoadOwnClub() {
  // The player's club, and grade in it, once the clubs configuration is there.
  co_await data::RemoteConfig()->ClubsConfig();
  // The user is read after the wait, not before it, because the sign-in may have changed while the
  // configuration was loading.
  const auto me = data::CurrentUser();
  if (me && me->myTeam.Valid()) co_await GetTeamInfo(me->myTeam.id, true, true);
}

void ClubEventsDispatcher::Unregister() {
  if (!registered_) return;
  registered_ = false;
  const auto clubs = Services::Get<IKorvexClubs>();
  // Must list the same events as Register. One left out would keep its handler and, after the next
  // Register, get a second one.
  for (auto* event : {&clubs->OnClubChangeRole, &clubs->OnClubChangeOwner, &clubs->OnClubDemote,
                      &clubs->OnClubPromote, &clubs->OnClubBan, &clubs->OnClubKick,
                      &clubs->OnClubUpdateData, &clubs->OnClubJoinRequest, &clubs->OnClubAccepted,
                      &clubs->OnClubUnban, &clubs->OnClubJoin, &clubs->OnClubLeave}) {
    event->Unsubscribe(*this);
  }
  if (const auto userdata = Services::GetIfRegistered<data::IKorvexUserdata>()) {
    userdata->UserdataUpdated.Unsubscribe(*this);
  }
}

void ClubEventsDispatcher::Raise(MotraEventClubNotificationMessage& event,
                                 const ClubNotificationMessage& message) {
  event.Raise(message);
}

// The membership is rebuilt whole from the club's record and not patched, so the club's summary
// and the player's place in it come from the same message.
void ClubEventsDispatcher::ReplaceMembership(const ClubNotificationMessage& message, bool joining) {
  const auto me = data::CurrentUser();
  const auto club = message.ClubData();
  // Without the club's record the message cannot tell the membership: keep it. Nor can another
  // club's (one left a moment ago, whose messages still come): only the player's own club, or
  // the one the player joins, is the player's.
  if (!me || !club) return;
  // With the player in club A, a message about club B stops here unless `joining` is set; with it,
  // B replaces A.
  if (club->id != me->myTeam.id && !joining) return;
  data::TeamUserData membership;
  membership.Init(SummaryOf(*club), me->UserId);
  me->myTeam = membership;
}

void ClubEventsDispatcher::RoleChanged(const ClubNotificationMessage& message) {
  const auto me = data::CurrentUser();
  // The grade is set from the message first, so it changes even when the message has no club
  // record and ReplaceMembership returns early.
  if (me && message.toId() == me->UserId) me->myTeam.UpdateGrade(message.to.role);
  ReplaceMembership(message);
  onTeamRoleChange.Raise(message);
}

// A change of owner moves two grades: the player may be the one who hands over, whose new role is
// in `from`, or the one who receives, whose role is in `to`.
void ClubEventsDispatcher::OwnerChanged(const ClubNotificationMessage& message) {
  const auto me = data::CurrentUser();
  if (me && message.fromId() == me->UserId) {
    me->myTeam.UpdateGrade(message.from.role);
  } else if (me && message.toId() == me->UserId) {
    me->myTeam.UpdateGrade(message.to.role);
  }
  ReplaceMembership(message);
  onTeamRoleChange.Raise(message);
}

bool ClubEventsDispatcher::RemoveIfMine(const ClubNotificationMessage& message) {
  const auto me = data::CurrentUser();
  if (me && message.toId() == me->UserId) {
    me->myTeam = {};
    return true;
  }
  // Somebody else went: the player stays, but the club's summary is taken again from the message.
  ReplaceMembership(message);
  return false;
}

void ClubEventsDispatcher::KickedOrBanned(const ClubNotificationMessage& message) {
  RemoveIfMine(message);
  onTeamKickBan.Raise(message);
}

void ClubEventsDispatcher::Left(const ClubNotificationMessage& message) {
  RemoveIfMine(message);
  OnTeamLeaved.Raise(message);
}

void ClubEventsDispatcher::Joined(const ClubNotificationMessage& message) {
  const auto me = data::CurrentUser();
  // At this point myTeam does not yet name the new club, so the player's own join has to pass
  // `joining` or the message would be taken for another club's. A mate's join passes false and
  // only renews the present club.
  ReplaceMembership(message, me && message.toId() == me->UserId);
  OnTeamJoined.Raise(message);
}

}  // namespace tresk::clubs

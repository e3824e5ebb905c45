#pragma once

#include "clubs/service/club_records.h"
#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/scene/component.h"

namespace tresk::clubs {

using MotraEventClubNotificationMessage = Event<const ClubNotificationMessage&>;

/// Keeps the player's own membership in step with the server's club notifications, from the end
/// of each open-app to the next sign-in or sign-out, and raises each one again for the screens.
/// A message that carries no club, or another club's, leaves the membership as it was.
class ClubEventsDispatcher : public Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  MotraEventClubNotificationMessage onTeamRoleChange;
  MotraEventClubNotificationMessage onTeamKickBan;
  MotraEventClubNotificationMessage onTeamJoinRequest;
  MotraEventClubNotificationMessage OnTeamUpdated;
  MotraEventClubNotificationMessage OnTeamJoined;
  MotraEventClubNotificationMessage OnTeamLeaved;
  MotraEventClubNotificationMessage OnDemote;
  MotraEventClubNotificationMessage OnPromote;
  MotraEventClubNotificationMessage OnClubAccepted;
  MotraEventClubNotificationMessage OnUnban;

 private:
  void Register();
  Promise<> LoadOwnClub();
  void Unregister();
  /// Rebuilds the player's membership from a message of the player's own club, or of the club
  /// that the player is `joining`; another club's message changes nothing.
  void ReplaceMembership(const ClubNotificationMessage& message, bool joining = false);
  /// The club's division, scudetti and medal change on the server without a club notification
  /// (a round's end, the developer's move): the player's own data pushes them.
  void FollowPushedClub();
  void RoleChanged(const ClubNotificationMessage& message);
  void OwnerChanged(const ClubNotificationMessage& message);
  void KickedOrBanned(const ClubNotificationMessage& message);
  void Left(const ClubNotificationMessage& message);
  void Joined(const ClubNotificationMessage& message);
  /// Whether the player left the club, by the message.
  bool RemoveIfMine(const ClubNotificationMessage& message);
  void Raise(MotraEventClubNotificationMessage& event, const ClubNotificationMessage& message);

  bool registered_ = false;
};

}  // namespace tresk::clubs

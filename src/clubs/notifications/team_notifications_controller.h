#pragma once

#include <string>

#include "clubs/service/club_records.h"
#include "navigation/contexts/updating_context_provider.h"
#include "support/badges/notification_source.h"
#include "support/inbox/notification_handler.h"

namespace tresk::data {
class TreskUser;
}

namespace tresk::clubs {

class ClubEventsDispatcher;

/// One pending request to join the player's club, and whether the player has seen it.
struct TeamJoinRequest : RefCounted {
  explicit TeamJoinRequest(std::string userId) : UserId(std::move(userId)) {}

  std::string UserId;
  bool IsRead = false;
};

/// The device's copy of the requests, kept under the signed-in player's own key.
struct TeamJoinRequestCollection {
  /// Formed at each use, so that another account on the device keeps its own.
  static std::string KeyJoinRequests();
  static List<Ref<TeamJoinRequest>> Load();
  static void Save(const List<Ref<TeamJoinRequest>>& collection);
};

/// The answer to the player's own request to join a club.
struct TeamNotificationJoinResponsePopupContext : RefCounted, navigation::IPanelContext {
  std::string clubId;
  bool accepted = false;
};

struct TeamNotificationsContext : RefCounted, navigation::IPanelContext {
  /// Without the player's own, which is never counted or listed.
  List<Ref<TeamJoinRequest>> OtherUsersJoinRequest() const;

  Ref<TeamNotificationJoinResponsePopupContext> RequestAccepted;
  List<Ref<TeamJoinRequest>> AllJoinRequests;
};

/// The requests to join the player's club, for those whose grade may answer them, with the count
/// of those not yet seen; and the club invitations the player received, as entries of the inbox.
class TeamNotificationsController final
    : public navigation::UpdatingCachingPanelContextProvider<TeamNotificationsContext,
                                                             navigation::NoArgs>,
      public support::INotificationSource,
      public support::INotificationHandler<> {
 public:
  void Inject(Container& container) override;

  navigation::MotraEventInt& OnNotificationUpdated() override { return onNotificationsUpdated; }
  int GetNotificationCount() override;

  void AddRequest(Ref<TeamJoinRequest> request);
  void RemoveRequest(const Ref<TeamJoinRequest>& request);
  void TeamJoinRequestHandler(const ClubNotificationMessage& message);
  void OtherJoinTeamHandler(const ClubNotificationMessage& message);
  /// Keeps the answer to the player's own request, for its popup.
  void JoinAcceptedHandler(const ClubNotificationMessage& message);
  Promise<> AcceptRequest(Ref<TeamJoinRequest> request);
  Promise<> RejectRequest(Ref<TeamJoinRequest> request);
  void ReadAllRequests();
  int UnreadUsersJoinRequest() const;
  Promise<bool> HasUnreadUsersJoinRequest();
  bool CanSeeNotification() const;
  Ref<TeamNotificationJoinResponsePopupContext> GetJoinRequestResponse() const;
  void ShowRequestAccepted();
  /// Hears the dispatcher's requests, joins and acceptances.
  void Listen(ClubEventsDispatcher& dispatcher);

  Promise<List<Ref<support::INotification>>> LoadNotifications(
      List<net::ApiNotification> rawNotification) override;
  Promise<Ref<support::INotification>> ElaborateNewNotification(
      net::ApiNotification newNotification) override;
  Promise<bool> ReadNotification(Ref<support::INotification> notification) override;
  Promise<bool> DeleteNotification(Ref<support::INotification> notification) override;
  static Ref<support::INotification> ConvertToNotification(Ref<data::TreskUser> sender,
                                                           const ClubShareInfo& share);

  navigation::MotraEventInt onNotificationsUpdated;

 protected:
  std::string FeatureName() const override { return "teamNotifications"; }
  Promise<Ref<TeamNotificationsContext>> DoGetContext(Ref<navigation::NoArgs> args) override;

 private:
  Ref<TeamNotificationJoinResponsePopupContext> requestAccepted_;
  void LoginLogout();
  void SyncRequests(TeamNotificationsContext& context);
  void RequestsUpdate();
  Promise<> Answer(Ref<TeamJoinRequest> request, bool accept);
  Promise<> CountWhenLoaded();
  Promise<Ref<support::INotification>> Invitation(ClubShareInfo share);
};

}  // namespace tresk::clubs

#pragma once

#include <string>

#include "clubs/notifications/team_notifications_controller.h"
#include "navigation/fillers/base_filler.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Text;
}
namespace tresk::data {
class TreskUser;
}
// The requests to join the player's club, for the grades that may answer them.
namespace tresk::clubs {

/// One request: the player who asks, whether it is new, and the buttons to answer it.
class TeamNotificationJoinRequest : public Component {
 public:
  void Fill(Ref<TeamJoinRequest> joinRequest, int index);
  void Clear();
  void OnClick_AcceptJoinTeamRequest();
  void OnClick_RejectJoinTeamRequest();
  void OnClick_ShowUserProfile();

  Handle<ui::UserInfoPanel> userInfo;
  Node background;
  Handle<Text> userName;
  Node flagNew;

 private:
  Promise<> Load(Ref<TeamJoinRequest> joinRequest);
  Promise<> ShowProfile();

  Ref<TeamJoinRequest> request_;
  Ref<data::TreskUser> user_;
};

/// The rows of the requests. Once a row has been shown, closing the list marks every request
/// seen.
class TeamNotificationsScroller : public Component {
 public:
  /// A list filled while it was hidden draws once it shows.
  void OnEnable() override { Reload(); }
  void OnDisable() override;
  void Fill(List<Ref<TeamJoinRequest>> requests);
  int GetNumberOfCells() const { return requests_.Count(); }

  Node scrollerElement;
  float elementHeight = 112;

 private:
  void Reload();

  List<Ref<TeamJoinRequest>> requests_;
  List<Ref<TeamJoinRequest>> built_;
};

/// Shows the list of the requests of others, or that there are none.
class TeamNotificationsFiller : public navigation::BaseFiller<TeamNotificationsContext> {
 public:
  Node noNotifications;
  Node notifications;
  Handle<TeamNotificationsScroller> notificationsScroller;

 protected:
  void CustomFill() override;
};

}  // namespace tresk::clubs

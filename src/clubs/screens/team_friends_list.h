#pragma once

#include <string>

#include "clubs/model/team_data.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/base/ordered_set.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Text;
}

namespace tresk::cloud {
class OnlineStatusController;
}

namespace tresk::social {
class FriendListController;
}  // namespace tresk::social

namespace tresk::clubs {

class EmblemFiller;
class TeamInviteController;
struct TeamInviteContext;

/// One friend in the club's invitation list, with what can be done: invite, or why not.
class TeamFriendListElement : public Component {
 public:
  void Fill(Ref<data::TreskUser> member, const OrderedSet<std::string>& pending,
            Optional<TeamData> club, bool backgroundEnabled);
  void RefreshCellView();
  /// "Blocked", "Sent", "Member" or "Invite".
  std::string GetState() const;
  void Invite();
  void Clear();

  Handle<ui::UserInfoPanel> userInfo;
  Node alternateBackground;
  Handle<cloud::OnlineStatusController> onlineStatus;
  Handle<EmblemFiller> emblemFiller;
  /// The look of each state, by its name.
  List<std::pair<std::string, Node>> stateHandler;

 private:
  Ref<data::TreskUser> currentUser;
  Optional<TeamData> club;
};

/// The player's friends in the club's invitation popup, each with its state.
class TeamFriendsListScroller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  bool CanLoadMore() const;
  int NumberOfCells() const;
  void Fill(Ref<navigation::IPanelContext> context);
  void DataUpdated(bool reload);

  /// Where the rows go.
  Node list;
  /// The scroll around `list`, which gives its place to `noFriends` while there is nobody to list.
  Node scroll;
  Node noFriends;
  Handle<social::FriendListController> friendListController;
  Event<bool> OnDataUpdated;

 private:
  void Rebuild();

  Ref<TeamInviteContext> context_;
  List<Handle<TeamFriendListElement>> rows_;
  Subscription friendUpdates_;
  Subscription inviteUpdates_;
};

void BuildTeamInviteFriendsPopup(Node popup);

}  // namespace tresk::clubs

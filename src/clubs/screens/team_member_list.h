#pragma once

#include <cstdint>
#include <string>

#include "data/user/team_user_data.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {
class UserInfoPanel;
}
namespace tresk {
class Image;
class Text;
}  // namespace tresk

namespace tresk::cloud {
class OnlineStatusController;
}
namespace tresk::data {
class TreskUser;
}
namespace tresk::navigation {
class BalloonMenuController;
}
namespace tresk::clubs {

class EnabledIfGradeDependentAuthorization;
class MemberSettingsBalloonFiller;
class TeamSettingsEventsButton;
struct TreskLeaderboardEntry;

class TeamMemberListElement;

/// The members of a club in the given order, each with the score of the club's leaderboard.
class TeamMemberListScroller : public Component {
 public:
  struct ClubMemberEntry {
    Ref<data::TreskUser> user;
    int64_t score = 0;
  };

  /// A list filled while it was hidden draws once it shows.
  void OnEnable() override { Reload(); }
  void Fill(const List<Ref<data::TreskUser>>& members,
            const List<TreskLeaderboardEntry>& leaderboard);
  void Clear();
  /// Each member takes the status of the same user in `updatedMembers`, or none.
  void UpdateOnlineStatus(const List<Ref<data::TreskUser>>& updatedMembers);
  void SettingsButtonClicked(const std::string& userId, Node buttonPosition);
  const List<ClubMemberEntry>& Members() const { return members; }

  Node list;
  float elementHeight = 115;
  /// The balloon of a member's actions, if the list has one.
  Handle<navigation::BalloonMenuController> settingsMenuController;
  Handle<MemberSettingsBalloonFiller> memberSettingsBalloonFiller;
  Event<const std::string&> onSettingsButtonClicked;

 private:
  void Reload();

  List<ClubMemberEntry> members;
  List<Handle<TeamMemberListElement>> rows_;
};

/// One member of a club: the badge, the online light and the grade, and for a manager of the
/// member the button of the member's actions.
class TeamMemberListElement : public Component {
 public:
  void Fill(const TeamMemberListScroller::ClubMemberEntry& member, bool backgroundEnabled);
  void OnSettingsButtonClick();
  void Clear();
  void RefreshCellView();
  const Ref<data::TreskUser>& CurrentUser() const { return currentUser; }

  Handle<ui::UserInfoPanel> userInfo;
  Handle<Image> background;
  Handle<cloud::OnlineStatusController> onlineStatus;
  Node menuArea;
  Node menuButton;
  Handle<Image> gradeIconNew;
  Handle<Text> gradeText;
  Event<const std::string&> onSettingsButtonClicked;

 private:
  Ref<data::TreskUser> currentUser;
};

/// Shows the actions that the player's grade allows on a member of the given grade.
class MemberSettingsBalloonFiller : public Component {
 public:
  void Fill(data::TeamGrade otherGrade);

  List<Handle<EnabledIfGradeDependentAuthorization>> enabledIfGradeDependentAuthorizations;
};

/// The club's own menu: its entries show by the player's grade.
class TeamBalloonMenuFiller : public Component {
 public:
  void FillAndOpen();

  List<Handle<EnabledIfGradeDependentAuthorization>> authorizations;
  Handle<TeamSettingsEventsButton> settingsButton;
  Handle<navigation::BalloonMenuController> balloonController;
};

struct ClubBalloonParts {
  Handle<navigation::BalloonMenuController> controller;
  /// The column of the balloon's entries.
  Node entries;
};
/// A paper balloon with a pointer over `parent`, closed, that stays inside `viewport`; a tap
/// beside it closes it.
ClubBalloonParts BuildClubBalloon(Node parent, Node viewport, std::string name);

/// The row of one member, for `TeamMemberListScroller`.
Handle<TeamMemberListElement> BuildTeamMemberRow(Node list, const data::TreskUser& member,
                                                 float height);

}  // namespace tresk::clubs

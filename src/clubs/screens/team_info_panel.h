#pragma once

#include <string>

#include "navigation/fillers/modal_popup.h"

#include "clubs/model/team_data.h"
#include "clubs/model/war_history.h"
#include "data/user/team_user_data.h"
#include "navigation/contexts/caching_context_provider.h"
#include "navigation/contexts/context_provider.h"
#include "navigation/contexts/panel_context.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Slider;
class Text;
class Toggle;
}  // namespace tresk

namespace tresk::data {
class TreskUser;
}

namespace tresk::clubs {

class ClubContext;
class ClubsController;
struct ClubNotificationMessage;
class EmblemFiller;
class TeamDataFiller;
class TeamInfoFiller;
class TeamMemberListScroller;
enum class GradeDependentAuthorization;

/// The members, highest grade first; those of one grade keep their order.
List<Ref<data::TreskUser>> SortedByGrade(const List<Ref<data::TreskUser>>& members);

/// One club as its info panel shows it.
struct TeamInfoContext : RefCounted, navigation::IPanelContext {
  TeamInfoContext(clubs::TeamData team, data::TeamGrade grade, bool pending)
      : TeamData(std::move(team)), PlayerGradeInTeam(grade), HasPendingRequest(pending) {}
  /// The club and grade, with the war records and the pending flag of `base`.
  TeamInfoContext(clubs::TeamData team, data::TeamGrade grade, const TeamInfoContext& base)
      : TeamData(std::move(team)),
        PlayerGradeInTeam(grade),
        HasPendingRequest(base.HasPendingRequest),
        TeamWarStatsHistory(base.TeamWarStatsHistory),
        MedievalWarStatsHistory(base.MedievalWarStatsHistory) {}

  clubs::TeamData TeamData;
  data::TeamGrade PlayerGradeInTeam = data::TeamGrade::None;
  bool HasPendingRequest = false;
  clubs::TeamWarStatsHistory TeamWarStatsHistory;
  clubs::MedievalWarStatsHistory MedievalWarStatsHistory;
};

/// A club's war records and whether the player asked to join it, kept for each club id. The club
/// record itself is the clubs controller's.
class TeamInfoContextProvider final
    : public navigation::ArgsAwareCachingPanelContextProvider<
          TeamInfoContext, navigation::StringPanelContextProviderArgs>,
      public navigation::IContextUpdateSource {
 public:
  void Inject(Container& container) override;
  navigation::MotraEventPanelContext& OnContextUpdated() override { return onContextUpdated; }

  /// Fetches the player's own club's entry again.
  void RefreshContext();
  /// Fetches the club's entry again, and announces it.
  void RefreshContext(const std::string& clubId);
  void RefreshContext(const ClubNotificationMessage& message);

  navigation::MotraEventPanelContext onContextUpdated;

 protected:
  Promise<Ref<TeamInfoContext>> DoGetContext(
      Ref<navigation::StringPanelContextProviderArgs> args) override;

 private:
  void OnLoginLogout();

  /// The ids that may have an entry, for the sign-in and sign-out.
  List<std::string> cachedIds_;
};

/// The club named by the text argument, or the player's own, with whether the player asked to
/// join it.
class TeamInfoAggregateContextProvider : public navigation::AbstractPanelContextProvider {
 public:
  void Inject(Container& container) override;
  navigation::ContextPromise GetContext(Ref<navigation::IPanelContextProviderArgs> args) override;

  Handle<TeamInfoContextProvider> infoController;
  Handle<ClubsController> clubsController;
};

/// The confirmation of a request to join a private club.
struct TeamSendJoinRequestPopupContext : RefCounted, navigation::IPanelContext {
  std::string teamName;
  Handle<TeamInfoFiller> filler;
};

class TeamInfoFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void OnContextUpdated(Ref<navigation::IPanelContext> context);
  void OpenMembersPopup();
  void JoinRequest();
  void JoinTeam();
  /// The join once the player confirmed the request, from its popup.
  void SendJoin();
  void Edit();
  void Leave();
  void OpenTeamWarHistory();
  void OpenMedievalWarHistory();
  static bool ValidateUserMinLeagueRank(int leagueRank);

  /// One war's summary: the share of wars won, the wins and the best score.
  struct WarSummary {
    Handle<Text> winPercentage;
    Handle<Slider> winSlider;
    Handle<Text> totalWins;
    Handle<Text> bestScore;
    Node detailsButton;
  };
  WarSummary medievalWar;
  WarSummary teamWar;

  Handle<TeamDataFiller> teamDataFiller;
  Node joinButton;
  Node joinRequestButton;
  Node joinRequestInfo;
  Node minLeagueHint;
  Node ownButtons;
  Node editButton;
  Handle<Text> privacyLabel;
  Handle<Text> minLeagueLabel;
  Handle<TeamMemberListScroller> membersScroll;

 private:
  void Draw();
  void OnClubLeft(const ClubNotificationMessage& message);
  Promise<> FollowMembers(Ref<TeamInfoContext> info);
  bool CanJoin();
  Promise<> Join();

  Ref<TeamInfoContext> context_;
  bool ongoingJoinOperation = false;
  Subscription updates_;
  Subscription left_;
};

/// The members of a club by grade, with their online lights, and the actions that the player's
/// grade allows on the member whose menu was opened.
class TeamInfoMembersPopupFiller : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void OnStatusPresenceChange(const OrderedMap<std::string, std::string>& statuses);
  void ToggleFilter();
  void UserSettingsClicked(const std::string& userId);

  void SetLeader();
  void KickMember();
  void PromoteToVice();
  void PromoteToAssociate();
  void DemoteToAssociate();
  void PromoteToAffiliate();
  void DemoteToAffiliate();
  void DemoteToMember();

  Handle<TeamMemberListScroller> membersScroll;
  /// Shown to the club's own members.
  Node onlinePlayersFilter;
  Handle<Toggle> onlinePlayersButton;

 private:
  Promise<> Follow(Ref<ClubContext> club);
  void Draw();
  Ref<data::TreskUser> CurrentMember() const;
  void ChangeGrade(GradeDependentAuthorization authorization, data::TeamGrade grade);

  Ref<ClubContext> context_;
  std::string _currentMember;
  bool filterOnline_ = false;
  Subscription updates_;
};

/// Whether the removal of a member bans them too.
/// A club's wars, newest first, each with its clubs' places and scores.
class TeamInfoStatsWarScroller : public Component {
 public:
  void Fill(std::string clubId, List<War> elements);
  void LateUpdate() override;

  Node scroller;
  Node noData;
  /// The medieval war's rows, or the pirate war's.
  bool medieval = false;

 private:
  List<War> history;
  std::string clubId;
  bool dirty = false;
};
using TeamInfoStatsMedievalWarScroller = TeamInfoStatsWarScroller;
using TeamInfoStatsTeamWarScroller = TeamInfoStatsWarScroller;

/// One war: its date, and a slot for each club that fought it.
class TeamInfoStatsWarScrollerElement : public Component {
 public:
  struct TeamElement {
    Handle<EmblemFiller> emblemFiller;
    Node crownFirst;
    Node crownSecond;
    Handle<Text> scoreFirst;
    Handle<Text> scoreOther;
    std::string clubId;
    Handle<Text> clubNameOnBaloon;
    Node myTeamBackground;
    Node container;
  };

  void Fill(const War& element, const std::string& clubId, bool alternate);
  void OpenClub(int index);

  Node background;
  Handle<Text> dateLabel;
  List<TeamElement> teamElements;
  /// A medieval war's row, or a pirate war's.
  bool medieval = false;

 private:
  Task<> OpenIfKnown(std::string clubId);

  std::string currentTeamId;
};
using TeamInfoStatsMedievalWarScrollerElement = TeamInfoStatsWarScrollerElement;
using TeamInfoStatsTeamWarScrollerElement = TeamInfoStatsWarScrollerElement;

/// The clubs of one war in their row's order. A pirate war of two clubs puts the first that the
/// server lists first when it is the player's own club, and else the second; any other war goes by
/// score, highest first, clubs of equal score in the server's order.
List<WarTeam> WarRowTeams(const War& war, bool medieval, const std::string& ownClubId);
/// The name under a club in a pirate war's row: upper case, or "-" for a club of no name.
std::string TeamWarClubName(const std::string& name);

/// The popup of one war's history for the club of the info screen.
class TeamInfoStatsWarPopupFiller : public Component {
 public:
  void Fill(Ref<navigation::IPanelContext> context);

  /// The pirate war's, or the medieval war's.
  bool medieval = false;
  Handle<TeamInfoStatsWarScroller> scroller;
  TeamInfoFiller::WarSummary summary;

 private:
  Ref<TeamInfoContext> context_;
};
using TeamInfoStatsMedievalWarPopupFiller = TeamInfoStatsWarPopupFiller;
using TeamInfoStatsTeamWarPopupFiller = TeamInfoStatsWarPopupFiller;

/// Draws a war's summary, or "-" and no details without a war.
void DrawWarSummary(const TeamInfoFiller::WarSummary& summary, const WarStatsHistory& history);

class TeamKickChoice : public Component, public navigation::IModalPopupArgsGetter<bool> {
 public:
  bool GetArgs() override;

  Handle<Toggle> ban;
};

void BuildTeamInfoPanel(Node panel);
void BuildTeamConfirmKickPopup(Node popup);
void BuildTeamInfoMembersPopup(Node popup);
void BuildTeamInfoStatsWarPopup(Node popup, bool medieval);
void BuildTeamSendJoinRequestPopup(Node popup);
void BuildTeamSendJoinRequestSuccessPopup(Node popup);

}  // namespace tresk::clubs

#include "clubs/screens/team_info_panel.h"

#include <algorithm>
#include <map>
#include <vector>

#include "analytics/analytics_manager.h"
#include "backend/adapters/i_korvex_client.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_controller.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/model/team_grade.h"
#include "clubs/screens/club_screens.h"
#include "clubs/service/clubs_error.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/navigation_args.h"
#include "navigation/navigator.h"
#include "platform/base/log.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/session.h"
#include "social/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

constexpr char kConnectionError[] = "Generic_ConnectionError";
constexpr char kCannotJoin[] = "Teams_CannotJoin";

std::string OwnClubId() {
  const auto me = ClubPlayer();
  return me && me->HasTeam() ? me->Team().id : std::string();
}

void OpenMainPanel() { Quietly(ServiceLocator::Navigator()->Open(kTeamMainPanel)); }

}  // namespace

List<Ref<data::TreskUser>> SortedByGrade(const List<Ref<data::TreskUser>>& members) {
  std::vector<Ref<data::TreskUser>> sorted(members.begin(), members.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a->team.Grade()) > static_cast<int>(b->team.Grade());
  });
  List<Ref<data::TreskUser>> result;
  for (auto& member : sorted) result.Add(std::move(member));
  return result;
}

navigation::ContextPromise TeamInfoAggregateContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  std::string clubId;
  if (const auto named = args.As<navigation::StringPanelContextProviderArgs>();
      named && !named->Data.empty()) {
    clubId = named->Data;
  } else {
    clubId = OwnClubId();
  }
  const auto club = (co_await Shared<ClubsController>().GetContext(
                         MakeRef<navigation::StringPanelContextProviderArgs>(clubId)))
                        .As<ClubContext>();
  bool pending = false;
  const auto me = ClubPlayer();
  if (!clubId.empty() && me && clubId != OwnClubId()) {
    for (const auto& request : co_await GetTeamPendingRequest(clubId)) {
      pending = pending || request.userId == me->UserId;
    }
  }
  if (!club) co_return MakeRef<TeamInfoContext>(TeamData::Empty(), data::TeamGrade::None, false);
  co_return MakeRef<TeamInfoContext>(club->ClubData(), club->GetPlayerGradeInTeam(), pending);
}

// --- The info panel ---

void TeamInfoFiller::OnEnable() {
  updates_ = Shared<ClubsController>().OnContextUpdated().Subscribe(
      this, &TeamInfoFiller::OnContextUpdated);
}

void TeamInfoFiller::OnDisable() {
  updates_.Cancel();
  ongoingJoinOperation = false;
}

void TeamInfoFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto info = context.As<TeamInfoContext>();
  if (!info) return;
  context_ = info;
  Draw();
}

void TeamInfoFiller::OnContextUpdated(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (!club || !context_ || club->ClubData().ID() != context_->TeamData.ID()) return;
  context_->TeamData.Update(club->ClubData());
  context_->PlayerGradeInTeam = club->GetPlayerGradeInTeam();
  Draw();
  if (ongoingJoinOperation) {
    ongoingJoinOperation = false;
    OpenMainPanel();
  }
}

void TeamInfoFiller::Draw() {
  if (!context_) return;
  const auto& team = context_->TeamData;
  const bool own = !team.ID().empty() && team.ID() == OwnClubId();
  const bool open = team.Open();
  if (joinButton) joinButton.SetActive(!own && open);
  if (joinRequestButton) joinRequestButton.SetActive(!own && !open && !context_->HasPendingRequest);
  if (joinRequestInfo) joinRequestInfo.SetActive(!own && !open && context_->HasPendingRequest);
  if (minLeagueHint) minLeagueHint.SetActive(false);
  if (ownButtons) ownButtons.SetActive(own);
  if (editButton) {
    const auto* rules = ServiceLocator::GradeDependentAuthorizationProvider().Get();
    editButton.SetActive(
        own && rules &&
        rules->Evaluate(GradeDependentAuthorization::EditTeam, context_->PlayerGradeInTeam));
  }
  if (privacyLabel) kit::SetWords(*privacyLabel, open ? "Teams_Open" : "Teams_Private");
  if (minLeagueLabel) {
    minLeagueLabel->SetText(Localization::Text("Teams_MinLeague", ToText(team.MinLeagueRank())));
  }
  if (teamDataFiller) teamDataFiller->Fill(team);
  if (membersList) {
    membersList.DestroyChildren();
    const BuildScope scope;
    for (const auto& member : SortedByGrade(team.Members())) {
      const auto row = kit::ListRow(membersList, "Member_" + member->DisplayName(), {.height = 96});
      auto& badge = social::BuildBadge(row, "Badge", 64);
      kit::place::Grow(badge.GetNode(), 1);
      badge.Fill(member);
      kit::Caption(row, "Grade",
                   kit::Literal(TeamGradeExtensions::GetTranslation(member->team.Grade())));
    }
  }
}

void TeamInfoFiller::OpenMembersPopup() {
  if (!context_ || context_->TeamData.DeletedTeam() || NavigationBusy()) return;
  Quietly(ServiceLocator::Navigator()->OpenWith(
      "TeamInfoMembersPopup",
      MakeRef<navigation::StringPanelContextProviderArgs>(context_->TeamData.ID())));
}

bool TeamInfoFiller::ValidateUserMinLeagueRank(int leagueRank) {
  const auto me = ClubPlayer();
  return me && me->League().CurrentLeague() >= leagueRank;
}

bool TeamInfoFiller::CanJoin() {
  if (!context_) return false;
  const auto& team = context_->TeamData;
  if (team.DeletedTeam() || team.ID().empty()) {
    kit::ShowToast(kCannotJoin);
    return false;
  }
  if (const auto me = ClubPlayer(); me && me->HasTeam()) {
    kit::ShowToast("Teams_AlreadyInTeam");
    OpenMainPanel();
    return false;
  }
  const bool allowed = ValidateUserMinLeagueRank(team.MinLeagueRank());
  if (minLeagueHint) minLeagueHint.SetActive(!allowed);
  return allowed;
}

void TeamInfoFiller::JoinRequest() {
  if (NavigationBusy() || !CanJoin()) return;
  const auto popup = MakeRef<TeamSendJoinRequestContext>();
  popup->teamName = context_->TeamData.Name();
  popup->filler = this;
  Quietly(ServiceLocator::Navigator()->Open("TeamSendJoinRequest_Popup", popup));
}

void TeamInfoFiller::JoinTeam() {
  if (!NavigationBusy()) SendJoin();
}

void TeamInfoFiller::SendJoin() {
  if (CanJoin()) Join().Forget();
}

Promise<> TeamInfoFiller::Join() {
  const auto context = context_;
  const auto clubId = context->TeamData.ID();
  ongoingJoinOperation = context->TeamData.Open();
  LoadingCover cover;
  const auto answered = co_await Settled(clubs::JoinTeam(clubId));
  if (!answered) {
    // A join that never reached the server leaves nothing to wait for.
    ongoingJoinOperation = false;
    LogException(answered.Error());
    kit::ShowToast(kConnectionError);
    co_return;
  }
  const auto& response = answered.Value();
  const auto session = Services::Get<backend::IKorvexClient>()->CurrentSession();
  const std::string sessionUser = session ? session->UserId : std::string();
  const bool joined = context->TeamData.Open() && response.OperationCompleted() &&
                      response.Club().FindMember(sessionUser) != nullptr;
  const auto analytics = ServiceLocator::Analytics();
  if (joined) {
    if (analytics) analytics->SendEvent_ClubJoin(clubId);
    // The panel moves on once the club's update arrives.
    co_return;
  }
  ongoingJoinOperation = false;
  if (response.OperationCompleted()) {
    if (analytics) analytics->SendEvent_ClubRequestjoin(clubId);
    context->HasPendingRequest = true;
    Draw();
    Quietly(ServiceLocator::Navigator()->Open("TeamSendJoinRequestSuccess_Popup"));
    co_return;
  }
  const auto row = response.Error();
  kit::ShowToast(JoinRefusalKey(row ? row->id : std::string()));
}

void TeamInfoFiller::Edit() {
  if (!NavigationBusy()) Shared<TeamController>().EditTeam();
}

void TeamInfoFiller::Leave() {
  if (!NavigationBusy()) Shared<ClubsController>().LeaveTeam().Forget();
}

// --- The members popup ---

void TeamInfoMembersFiller::OnEnable() {
  updates_ = Shared<ClubsController>().OnContextUpdated().Subscribe(
      this, [this](Ref<navigation::IPanelContext> context) {
        const auto club = context.As<ClubContext>();
        if (club && context_ && club->ClubData().ID() == context_->ClubData().ID()) Fill(club);
      });
}

void TeamInfoMembersFiller::OnDisable() { updates_.Cancel(); }

void TeamInfoMembersFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (list) list.DestroyChildren();
  if (!club) return;
  context_ = club;
  Draw();
}

void TeamInfoMembersFiller::Draw() {
  if (!list || !context_) return;
  const BuildScope scope;
  for (const auto& member : SortedByGrade(context_->ClubData().Members())) {
    BuildMember(member);
  }
}

void TeamInfoMembersFiller::BuildMember(const Ref<data::TreskUser>& member) {
  const auto row = kit::ListRow(list, "Member_" + member->DisplayName(), {.height = 104});
  auto& badge = social::BuildBadge(row, "Badge", 64);
  kit::place::Grow(badge.GetNode(), 1);
  badge.Fill(member);
  const auto grade = member->team.Grade();
  kit::Caption(row, "Grade", kit::Literal(TeamGradeExtensions::GetTranslation(grade)));
  const auto me = ClubPlayer();
  if (!me || member->UserId == me->UserId) return;
  const auto mine = context_->GetPlayerGradeInTeam();
  const auto* rules = ServiceLocator::GradeDependentAuthorizationProvider().Get();
  if (!rules || mine == data::TeamGrade::None) return;
  const auto allowed = [&](GradeDependentAuthorization authorization) {
    return rules->Evaluate(authorization, mine, grade);
  };
  const auto id = member->UserId;
  // The next grade up and down that the player's own grade may give.
  struct Step {
    GradeDependentAuthorization authorization;
    data::TeamGrade target;
  };
  const Step ups[] = {
      {GradeDependentAuthorization::PromoteToVice, data::TeamGrade::Vice},
      {GradeDependentAuthorization::PromoteToAssociate, data::TeamGrade::Associate},
      {GradeDependentAuthorization::PromoteToAffiliate, data::TeamGrade::Affiliate}};
  const Step downs[] = {
      {GradeDependentAuthorization::DemoteToMember, data::TeamGrade::Member},
      {GradeDependentAuthorization::DemoteToAffiliate, data::TeamGrade::Affiliate},
      {GradeDependentAuthorization::DemoteToAssociate, data::TeamGrade::Associate}};
  const auto above = [&](const Step& step) {
    return TeamGradeExtensions::CompareTo(step.target, grade) > 0 && allowed(step.authorization);
  };
  const auto below = [&](const Step& step) {
    return TeamGradeExtensions::CompareTo(step.target, grade) < 0 && allowed(step.authorization);
  };
  // The nearest grade above, and the nearest below.
  const Step* up = nullptr;
  for (const auto& step : ups) {
    if (above(step)) up = &step;
  }
  const Step* down = nullptr;
  for (const auto& step : downs) {
    if (below(step)) down = &step;
  }
  const auto change = [id](Step step) {
    return Action<>(kNoOwner, [id, step] {
      if (!NavigationBusy()) {
        Shared<ClubsController>().ChangeGrade(step.authorization, id, step.target).Forget();
      }
    });
  };
  if (up)
    kit::IconButton(row, "Promote",
                    {.icon = "up", .hue = kit::Hue::Green, .size = 64, .onClick = change(*up)});
  if (down) kit::IconButton(row, "Demote", {.icon = "down", .size = 64, .onClick = change(*down)});
  if (allowed(GradeDependentAuthorization::PromoteToLeader)) {
    kit::IconButton(
        row, "Leader",
        {.icon = "crown", .hue = kit::Hue::Gold, .size = 64, .onClick = {this, [this, member] {
                                                                           SetLeader(member);
                                                                         }}});
  }
  if (TeamGradeExtensions::CompareTo(mine, grade) > 0 &&
      TeamGradeExtensions::CompareTo(mine, data::TeamGrade::Associate) >= 0) {
    kit::IconButton(
        row, "Kick",
        {.icon = "trash", .hue = kit::Hue::Red, .size = 64, .onClick = {this, [this, member] {
                                                                          KickMember(member);
                                                                        }}});
  }
}

namespace {

Promise<> HandOverLead(Ref<data::TreskUser> member, std::string clubId) {
  LoadingCover cover;
  const auto answered = co_await Settled(SetTeamLeader(member->UserId));
  if (!answered) kit::ShowToast(kConnectionError);
  if (!answered || !answered.Value().OperationCompleted()) co_return;
  if (const auto me = ClubPlayer()) me->myTeam.UpdateGrade(member->team.Grade());
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubTransferownership(clubId, member->UserId);
  }
  // The club's panels follow the new grades; the popup goes back by itself.
  Shared<ClubsController>().ForceOnClubRoleChange();
}

Promise<> RemoveMember(Ref<data::TreskUser> member, std::string clubId, bool ban) {
  LoadingCover cover;
  const auto answered = co_await Settled(KickTeamMember(member->UserId, ban));
  if (!answered) {
    kit::ShowToast(kConnectionError);
  } else if (answered.Value().OperationCompleted()) {
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_ClubKick(clubId, member->UserId);
    }
  } else {
    const auto row = answered.Value().Error();
    kit::ShowToast(row && !row->traslationKey.empty() ? row->traslationKey : kCannotJoin);
  }
}

}  // namespace

void TeamInfoMembersFiller::SetLeader(const Ref<data::TreskUser>& member) {
  const auto clubId = context_ ? context_->ClubData().ID() : std::string();
  const auto confirm = MakeRef<navigation::ModalPopupContext<>>(
      PromiseFactory(kNoOwner, [member, clubId] { return HandOverLead(member, clubId); }),
      Localization::TextOr("Teams_PromoteMemberTitle", "PROMUOVI GIOCATORE"),
      Localization::Text("Team_PromoteLeaderDescription", member->DisplayName()),
      Localization::TextOr("Teams_ConfirmButton", "CONFERMA"), true);
  if (!NavigationBusy())
    Quietly(ServiceLocator::Navigator()->Open("TeamPromotionModalPopup", confirm));
}

void TeamInfoMembersFiller::KickMember(const Ref<data::TreskUser>& member) {
  const auto clubId = context_ ? context_->ClubData().ID() : std::string();
  const auto confirm = MakeRef<navigation::ModalPopupContext<bool>>(
      Func<Promise<>(bool)>(
          kNoOwner, [member, clubId](bool ban) { return RemoveMember(member, clubId, ban); }),
      Localization::TextOr("Teams_KickMemberTitle", "RIMUOVI GIOCATORE"),
      Localization::Text("Teams_KickMemberDescription", member->DisplayName()),
      Localization::TextOr("Teams_KickButton", "RIMUOVI"), true);
  if (!NavigationBusy())
    Quietly(ServiceLocator::Navigator()->Open("TeamConfirmKickModalPopup", confirm));
}

bool TeamKickChoice::GetArgs() { return ban && ban->IsOn(); }

}  // namespace tresk::clubs

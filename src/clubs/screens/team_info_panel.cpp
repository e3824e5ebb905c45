/*
 * Gathers, shows and changes a club: its page, its war histories and its member list. The
 * aggregate provider joins the club from ClubsController with the war histories and the pending
 * request from TeamInfoContextProvider into one TeamInfoContext, which the page's filler keeps and
 * draws from. Joining, leaving and grade changes are requests to the server, and the page redraws
 * when ClubsController raises an update for the club it shows. Fillers subscribe in OnEnable and
 * cancel in OnDisable. The coroutines that follow online states compare their context with the
 * kept one before they draw, as another club may have been filled in meanwhile.
 */
#include "clubs/screens/team_info_panel.h"

#include <algorithm>
#include <map>
#include <vector>

#include "analytics/analytics_manager.h"
#include "backend/adapters/i_korvex_client.h"
#include "cloud/i_user_manager.h"
#include "cloud/presence/online_status_manager.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/controller/grade_dependent_authorization.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/club_player.h"
#include "clubs/model/team_controller.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/model/team_grade.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_member_list.h"
#include "clubs/service/club_records.h"
#include "clubs/service/clubs_error.h"
#include "clubs/service/team_operations.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "navigation/balloons/balloon_menu.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/navigation_args.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "platform/net/session.h"
#include "ui/badge/user_info_panel.h"
#include "ui/format/formatter.h"
#include "ui/kit/kit.h"
#include "ui/leagues/league_looks.h"

namespace tresk::clubs {
namespace {

constexpr char kConnectionError[] = "Generic_ConnectionError";

void OpenMainPanel() { Quietly(ServiceLocator::Navigator()->Open(kTeamMainPanel)); }

// The league's name; a club whose minimum no league bears asks for none.
std::string MinLeagueText(int league) {
  // Missing looks and a league without a name end alike, in an empty name and so in the text for
  // no minimum.
  const auto looks = ui::LeagueLooks();
  const std::string name = looks ? looks->Name(league) : std::string();
  return name.empty() ? Localization::Text("Teams_MinLeagueNone")
                      : Localization::Text("Teams_MinLeague", name);
}

}  // namespace

// Puts the highest grade value first. The sort is stable, so members of equal grade keep the order
// they came in: values 1, 3, 1 become 3, then the first 1, then the second. The list is new, but
// its entries refer to the same users.
List<Ref<data::TreskUser>> SortedByGrade(const List<Ref<data::TreskUser>>& members) {
  std::vector<Ref<data::TreskUser>> sorted(members.begin(), members.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    return static_cast<int>(a->team.Grade()) > static_cast<int>(b->team.Grade());
  });
  List<Ref<data::TreskUser>> result;
  for (auto& member : sorted) result.Add(std::move(member));
  return result;
}

void TeamInfoContextProvider::Inject(Container& container) {
  ArgsAwareCachingPanelContextProvider::Inject(container);
  // Contexts kept from before must not be served after a new injection, and the ids that point to
  // them go as well.
  InvalidateCachedContext();
  cachedIds_.Clear();
  if (const auto users = ServiceLocator::UserManager()) {
    // Unsubscribing first keeps a repeated Inject from leaving two subscriptions.
    users->LoginLogout.Unsubscribe(*this);
    users->LoginLogout.Subscribe(this, &TeamInfoContextProvider::OnLoginLogout);
  }
}

Promise<Ref<TeamInfoContext>> TeamInfoContextProvider::DoGetContext(
    Ref<navigation::StringPanelContextProviderArgs> args) {
  const std::string clubId = args ? args->Data : std::string();
  LogDebug("DoGetContext with args {0}", clubId);
  // Only the histories and the pending request are filled in here. The club and the grade stay
  // empty until the aggregate provider adds them, and an empty id returns this blank context
  // without asking the server.
  auto context = MakeRef<TeamInfoContext>(TeamData::Empty(), data::TeamGrade::None, false);
  if (clubId.empty()) co_return context;
  try {
    // All three requests are made before the first is awaited, so that none has to wait for
    // another's answer before it is sent.
    auto pirate = TeamWarGetHistoryStats(clubId);
    auto medieval = MedievalWarGetHistoryStats(clubId);
    auto requests = GetTeamPendingRequest(clubId);
    context->TeamWarStatsHistory = (co_await pirate).history;
    context->MedievalWarStatsHistory = (co_await medieval).history;
    const auto me = data::CurrentUserId();
    for (const auto& request : co_await requests) {
      // The requests are those of the whole club; one with the player's id is enough, and the flag
      // then stays true for the rest of the loop.
      context->HasPendingRequest = context->HasPendingRequest || request.userId == me;
    }
  } catch (const Error&) {
    LogException(ErrorPtr::Current());
    // Passed on after logging, so the caller learns of the failure and the id is not recorded
    // below.
    throw;
  }
  // The ids tell OnLoginLogout which cached contexts to correct.
  if (!cachedIds_.Contains(clubId)) cachedIds_.Add(clubId);
  co_return context;
}

// Refreshes the player's own club and does nothing for a player without one.
void TeamInfoContextProvider::RefreshContext() {
  if (const auto clubId = ClubPlayerClubId(); !clubId.empty()) RefreshContext(clubId);
}

void TeamInfoContextProvider::RefreshContext(const std::string& clubId) {
  if (clubId.empty()) return;
  const auto args = MakeRef<navigation::StringPanelContextProviderArgs>(clubId);
  // The cached context has to go first, or the request below could be answered with the very data
  // that is to be replaced.
  InvalidateCachedContext(args);
  GetTypedContext(args)
      .Then(this, [this](const Ref<TeamInfoContext>& context) { onContextUpdated.Raise(context); })
      .Forget();
}

void TeamInfoContextProvider::RefreshContext(const ClubNotificationMessage& message) {
  RefreshContext(message.clubId);
}

// A change of player leaves a club's war histories as they are, so cached contexts are corrected
// in place instead of being fetched again. Only the two fields that depend on the player are set,
// and ids whose context is no longer cached are skipped.
void TeamInfoContextProvider::OnLoginLogout() {
  const auto me = data::CurrentUser();
  for (const auto& clubId : cachedIds_) {
    const auto context =
        CachedContextFor(MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
    if (!context) continue;
    // Another player: no request of theirs, and their own grade.
    context->HasPendingRequest = false;
    const bool member = me && me->myTeam.Valid() && me->myTeam.id == clubId;
    context->PlayerGradeInTeam = member ? me->myTeam.Grade() : data::TeamGrade::None;
  }
}

void TeamInfoAggregateContextProvider::Inject(Container&) {
  infoController = Shared<TeamInfoContextProvider>();
  clubsController = Shared<ClubsController>();
}

// Takes the club named in the arguments, or the player's own when none is named. The same id goes
// to both sources, so the halves describe one club.
navigation::ContextPromise TeamInfoAggregateContextProvider::GetContext(
    Ref<navigation::IPanelContextProviderArgs> args) {
  std::string clubId;
  if (const auto named = args.As<navigation::StringPanelContextProviderArgs>();
      named && !named->Data.empty()) {
    clubId = named->Data;
  } else {
    clubId = ClubPlayerClubId();
  }
  const auto named = MakeRef<navigation::StringPanelContextProviderArgs>(clubId);
  try {
    auto clubRequest = clubsController->GetContext(named);
    auto infoRequest = infoController->GetTypedContext(named);
    const auto club = (co_await clubRequest).As<ClubContext>();
    const auto info = co_await infoRequest;
    // If either half is missing, the result is an empty club and not a half-filled one.
    if (!club || !info) {
      co_return MakeRef<TeamInfoContext>(TeamData::Empty(), data::TeamGrade::None, false);
    }
    // The first two values come from the club, while `info` brings the histories and the pending
    // request.
    co_return MakeRef<TeamInfoContext>(club->ClubData(), club->GetPlayerGradeInTeam(), *info);
  } catch (const Error& error) {
    // The failure keeps its text, with this provider's name put in front.
    throw Error(Format("[TeamInfoAggregatorContextProvider] {0}", error.what()));
  }
}

// --- The info panel ---

void TeamInfoFiller::OnEnable() {
  auto& clubs = Shared<ClubsController>();
  updates_ = clubs.OnContextUpdated().Subscribe(this, &TeamInfoFiller::OnContextUpdated);
  left_ = clubs.OnClubLeft.Subscribe(this, &TeamInfoFiller::OnClubLeft);
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    // As the page can be enabled many times, the old subscription is dropped before a new one is
    // made.
    statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
    statuses->OnUserOnlineStatusChanged.Subscribe(
        this, [this](const cloud::OnlineStatusManager::Statuses&) {
          // The statuses in the event are not read. The members now on screen are collected afresh
          // and given back to the list to update.
          if (!membersScroll) return;
          List<Ref<data::TreskUser>> members;
          for (const auto& entry : membersScroll->Members()) members.Add(entry.user);
          membersScroll->UpdateOnlineStatus(members);
        });
  }
}

void TeamInfoFiller::OnDisable() {
  updates_.Cancel();
  left_.Cancel();
  // A join still on its way when the page is hidden must not send the player to the clubs' panel
  // once the page is shown again.
  ongoingJoinOperation = false;
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
  }
}

void TeamInfoFiller::Fill(Ref<navigation::IPanelContext> context) {
  const auto info = context.As<TeamInfoContext>();
  if (!info) return;
  context_ = info;
  // Drawn at once, so the page need not wait for the online states; FollowMembers draws it again
  // when they are there.
  Draw();
  FollowMembers(info).Forget();
}

// The member rows' lights show only the statuses of followed players: the others read offline.
Promise<> TeamInfoFiller::FollowMembers(Ref<TeamInfoContext> info) {
  const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>();
  if (!statuses) co_return;
  List<std::string> ids;
  for (const auto& member : info->TeamData.Members()) ids.Add(member->UserId);
  // Settled turns a failure into a result that can be tested, so a failed follow costs a warning
  // and the draw below still happens.
  if (!co_await Settled(statuses->Follow(std::move(ids)))) {
    LogWarning("The members' online states could not be followed");
  }
  // The page may have been filled with another context during the wait, and that one has its own
  // follow under way.
  if (context_ == info) Draw();
}

// Takes over updates of the shown club only. The histories and the pending request are not part of
// such an update and stay as they were.
void TeamInfoFiller::OnContextUpdated(Ref<navigation::IPanelContext> context) {
  const auto club = context.As<ClubContext>();
  if (!club || !context_ || club->ClubData().ID() != context_->TeamData.ID()) return;
  // The kept context is changed in place, not replaced, so a FollowMembers still waiting
  // recognises it as its own.
  context_->TeamData.Update(club->ClubData());
  context_->PlayerGradeInTeam = club->GetPlayerGradeInTeam();
  Draw();
  // The first update of this club after a join to an open club is the sign to move on. The flag is
  // cleared before that, so a second update does not open the panel again.
  if (ongoingJoinOperation) {
    ongoingJoinOperation = false;
    OpenMainPanel();
  }
}

// The player who leaves the club shown, here or on another game of the account, or is put out of
// it, is taken to the clubs' panel, which then offers others. Staying, the page would keep what it
// showed a member; a club that its last member ended sends no members to draw in their place.
void TeamInfoFiller::OnClubLeft(const ClubNotificationMessage& message) {
  if (!context_ || message.clubId != context_->TeamData.ID()) return;
  OpenMainPanel();
}

// Sets the whole page from context_, so it can be called after any change. Parts without a handle
// are skipped.
void TeamInfoFiller::Draw() {
  if (!context_) return;
  const auto& team = context_->TeamData;
  // The test for an empty id matters: a player without a club has an empty id too, and an empty
  // club would otherwise pass as their own.
  const bool own = !team.ID().empty() && team.ID() == ClubPlayerClubId();
  const bool open = team.Open();
  // At most one of the three join parts shows: none for the own club, the join button for an open
  // club, and for a private one either the request button or the note that a request is pending.
  if (joinButton) joinButton.SetActive(!own && open);
  if (joinRequestButton) joinRequestButton.SetActive(!own && !open && !context_->HasPendingRequest);
  if (joinRequestInfo) joinRequestInfo.SetActive(!own && !open && context_->HasPendingRequest);
  // Hidden on each draw; CanJoin brings it out when a try to join fails on the league.
  if (minLeagueHint) minLeagueHint.SetActive(false);
  if (ownButtons) ownButtons.SetActive(own);
  if (editButton) {
    const auto* rules = ServiceLocator::GradeDependentAuthorizationProvider().Get();
    // Editing takes three things: the own club, the rules being available, and a grade that those
    // rules allow to edit.
    editButton.SetActive(
        own && rules &&
        rules->Evaluate(GradeDependentAuthorization::EditTeam, context_->PlayerGradeInTeam));
  }
  if (privacyLabel) kit::SetWords(*privacyLabel, open ? "Teams_Open" : "Teams_Private");
  if (minLeagueLabel) {
    minLeagueLabel->SetText(MinLeagueText(team.MinLeagueRank()));
  }
  if (teamDataFiller) teamDataFiller->Fill(team);
  DrawWarSummary(medievalWar, context_->MedievalWarStatsHistory);
  DrawWarSummary(teamWar, context_->TeamWarStatsHistory);
  // Without a leaderboard the members are still listed, with an empty one in its place.
  if (membersScroll)
    membersScroll->Fill(SortedByGrade(team.Members()), team.Leaderboard().ValueOr({}));
}

// Used by the club's page for both kinds of war and by the history popup, so that the same figures
// appear in both places.
void DrawWarSummary(const TeamInfoFiller::WarSummary& summary, const WarStatsHistory& history) {
  const bool fought = !history.wars.IsEmpty();
  const auto& stats = history.stats;
  // Whole-number division rounds down: 2 wins in 3 wars give 200 / 3 = 66, shown as "66%" with the
  // slider at 0.66. The test of totalWars prevents a division by zero.
  const int percent = fought && stats.totalWars > 0 ? stats.totalWins * 100 / stats.totalWars : 0;
  const auto show = [&](const Handle<Text>& label, const std::string& text) {
    // A club without wars shows a dash in each label, where zeros would read as wars fought and
    // lost.
    if (label) label->SetText(Text::Literal(fought ? text : "-"));
  };
  show(summary.winPercentage, Format("{0}%", percent));
  show(summary.totalWins, Format("{0}", stats.totalWins));
  show(summary.bestScore, ui::CoreMotraFormatter::FormatNumber(stats.bestScore));
  if (summary.winSlider) {
    summary.winSlider->GetNode().SetActive(fought);
    // Set without notifying, since this is a display and not a choice by the player.
    summary.winSlider->SetValueWithoutNotify(static_cast<float>(percent) / 100);
  }
  if (summary.detailsButton) summary.detailsButton.SetActive(fought);
}

// Only the club's id travels to the popup, not the context held here.
void TeamInfoFiller::OpenTeamWarHistory() {
  if (!context_ || NavigationBusy()) return;
  Quietly(ServiceLocator::Navigator()->OpenWith(
      "TeamInfoStatsTeamWarPopup",
      MakeRef<navigation::StringPanelContextProviderArgs>(context_->TeamData.ID())));
}

void TeamInfoFiller::OpenMedievalWarHistory() {
  if (!context_ || NavigationBusy()) return;
  Quietly(ServiceLocator::Navigator()->OpenWith(
      "TeamInfoStatsMedievalWarPopup",
      MakeRef<navigation::StringPanelContextProviderArgs>(context_->TeamData.ID())));
}

// --- The war histories ---

void TeamInfoStatsWarPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  context_ = context.As<TeamInfoContext>();
  if (!context_) return;
  // The filler's `medieval` flag decides which of the two histories this popup shows, and is
  // passed on to the scroller and its rows.
  const auto& history =
      medieval ? context_->MedievalWarStatsHistory : context_->TeamWarStatsHistory;
  // The server's last war first.
  auto wars = history.wars;
  // Turns round a copy, so the history in the context keeps its order.
  wars.Reverse();
  if (scroller) {
    scroller->medieval = medieval;
    scroller->Fill(context_->TeamData.ID(), std::move(wars));
  }
  DrawWarSummary(summary, history);
}

// Only stores the wars and marks them as not yet drawn. LateUpdate builds the rows, so several
// fills before it runs cost one rebuild.
void TeamInfoStatsWarScroller::Fill(std::string shownClubId, List<War> elements) {
  history = std::move(elements);
  clubId = std::move(shownClubId);
  if (noData) noData.SetActive(history.IsEmpty());
  dirty = true;
}

// The mark stays set while there is no scroller, so wars filled in early are built as soon as
// there is one.
void TeamInfoStatsWarScroller::LateUpdate() {
  if (!dirty || !scroller) return;
  dirty = false;
  scroller.DestroyChildren();
  const BuildScope scope;
  for (int index = 0; index < history.Count(); ++index) {
    const auto& war = history[index];
    const auto row = kit::ListRow(scroller, Format("War_{0}", index), {.height = 150});
    auto& element = row.node.Add<TeamInfoStatsWarScrollerElement>();
    element.medieval = medieval;
    const auto column = kit::Column(row, "Column", {.gap = 4});
    column.Grow();
    element.dateLabel = kit::Caption(column, "Date", {}, {.tone = kit::Tone::Muted});
    const auto slots = kit::Row(column, "Teams", {.gap = 8, .even = true});
    for (int slot = 0; slot < war.teams.Count(); ++slot) {
      TeamInfoStatsWarScrollerElement::TeamElement team;
      const auto box = kit::Column(slots, Format("Team_{0}", slot), {.gap = 2});
      team.container = box.node;
      // The tap carries the slot's place, not a club: Fill puts the clubs into the slots in
      // display order, and OpenClub reads the id stored there.
      kit::Tappable(box.node, {element, [&element, slot] { element.OpenClub(slot); }});
      team.emblemFiller = BuildEmblem(box, "Emblem", 56);
      // Every club's slot keeps the places of the marks and of the winner's larger score, so
      // that the emblems and the names of one war stand in line.
      constexpr float kMark = 24;
      const auto crowns = kit::Row(box, "Crowns", {.gap = 2}).Height(kMark);
      team.crownFirst = kit::Glyph(crowns, "First", "crown", {.size = kMark}).node;
      // A pirate war crowns only its winner.
      if (medieval) team.crownSecond = kit::Glyph(crowns, "Second", "star", {.size = kMark}).node;
      const auto score = kit::Column(box, "Score", {.gap = 0});
      team.scoreFirst = kit::Number(score, "ScoreFirst", kit::Literal("0"));
      score.Height(team.scoreFirst->PreferredHeight(kReferenceResolution.x));
      team.scoreOther = kit::Caption(score, "ScoreOther");
      team.clubNameOnBaloon = kit::Caption(box, "Name", {}, {.oneLine = true});
      element.teamElements.Add(team);
    }
    // Follows the building of the slots, since Fill writes into the teamElements gathered above.
    element.Fill(war, clubId, index % 2 == 0);
  }
}

void TeamInfoStatsWarScrollerElement::Fill(const War& element, const std::string& clubId,
                                           bool alternate) {
  currentTeamId = clubId;
  if (background) background.SetActive(alternate);
  if (dateLabel) {
    // A time that names no zone is taken as UTC. A text that cannot be read as a time is shown as
    // it came.
    const auto start = DateTime::TryParse(element.start, DateStyle::AssumeUniversal);
    dateLabel->SetText(Text::Literal(start ? start->ToString("dd/MM/yyyy") : element.start));
  }
  const auto me = data::CurrentUser();
  // The order depends on the player's own club, whereas currentTeamId is the club whose history is
  // open; the two differ when the player looks at another club.
  const auto teams =
      WarRowTeams(element, medieval, me && me->myTeam.Valid() ? me->myTeam.id : std::string());
  // Only the slots that there are.
  for (int index = 0; index < teamElements.Count(); ++index) {
    auto& slot = teamElements[index];
    // With three slots and two clubs, the third slot is hidden and keeps its old content.
    const bool used = index < teams.Count();
    if (slot.container) slot.container.SetActive(used);
    if (!used) continue;
    const auto& team = teams[index];
    slot.clubId = team.teamData.id;
    if (slot.emblemFiller)
      slot.emblemFiller->Fill(detail::ParseText<data::EmblemData>(team.teamData.logo));
    if (slot.crownFirst) slot.crownFirst.SetActive(team.rank == 1);
    if (slot.crownSecond) slot.crownSecond.SetActive(medieval && team.rank == 2);
    // Rank 1 shows in the large label, other ranks in the small one. Both receive the score, and
    // just one is visible.
    for (const auto& [label, shown] :
         {std::pair{slot.scoreFirst, team.rank == 1}, std::pair{slot.scoreOther, team.rank != 1}}) {
      if (!label) continue;
      label->GetNode().SetActive(shown);
      label->SetText(Text::Literal(ui::CoreMotraFormatter::FormatNumber(team.score)));
    }
    if (slot.clubNameOnBaloon) {
      slot.clubNameOnBaloon->SetText(
          Text::Literal(medieval ? team.teamData.name : TeamWarClubName(team.teamData.name)));
    }
    // The club whose history is open is marked in medieval wars only.
    if (slot.myTeamBackground)
      slot.myTeamBackground.SetActive(medieval && team.clubId == currentTeamId);
  }
}

// Orders the clubs of one war for display. With two clubs in a pirate war, the order stays if the
// own club is first and is swapped otherwise, which brings an own club from second place to the
// front. The remaining cases go by score, highest first: 120, 300, 200 become 300, 200, 120.
List<WarTeam> WarRowTeams(const War& war, bool medieval, const std::string& ownClubId) {
  if (!medieval && war.teams.Count() == 2) {
    if (war.teams[0].clubId == ownClubId) return war.teams;
    return List{war.teams[1], war.teams[0]};
  }
  return war.teams.OrderByDescending([](const WarTeam& team) { return team.score; });
}

std::string TeamWarClubName(const std::string& name) { return name.empty() ? "-" : ToUpper(name); }

void TeamInfoStatsWarScrollerElement::OpenClub(int index) {
  if (index >= teamElements.Count() || NavigationBusy()) return;
  OpenIfKnown(teamElements[index].clubId).Forget();
}

// A club of a past war may have closed since, or be a bot club that only its war knew: the player
// is told so, where the club's screen would show a club of no name, open to join.
Task<> TeamInfoStatsWarScrollerElement::OpenIfKnown(std::string clubId) {
  // An empty id gets the same message without a question to the server. The id is a parameter by
  // value because the coroutine still needs it after the wait, when the caller is long done.
  if (clubId.empty() || !co_await GetTeamInfo(clubId, false, true)) {
    kit::ShowToast("Teams_ClubNotFound");
    co_return;
  }
  // The screen of another club under the popup enters again with that club.
  const bool other = clubId != currentTeamId;
  // The id is moved away here, so the comparison above has to come first.
  auto args = MakeRef<navigation::StringPanelContextProviderArgs>(std::move(clubId));
  Quietly(
      ServiceLocator::Navigator()->OpenWith("TeamInfoPanel", args, {.forceReenterPanel = other}));
}

void TeamInfoFiller::OpenMembersPopup() {
  if (!context_ || context_->TeamData.DeletedTeam() || NavigationBusy()) return;
  Quietly(ServiceLocator::Navigator()->OpenWith(
      "TeamInfoMembersPopup",
      MakeRef<navigation::StringPanelContextProviderArgs>(context_->TeamData.ID())));
}

// The minimum itself is enough: a player in league 3 may join a club that asks for 3. Without a
// current user the answer is no.
bool TeamInfoFiller::ValidateUserMinLeagueRank(int leagueRank) {
  const auto me = data::CurrentUser();
  return me && me->League().CurrentLeague() >= leagueRank;
}

// Answers whether the player may join and also tells them why not. A club that is gone comes
// first, then a player who already has a club and is taken to the clubs' panel, and last the
// league.
bool TeamInfoFiller::CanJoin() {
  if (!context_) return false;
  const auto& team = context_->TeamData;
  if (team.DeletedTeam() || team.ID().empty()) {
    ShowToast(clubs::CannotJoin());
    return false;
  }
  if (const auto me = data::CurrentUser(); me && me->HasTeam()) {
    ShowToast(AlreadyInTeam());
    OpenMainPanel();
    return false;
  }
  const bool allowed = ValidateUserMinLeagueRank(team.MinLeagueRank());
  // Set both ways, so a try that succeeds also removes the hint of an earlier one that failed.
  if (minLeagueHint) minLeagueHint.SetActive(!allowed);
  return allowed;
}

// The conditions are tested before the popup opens, so a refusal appears on the page. Nothing is
// sent here; the popup gets this filler along with the club's name.
void TeamInfoFiller::JoinRequest() {
  if (NavigationBusy() || !CanJoin()) return;
  const auto popup = MakeRef<TeamSendJoinRequestPopupContext>();
  popup->teamName = context_->TeamData.Name();
  popup->filler = this;
  Quietly(ServiceLocator::Navigator()->Open("TeamSendJoinRequest_Popup", popup));
}

void TeamInfoFiller::JoinTeam() {
  if (!NavigationBusy()) SendJoin();
}

// Tests CanJoin itself, so callers need not. Unlike JoinTeam, it does not ask whether navigation
// is busy.
void TeamInfoFiller::SendJoin() {
  if (CanJoin()) Join().Forget();
}

// Sends the join and sorts the answer into four ends: no connection, joined, request placed, or
// refused. An open club is joined at once, while a private one only receives a request.
Promise<> TeamInfoFiller::Join() {
  // Held for the whole wait, since Fill may replace context_ meanwhile and the answer belongs to
  // the club that was asked.
  const auto context = context_;
  const auto clubId = context->TeamData.ID();
  // Set before the request is sent, because the club's update may arrive ahead of the answer. A
  // private club sets no flag, as a mere request must not move the player on.
  ongoingJoinOperation = context->TeamData.Open();
  // The wait shows on the button that asked, clear of the club's members.
  const auto cover = LoadingCover::On(context->TeamData.Open() ? joinButton : joinRequestButton);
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
  // A completed operation is not proof enough of a join: the club must be open and the answer must
  // list the session's user among its members.
  const bool joined = context->TeamData.Open() && response.OperationCompleted() &&
                      response.Club().FindMember(sessionUser) != nullptr;
  const auto analytics = ServiceLocator::Analytics();
  if (joined) {
    if (analytics) analytics->SendEvent_ClubJoin(clubId);
    // The panel moves on once the club's update arrives.
    co_return;
  }
  // From here on nobody has joined, so a later update of the club must not open the clubs' panel.
  ongoingJoinOperation = false;
  if (response.OperationCompleted()) {
    if (analytics) analytics->SendEvent_ClubRequestjoin(clubId);
    // The flag lets the draw below swap the request button for the note. The cached context still
    // says that there is no request, so it is dropped and the next visit asks again.
    context->HasPendingRequest = true;
    Shared<TeamInfoContextProvider>().InvalidateCachedContext(
        MakeRef<navigation::StringPanelContextProviderArgs>(clubId));
    Draw();
    Quietly(ServiceLocator::Navigator()->Open("TeamSendJoinRequestSuccess_Popup"));
    co_return;
  }
  // The server's error may be absent; JoinRefusal then receives an empty id to choose the message
  // by.
  const auto row = response.Error();
  ShowToast(JoinRefusal(row ? row->id : std::string()));
}

void TeamInfoFiller::Edit() {
  if (!NavigationBusy()) Shared<TeamController>().EditTeam();
}

// The page does not close here. OnClubLeft takes the player away when the controller reports that
// the club was left.
void TeamInfoFiller::Leave() {
  if (!NavigationBusy()) Shared<ClubsController>().LeaveTeam().Forget();
}

// --- The members popup ---

void TeamInfoMembersPopupFiller::OnEnable() {
  // An update of the club on show fills the popup anew, which also follows members who have just
  // joined. Updates of other clubs are ignored.
  updates_ = Shared<ClubsController>().OnContextUpdated().Subscribe(
      this, [this](Ref<navigation::IPanelContext> context) {
        const auto club = context.As<ClubContext>();
        if (club && context_ && club->ClubData().ID() == context_->ClubData().ID()) Fill(club);
      });
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
    statuses->OnUserOnlineStatusChanged.Subscribe(
        this, &TeamInfoMembersPopupFiller::OnStatusPresenceChange);
  }
}

void TeamInfoMembersPopupFiller::OnDisable() {
  updates_.Cancel();
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    statuses->OnUserOnlineStatusChanged.Unsubscribe(*this);
  }
}

void TeamInfoMembersPopupFiller::Fill(Ref<navigation::IPanelContext> context) {
  // Emptied first, since the new list appears only after the online states were asked for and the
  // old members would stand there until then.
  if (membersScroll) membersScroll->Clear();
  const auto club = context.As<ClubContext>();
  if (!club) return;
  context_ = club;
  Follow(club).Forget();
}

// Waits for the states and then draws once, where the club's page draws before and after.
Promise<> TeamInfoMembersPopupFiller::Follow(Ref<ClubContext> club) {
  if (const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>()) {
    List<std::string> ids;
    for (const auto& member : club->ClubData().Members()) ids.Add(member->UserId);
    // The list shows without the lights rather than not at all.
    if (!co_await Settled(statuses->Follow(std::move(ids)))) {
      LogWarning("The members' online states could not be followed");
    }
  }
  // A newer Fill has replaced the context by now if these differ, and its own Follow will draw.
  if (context_ == club) Draw();
}

// Copies the new statuses to the members listed and leaves the rest of the event alone. The online
// filter is not applied again here, so the rows stay the same until the next Draw.
void TeamInfoMembersPopupFiller::OnStatusPresenceChange(
    const cloud::OnlineStatusManager::Statuses& statuses) {
  if (!context_ || !membersScroll) return;
  bool changed = false;
  for (const auto& entry : membersScroll->Members()) {
    if (const auto* status = statuses.Find(entry.user->UserId)) {
      entry.user->SetOnlineStatus(*status);
      // Means that the event named a listed member, even if the status is the same as before.
      changed = true;
    }
  }
  if (!changed) return;
  List<Ref<data::TreskUser>> members;
  for (const auto& entry : membersScroll->Members()) members.Add(entry.user);
  membersScroll->UpdateOnlineStatus(members);
}

void TeamInfoMembersPopupFiller::ToggleFilter() {
  // The toggle's own state wins, which keeps filter and switch in agreement. Without a toggle each
  // call flips the filter.
  filterOnline_ = onlinePlayersButton ? onlinePlayersButton->IsOn() : !filterOnline_;
  Draw();
}

void TeamInfoMembersPopupFiller::Draw() {
  if (!membersScroll || !context_) return;
  const auto statuses = Services::GetIfRegistered<cloud::OnlineStatusManager>();
  const auto& team = context_->ClubData();
  // The statuses are written into the members before the filter below reads them. Without a status
  // manager they are all empty, which counts as offline.
  for (const auto& member : team.Members()) {
    member->SetOnlineStatus(
        statuses ? statuses->GetUserOnlineStatus(member->UserId, true).ValueOr("") : "");
  }
  // A grade of None means that the player is not in this club. They get no filter, and one left
  // switched on is ignored so that they see the full list.
  const bool member = context_->GetPlayerGradeInTeam() != data::TeamGrade::None;
  if (onlinePlayersFilter) onlinePlayersFilter.SetActive(member);
  auto shown = SortedByGrade(team.Members());
  if (filterOnline_ && member) {
    shown =
        shown.Where([](const Ref<data::TreskUser>& user) { return !user->OnlineStatus().empty(); });
  }
  membersScroll->Fill(shown, team.Leaderboard().ValueOr({}));
}

void TeamInfoMembersPopupFiller::UserSettingsClicked(const std::string& userId) {
  // The id is kept instead of the member, because the list may be filled anew before an action is
  // chosen.
  _currentMember = userId;
}

// Looks the chosen id up in the list as it is now. The result is null if the member has gone or
// was filtered out, so each caller has to test it.
Ref<data::TreskUser> TeamInfoMembersPopupFiller::CurrentMember() const {
  if (!membersScroll) return {};
  // A member no longer listed is left alone.
  const auto entry =
      membersScroll->Members().Find([&](const TeamMemberListScroller::ClubMemberEntry& shown) {
        return shown.user->UserId == _currentMember;
      });
  return entry ? entry->user : Ref<data::TreskUser>();
}

// The common path of the grade buttons. The menu closes first, even when the change is then
// dropped because the member is gone or navigation is busy.
void TeamInfoMembersPopupFiller::ChangeGrade(GradeDependentAuthorization authorization,
                                             data::TeamGrade grade) {
  if (membersScroll && membersScroll->settingsMenuController) {
    membersScroll->settingsMenuController->SetOpen(false);
  }
  const auto member = CurrentMember();
  if (!member || NavigationBusy()) return;
  Shared<ClubsController>().ChangeGrade(authorization, member->UserId, grade).Forget();
}

// These buttons differ in the right they need and the grade they give. Associate and Affiliate can
// be reached from below and from above, and each direction has its own right.
void TeamInfoMembersPopupFiller::PromoteToVice() {
  ChangeGrade(GradeDependentAuthorization::PromoteToVice, data::TeamGrade::Vice);
}
void TeamInfoMembersPopupFiller::PromoteToAssociate() {
  ChangeGrade(GradeDependentAuthorization::PromoteToAssociate, data::TeamGrade::Associate);
}
void TeamInfoMembersPopupFiller::DemoteToAssociate() {
  ChangeGrade(GradeDependentAuthorization::DemoteToAssociate, data::TeamGrade::Associate);
}
void TeamInfoMembersPopupFiller::PromoteToAffiliate() {
  ChangeGrade(GradeDependentAuthorization::PromoteToAffiliate, data::TeamGrade::Affiliate);
}
void TeamInfoMembersPopupFiller::DemoteToAffiliate() {
  ChangeGrade(GradeDependentAuthorization::DemoteToAffiliate, data::TeamGrade::Affiliate);
}
void TeamInfoMembersPopupFiller::DemoteToMember() {
  ChangeGrade(GradeDependentAuthorization::DemoteToMember, data::TeamGrade::Member);
}

namespace {

// Makes the member leader and gives the player the grade that the member had. The parameters are
// values, since the coroutine outlives the call that started it, and the cover lasts until it
// ends.
Promise<> HandOverLead(Ref<data::TreskUser> member, std::string clubId) {
  LoadingCover cover;
  const auto answered = co_await Settled(SetTeamLeader(member->UserId));
  if (!answered) kit::ShowToast(kConnectionError);
  // Two kinds of failure stop here: without a connection the player has been told, while a refusal
  // by the server ends without a message.
  if (!answered || !answered.Value().OperationCompleted()) co_return;
  // Relies on the member object still holding the old grade: if a Vice becomes leader, the
  // player's own record turns to Vice. It has to precede the role change below, whose listeners
  // would otherwise see the player as leader still.
  if (const auto me = data::CurrentUser()) me->myTeam.UpdateGrade(member->team.Grade());
  if (const auto analytics = ServiceLocator::Analytics()) {
    analytics->SendEvent_ClubTransferownership(clubId, member->UserId);
  }
  // The club's panels follow the new grades; the popup goes back by itself.
  Shared<ClubsController>().ForceOnClubRoleChange();
}

// A lost connection and a refusal each bring a message, and a success is only counted in
// analytics. The server's own text key is preferred for a refusal, with the general message for an
// answer that carries none.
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
    if (row && !row->traslationKey.empty()) {
      kit::ShowToast(row->traslationKey);
    } else {
      ShowToast(clubs::CannotJoin());
    }
  }
}

}  // namespace

void TeamInfoMembersPopupFiller::SetLeader() {
  if (membersScroll && membersScroll->settingsMenuController) {
    membersScroll->settingsMenuController->SetOpen(false);
  }
  const auto member = CurrentMember();
  if (!member) return;
  const auto clubId = context_ ? context_->ClubData().ID() : std::string();
  // The action keeps its own copies of the member and the club's id, so it concerns the member
  // named in the question even if another is picked or the list changes before the answer. It has
  // no owner and uses nothing of this filler.
  const auto confirm = MakeRef<navigation::ModalPopupContext<>>(
      PromiseFactory(kNoOwner, [member, clubId] { return HandOverLead(member, clubId); }),
      Localization::TextOr("Teams_PromoteMemberTitle", "PROMUOVI GIOCATORE"),
      Localization::Text("Team_PromoteLeaderDescription", member->DisplayName()),
      Localization::TextOr("Teams_ConfirmButton", "CONFERMA"), true);
  if (!NavigationBusy())
    Quietly(ServiceLocator::Navigator()->Open("TeamPromotionModalPopup", confirm));
}

void TeamInfoMembersPopupFiller::KickMember() {
  if (membersScroll && membersScroll->settingsMenuController) {
    membersScroll->settingsMenuController->SetOpen(false);
  }
  const auto member = CurrentMember();
  if (!member) return;
  const auto clubId = context_ ? context_->ClubData().ID() : std::string();
  // Unlike the question about the leader, this one takes an answer along: the bool tells
  // RemoveMember whether to ban the member as well as remove them.
  const auto confirm = MakeRef<navigation::ModalPopupContext<bool>>(
      Func<Promise<>(bool)>(
          kNoOwner, [member, clubId](bool ban) { return RemoveMember(member, clubId, ban); }),
      Localization::TextOr("Teams_KickMemberTitle", "RIMUOVI GIOCATORE"),
      Localization::Text("Teams_KickMemberDescription",
                         data::TreskUser::FormatUserName(member->DisplayName())),
      Localization::TextOr("Teams_KickButton", "RIMUOVI"), true);
  if (!NavigationBusy())
    Quietly(ServiceLocator::Navigator()->Open("TeamConfirmKickModalPopup", confirm));
}

// A popup without the toggle means no ban.
bool TeamKickChoice::GetArgs() { return ban && ban->IsOn(); }

}  // namespace tresk::clubs

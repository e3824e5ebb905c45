/*
 * Draws a club's members as rows and opens a balloon of actions at one of them. The scroller joins
 * users and scores into entries of its own and rebuilds the rows from these while it is active, or
 * once it becomes so. A tap on a row's menu button travels back to the scroller as an event with
 * the user id; the scroller sets the balloon's entries by grade and then toggles it at that
 * button. Rows and entries share the same user objects, so a new online status reaches a row
 * without a rebuild.
 */
#include "clubs/screens/team_member_list.h"

#include <tuple>

#include "cloud/presence/online_status_controller.h"
#include "cloud/users/user_data_manager.h"
#include "clubs/model/club_player.h"
#include "clubs/model/grade_widgets.h"
#include "clubs/model/leaderboard_entries.h"
#include "clubs/model/team_grade.h"
#include "clubs/settings/team_settings_events.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "navigation/balloons/balloon_menu.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

using data::TeamGrade;

// CompareTo is read by its sign alone: zero is the same grade, above zero means that the first one
// ranks higher.
bool AtLeast(TeamGrade grade, TeamGrade other) {
  return TeamGradeExtensions::CompareTo(grade, other) >= 0;
}

// Affiliate and whatever else has no case here gets the flag; a row hides the glyph for a grade
// below Affiliate.
std::string_view GradeGlyph(TeamGrade grade) {
  switch (grade) {
    case TeamGrade::Founder:
      return "crown";
    case TeamGrade::Vice:
      return "star";
    case TeamGrade::Associate:
      return "shield";
    default:
      return "flag";
  }
}

}  // namespace

// --- The member list ---

void TeamMemberListScroller::Fill(const List<Ref<data::TreskUser>>& users,
                                  const List<TreskLeaderboardEntry>& leaderboard) {
  members.Clear();
  for (const auto& user : users) {
    // The users set the order and the leaderboard is only looked up, so a member without a line in
    // it stays listed with a score of 0.
    const auto entry = leaderboard.Find(
        [&](const TreskLeaderboardEntry& line) { return line.userId == user->UserId; });
    members.Add({.user = user, .score = entry ? entry->score : 0});
  }
  if (GetNode().ActiveInHierarchy()) Reload();
}

void TeamMemberListScroller::Clear() {
  members.Clear();
  if (GetNode().ActiveInHierarchy()) Reload();
}

// Pass the whole club and not just the changes: a member missing from `updatedMembers` has the old
// status overwritten with an empty one.
void TeamMemberListScroller::UpdateOnlineStatus(const List<Ref<data::TreskUser>>& updatedMembers) {
  if (members.IsEmpty()) return;
  for (auto& entry : members) {
    const auto updated = updatedMembers.Find(
        [&](const Ref<data::TreskUser>& user) { return user->UserId == entry.user->UserId; });
    entry.user->SetOnlineStatus(updated ? (*updated)->OnlineStatus() : std::string());
  }
  // Redraws the lights alone, which leaves an open balloon as it is; Reload would close it.
  for (const auto& row : rows_) {
    if (row) row->RefreshCellView();
  }
}

void TeamMemberListScroller::SettingsButtonClicked(const std::string& userId, Node buttonPosition) {
  if (list) {
    // A list still gliding would carry the button away while the balloon opens at it.
    if (const auto scroll = list.GetInParent<ScrollRect>()) scroll->StopMovement();
  }
  onSettingsButtonClicked.Raise(userId);
  const auto entry =
      members.Find([&](const ClubMemberEntry& member) { return member.user->UserId == userId; });
  if (entry && memberSettingsBalloonFiller) {
    // Comes before the toggle, so that the balloon never opens on this member with the entries
    // allowed for the one before.
    memberSettingsBalloonFiller->Fill(entry->user->team.Grade());
  }
  if (!settingsMenuController) return;
  // The balloon opens below or above the member's row, and leaves the name it speaks of in sight.
  const auto row = rows_.Find([&](const Handle<TeamMemberListElement>& element) {
    return element && element->menuButton == buttonPosition;
  });
  settingsMenuController->clearOf = row ? (*row)->GetNode() : Node();
  // Moved from only here, since the search for the row above still compares against it.
  settingsMenuController->Toggle(std::move(buttonPosition));
}

// Rows are not reused: each call destroys them and builds one for each entry. The balloon closes
// first, as it points at a button and a row that are about to go.
void TeamMemberListScroller::Reload() {
  if (settingsMenuController) settingsMenuController->SetOpen(false);
  rows_.Clear();
  if (!list) return;
  list.DestroyChildren();
  const BuildScope scope;
  for (int index = 0; index < members.Count(); ++index) {
    const auto row = BuildTeamMemberRow(list, *members[index].user, elementHeight);
    // The event carries just the user id, so the lambda keeps this row's button to tell the
    // balloon where to open.
    row->onSettingsButtonClicked.Subscribe(
        this, [this, button = row->menuButton](const std::string& userId) {
          SettingsButtonClicked(userId, button);
        });
    row->Fill(members[index], index % 2 == 0);
    rows_.Add(row);
  }
}

// --- A member ---

// Every row is on paper of its own, so the alternating background is not drawn.
void TeamMemberListElement::Fill(const TeamMemberListScroller::ClubMemberEntry& entry,
                                 bool /*backgroundEnabled*/) {
  currentUser = entry.user;
  const auto users = ServiceLocator::UserDataManager();
  const bool mine = users && users->IsMe(currentUser->UserId);
  if (background) kit::Highlight(*background, mine);
  if (userInfo) userInfo->Fill(currentUser);
  if (onlineStatus) onlineStatus->SetStatus(currentUser->OnlineStatus());

  const auto me = data::CurrentUser();
  const auto myGrade = CurrentUserGrade();
  const auto grade = currentUser->team.Grade();
  // Holds for a player in the same club as the member, from Associate upward; without a current
  // user it is false.
  const bool manages = me && me->Team().Valid() && currentUser->team.id == me->Team().id &&
                       AtLeast(myGrade, TeamGrade::Associate);
  if (menuArea) menuArea.SetActive(manages);
  if (menuButton) {
    // The grade must be strictly higher, so a Vice gets no button on another Vice. The area around
    // it stays active even then, which keeps its space in the row.
    menuButton.SetActive(manages && !mine && TeamGradeExtensions::CompareTo(myGrade, grade) > 0);
  }
  const bool graded = AtLeast(grade, TeamGrade::Affiliate);
  if (gradeIconNew) {
    gradeIconNew->SetSprite(kit::SpriteNamed(GradeGlyph(grade)));
    gradeIconNew->GetNode().SetActive(graded);
  }
  if (gradeText) {
    gradeText->SetText(Text::Literal(TeamGradeExtensions::GetTranslation(grade)));
    gradeText->GetNode().SetActive(graded);
  }
}

void TeamMemberListElement::OnSettingsButtonClick() {
  if (currentUser) onSettingsButtonClicked.Raise(currentUser->UserId);
}

// With the user gone, a tap on the menu button and a status refresh do nothing until the next
// Fill.
void TeamMemberListElement::Clear() {
  currentUser = {};
  if (onlineStatus) onlineStatus->CloseBalloon();
  if (userInfo) userInfo->ClearUI();
  if (background) kit::Highlight(*background, false);
}

void TeamMemberListElement::RefreshCellView() {
  if (currentUser && onlineStatus) onlineStatus->SetStatus(currentUser->OnlineStatus());
}

// Builds and wires the widgets but shows no data: `member` gives just the node's name, and the
// caller must still call Fill. The badge takes the width that the other columns leave.
Handle<TeamMemberListElement> BuildTeamMemberRow(Node list, const data::TreskUser& member,
                                                 float height) {
  const auto row = kit::ListRow(list, "Member_" + member.DisplayName(), {.height = height});
  auto& element = row.node.Add<TeamMemberListElement>();
  element.background = row;
  const auto light = kit::Area(row, "Online", {24, 24});
  element.onlineStatus = cloud::BuildOnlineStatus(light);
  auto& badge = ui::OpensProfile(ui::BuildBadge(row, "Badge", 72));
  kit::place::Grow(badge.GetNode(), 1);
  element.userInfo = badge;
  const auto grade = kit::Column(row, "Rank", {.gap = 2});
  element.gradeIconNew = kit::Glyph(grade, "GradeIcon", "flag", {.size = 32});
  element.gradeText = kit::Caption(grade, "Grade");
  element.menuArea = kit::Area(row, "MenuArea", {72, 72}).node;
  element.menuButton =
      kit::IconButton(element.menuArea, "Menu",
                      {.icon = "more",
                       .size = 64,
                       .onClick = {element, &TeamMemberListElement::OnSettingsButtonClick}})
          .node;
  return element;
}

// --- The balloons ---

void MemberSettingsBalloonFiller::Fill(data::TeamGrade otherGrade) {
  const auto grade = CurrentUserGrade();
  // Every entry gets both grades and decides for itself whether it shows.
  for (const auto& entry : enabledIfGradeDependentAuthorizations) {
    if (entry) entry->SetActive(grade, otherGrade);
  }
}

void TeamBalloonMenuFiller::FillAndOpen() {
  // Entries are set before the balloon opens, so it appears with the ones the player's present
  // grade allows.
  for (const auto& entry : authorizations) {
    if (entry) entry->SetActiveForCurrentUser();
  }
  if (settingsButton) settingsButton->Fill();
  if (balloonController) balloonController->SetOpen(true);
}

ClubBalloonParts BuildClubBalloon(Node parent, Node viewport, std::string name) {
  const Node layer = kit::Layer(parent, name + "Layer").node;
  // A tap beside the balloon closes it.
  const Node shade = kit::Layer(layer, "Shade").node;
  // Created after the shade, so the card lies over it and a tap on an entry does not land on the
  // shade.
  const auto card = kit::Card(layer, name, {.gap = kit::kTight}).Width(320);
  auto& menu = card.Add<navigation::BalloonMenu>();
  menu.viewport = viewport;
  menu.positionOffset = {kit::kTight, 0};
  // The rails run down the edges, where the pointer's tip goes, so its base just meets the paper.
  constexpr float kReach = 21;
  // Keeps the pointer off the card's corners. The pointer is 22 long and a rail lies 21 outside
  // the edge, so its base overlaps the paper by 1.
  constexpr float kCorner = 28;
  menu.leftPointerRail = card.node.AddChild("LeftRail");
  menu.rightPointerRail = card.node.AddChild("RightRail");
  for (const auto& [rail, x, reach] : {std::tuple{menu.leftPointerRail, 0.f, -kReach},
                                       std::tuple{menu.rightPointerRail, 1.f, kReach}}) {
    // Without this the card's column would lay the rails out as entries and give them space.
    rail.Add<LayoutElement>().SetIgnoreLayout(true);
    rail.SetAnchors({x, 0}, {x, 1});
    rail.SetOffsets({reach, kCorner}, {reach, -kCorner});
  }
  // And along the top and bottom, for a balloon that opens below or above a row it leaves clear.
  menu.topPointerRail = card.node.AddChild("TopRail");
  menu.bottomPointerRail = card.node.AddChild("BottomRail");
  for (const auto& [rail, y, reach] : {std::tuple{menu.bottomPointerRail, 0.f, -kReach},
                                       std::tuple{menu.topPointerRail, 1.f, kReach}}) {
    rail.Add<LayoutElement>().SetIgnoreLayout(true);
    rail.SetAnchors({0, y}, {1, y});
    // Equal heights in both offsets make the rail a line. On the card's width of 320 it runs from
    // 28 to 292.
    rail.SetOffsets({kCorner, reach}, {-kCorner, reach});
  }
  menu.pointer = menu.rightPointerRail.AddChild("Pointer").Place(anchor::kCenter, {}, {22, 36});
  menu.pointer.SetPivot(anchor::kRight);
  kit::Picture(menu.pointer, "Tail", "ui/kit/balloon_tail").node.SetLocalRotation(90);
  // Sits on the layer, which stays active while shade and card are hidden.
  auto& controller = layer.Add<navigation::BalloonMenuController>();
  controller.menu = menu;
  controller.hasLayout = true;
  controller.left = true;
  kit::Tappable(shade, {controller, [&controller] { controller.SetOpen(false); }});
  // The shade follows the controller's events, so it goes away however the balloon was closed.
  controller.onOpen.Subscribe(controller, [shade] { shade.SetActive(true); });
  controller.onClose.Subscribe(controller, [shade] { shade.SetActive(false); });
  // No event has been raised yet, so the closed state is set by hand.
  shade.SetActive(false);
  card.node.SetActive(false);
  return {controller, card.node};
}

}  // namespace tresk::clubs

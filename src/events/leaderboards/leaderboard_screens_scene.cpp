/*
 * Builds the node trees of the leaderboard panel, the leaderboard popup and a club's ranking row,
 * and hands their nodes to the components that fill them. The panel and the popup each add a
 * filler, give it the weekly ranking and then share BuildRanking, which ties the type buttons, the
 * list, the spinner and the empty state to that filler. The list makes its cells with BuildRow.
 * The builders set no players, ranks or scores; these are left to the fillers and cells.
 */
#include "clubs/emblems/emblem_filler.h"
#include "clubs/model/team_data_filler.h"
#include "clubs/screens/club_screens.h"
#include "events/leaderboards/leaderboard_screens.h"
#include "navigation/screens.h"
#include "platform/base/format.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "store/currency/currency_panel.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::events {
namespace {

// Player rows, club rows and the cell size told to the recycling list all take this value, so one
// change keeps them in step.
constexpr float kRowHeight = 112;

/// The ranking the game names, while no source gives others.
Leaderboard Weekly() {
  // Both flags are set, so Name() and Description() look these strings up as text keys; without
  // the flags the keys themselves would be shown.
  return {.mName = "Leaderboard_Weekly",
          .nameIsLeanKey = true,
          .description = "Leaderboard_WeeklyDescription",
          .descriptionIsLeanKey = true,
          .id = "weekly"};
}

// A cell carries both the player line and the "…" caption for skipped ranks, because this one
// function builds the cells for either kind of row.
void BuildRow(Node row) {
  auto& cell = row.Add<LeaderboardScrollElement>();
  const auto paper = kit::AsListRow(row, {.height = kRowHeight});
  cell.currentUserBackground = kit::Layer(row, "Me").node;
  cell.currentUserBackground.SetActive(false);
  cell.userElement = kit::Row(row, "Player", {.gap = kit::kTight}).Fill().node;
  cell.position = kit::Number(cell.userElement, "Position");
  cell.userInfo = ui::BuildBadge(cell.userElement, "Badge");
  cell.score = kit::Number(cell.userElement, "Score", {}, {.tone = kit::Tone::Gold});
  cell.spaceElement = kit::Caption(row, "Gap", kit::Literal("…")).node;
  cell.alternateBackground = paper;
}

/// The type choice, the list, its spinner and the friends' empty state, in `column`.
void BuildRanking(Node column, LeaderboardFillerBase& filler) {
  // The order of the options fixes the order of the buttons: index 0 is everyone, index 1 the
  // friends. Reordering the options means swapping the two subscriptions below as well.
  const auto types = kit::Segments(
      column, "Type", {{"All", "Leaderboard_All"}, {"Friends", "Leaderboard_Friends"}});
  types.buttons[0]->onClick.Subscribe(filler, &LeaderboardFillerBase::ShowAll);
  types.buttons[1]->onClick.Subscribe(filler, &LeaderboardFillerBase::ShowFriends);
  filler.typeMarks = types.marks;
  const Node stack = column.AddChild("Stack").Stretch();
  // The flexible size in both directions lets the stack take the room the column has left. The
  // list, the spinner and the empty state lie over one another inside it.
  stack.Add<LayoutElement>(LayoutSizes{.flexible = 1}, LayoutSizes{.flexible = 1});
  const auto list = kit::RecyclingList(stack, "Ranking", {.gap = 4}).Fill();
  auto& scroller = list.node.Add<LeaderboardScroll>();
  scroller.scroller = list;
  // The size must match the height BuildRow gives its paper, or the rows would overlap or leave
  // gaps.
  scroller.prefab = {.cellIdentifier = "Rank", .build = BuildRow, .size = kRowHeight};
  list->SetSource(scroller);
  filler.scrollview = scroller;
  filler.spinner = kit::Spinner(stack, "Spinner").At(anchor::kCenter).node;
  // The filler gets the parent of the empty state, which is the glass, so that switching it off
  // removes the pane along with its text.
  filler.noFriends = kit::EmptyState(kit::Glass(stack, "NoFriends").Fill(), "Empty",
                                     {.icon = "trophy",
                                      .title = "Leaderboard_NoFriends_Title",
                                      .message = "Leaderboard_NoFriends"})
                         .node.Parent();
  filler.noFriends.SetActive(false);
}

}  // namespace

// Builds one club's row and gives its parts to the cell, with the club's name and emblem behind a
// TeamDataFiller of their own. The whole row is tappable and opens the club's info through the
// cell.
void BuildTeamLeaderboardRow(Node row) {
  auto& cell = row.Add<TeamLeaderboardElement>();
  cell.height = kRowHeight;
  const auto paper = kit::AsListRow(row, {.height = kRowHeight});
  cell.background = paper.node.AddChild("Background");
  kit::place::Fill(cell.background, {});
  // A quarter-opaque gold tint over the paper. It takes no raycasts, so it can't catch the taps
  // meant for the row.
  cell.background.Add<Image>(kit::color::kGold.WithAlpha(0.25f)).raycastTarget = false;
  const auto line = kit::Row(row, "Club", {.gap = kit::kTight}).Fill();
  // The medal picture and the rank number share this one square, so they lie in the same place.
  const auto place = kit::Area(line, "Place", {72, 72});
  cell.rankImage = kit::Picture(place, "RankIcon", "ui/things/medal_1", 64);
  for (const int medal : {1, 2, 3}) {
    // The icons are keyed by the rank as text: rank 2 is found under "2" and loads
    // "ui/things/medal_2".
    cell.rankSprites.icons.Add({ToText(medal), Sprite::Load(Format("ui/things/medal_{0}", medal))});
  }
  cell.rank = kit::Number(place, "Rank");
  auto& team = line.node.AddChild("Team").Add<clubs::TeamDataFiller>();
  kit::AsRow(team.GetNode(), {.gap = kit::kTight});
  team.emblemFiller = clubs::BuildEmblem(team.GetNode(), "Emblem", 72);
  team.teamName = kit::Title(team.GetNode(), "Name");
  cell.teamFiller = team;
  kit::Spacer(line);
  cell.score = kit::Number(line, "Score", {}, {.tone = kit::Tone::Gold});
  cell.prizesContainer = kit::Row(line, "Prizes", {.gap = kit::kTight}).node;
  // A row has room for two prizes, named "Prize1" and "Prize2".
  for (int k = 0; k < 2; ++k) {
    cell.prizes.Add(store::AmountPanel(cell.prizesContainer, Format("Prize{0}", k + 1)));
  }
  kit::Tappable(row, {cell, &TeamLeaderboardElement::OpenTeamInfo});
}

void BuildLeaderboardPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "Leaderboard_Title"});
  auto& filler = navigation::AddFiller<LeaderboardPanel>(panel);
  filler.defaultLeaderboard = Weekly();
  filler.tabs = {Weekly()};
  // The filler and the tabs point at each other: a chosen tab calls the filler's SelectTab, and
  // the filler keeps the controller to reach the tabs.
  auto& tabs = panel.Add<ui::TabsControllerLeaderboard>();
  tabs.showLeaderboard = {filler, &LeaderboardPanel::SelectTab};
  filler.tabsController = tabs;
  const auto column = kit::Column(frame, "Body", {.gap = kit::kGap}).Fill();
  filler.descriptionText = kit::Body(column, "Description");
  BuildRanking(column.node, filler);
}

void BuildMultiplayerLeaderboardPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Leaderboard_Title"});
  auto& filler = navigation::AddFiller<MultiplayerLeaderboardPopup>(popup);
  filler.leaderboard = Weekly();
  // The fixed area bounds the stretching list inside the card. Unlike the panel, the popup has
  // neither tabs nor a description.
  const auto column = kit::Area(card, "Body", {560, 640});
  BuildRanking(kit::AsColumn(column.node, {.gap = kit::kGap}).node, filler);
}

}  // namespace tresk::events

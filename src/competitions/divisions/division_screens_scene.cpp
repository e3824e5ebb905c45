/*
 * Builds the node trees of the divisions page and of its popups, and hands the filler components
 * the handles they later write to. The round view is filled through the events of the page's tab
 * panel, while the history is loaded by DivisionPageTabs when its tab is chosen. Popups take their
 * data through fillers registered with navigation, on the popup itself or on a node inside it.
 * Lists receive cell templates, whose build functions make a row's nodes and whose filler writes
 * the row's content. Order matters in a few places: a handle must be set before it is shared, and
 * views must be listed before one is selected.
 */
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "clubs/screens/team_main_panel.h"
#include "competitions/championship/championship_screens.h"
#include "competitions/divisions/division_boosters.h"
#include "competitions/divisions/division_round_leaderboard.h"
#include "competitions/divisions/division_screens.h"
#include "competitions/divisions/division_widgets.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/view.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::competitions {
namespace {

// Used for the row's own cellSize and for its template's size, so that the list reserves just the
// height that a row takes.
constexpr float kMemberRowHeight = 104;
// Also enters the padding at the ends of the divisions' scroll, so a change here keeps the first
// and last crest centred.
constexpr float kCrestCellSize = 132;
/// The popups of a round's clubs, as wide as a popup stands clear of the screen's sides.
constexpr float kDivisionBoardWidth = kit::kWidePopup;

/// A crest cell of the divisions' scroll and grid, with the division's name or without.
CellTemplate CrestCell(const char* identifier, float crestSize, bool named, float width) {
  // The build function runs after this call has returned, so it copies the size, the flag and the
  // width instead of referring to them.
  return {.cellIdentifier = identifier,
          .build =
              [crestSize, named, width](Node node) {
                auto& cell = node.Add<DivisionCrestScrollElement>();
                // One width serves both portrait and landscape, and replaces the default of 150.
                // It has to equal the template's size below.
                cell.cellSizeP = cell.cellSizeL = width;
                kit::AsColumn(node, {.gap = 0});
                // The extra height is room for the name: a crest of 96 gives a cell 136 high with
                // a name and 104 without.
                node.SetSize({width, crestSize + (named ? 40 : 8)});
                cell.crestElementFiller = BuildDivisionCrest(node, "Crest", crestSize, named);
              },
          .size = width};
}

// Two templates of equal width that differ in identifier and in the name under the crest, so a
// list can use either without a change of its spacing. With the default width, crests of 96 stand
// 132 - 96 = 36 apart in a list without a gap.
List<CellTemplate> CrestCells(float crestSize, float width = kCrestCellSize) {
  return {CrestCell(DivisionGraphics::kCrestCell, crestSize, true, width),
          CrestCell(DivisionGraphics::kCrestOnlyCell, crestSize, false, width)};
}

/// Chooses between the round and the history, and loads the history when it is chosen.
class DivisionPageTabs : public Component {
 public:
  // Index 0 is the round and 1 the history, the order in which BuildDivisionsPage fills both
  // lists. The loop counts the views but also reads the marks, so there must be at least as many
  // marks as views. Select(1) turns the first view and mark off and the second on, then starts the
  // load without waiting for it.
  void Select(int index) {
    for (int i = 0; i < views.Count(); ++i) {
      views[i].SetActive(i == index);
      marks[i].SetActive(i == index);
    }
    if (index == 1) LoadHistory().Forget();
  }

  List<Node> views;
  List<Node> marks;
  Handle<DivisionsTeamHistoryFiller> history;

 private:
  // Drops the cached history first, so each choice of the tab asks for the rounds again and a
  // round finished in the meantime can appear. When no context comes back, nothing is filled and
  // the tab keeps what it showed before.
  Task<> LoadHistory() {
    auto& provider = Shared<DivisionHistoryContextProvider>();
    provider.InvalidateCachedContext();
    const auto context = co_await Settled(provider.GetContext());
    if (context && history) history->Fill(context.Value());
  }
};

// Adds a view that fills the parent and registers it under its name, the key that
// DivisionStates::Show is given. The name is copied into the node first and moved into the list
// after; the other way round, the node would get a moved-from string.
Node State(DivisionStates& states, Node parent, std::string name) {
  const auto view = kit::Column(parent, name, {.align = anchor::kTop}).Grow();
  states.states.Add({std::move(name), view.node});
  return view.node;
}

void BuildRoundView(Node parent, DivisionRoundTabFiller& filler) {
  const auto header = kit::Row(parent, "Header", {.gap = 16});
  filler.header = header.node;
  filler.noRoundDivisionCrest = BuildDivisionCrest(header, "Crest", 96, true);
  // A long division's name wraps under its crest, and leaves the round's dates their one line.
  kit::place::Fix(filler.noRoundDivisionCrest->GetNode(), 0, 160);
  const auto info = kit::Column(header, "Info", {.gap = 4}).Grow();
  kit::Caption(info, "Label", "Divisions_CurrentRound");
  filler.roundDates.Add(kit::Body(info, "Dates", {}, {.oneLine = true}));
  auto& booster = BuildDivisionBoosterIcon(header, "Booster", 72);
  booster.autofill = true;
  kit::Tappable(booster.GetNode(), navigation::Opens(kDivisionBoosterPopup));
  kit::SecondaryButton(header, "Players",
                       {.label = "Divisions_Players",
                        .icon = "people",
                        .small = true,
                        .onClick = {filler, &DivisionRoundTabFiller::OpenPlayers}});

  // Sits on the same node as the round's filler and holds the four views below: Leaderboard,
  // NoMatches, NoTeam and Maintenance. The header is not among them, so a change of state leaves
  // it alone.
  auto& states = parent.Add<DivisionStates>();
  filler.tabState = states;
  const Node board = State(states, parent, "Leaderboard");
  // Room at both ends, so that the first and the last crest can rest in the middle too.
  const float ends = (kReferenceResolution.x - 2 * kit::kMargin - kCrestCellSize) / 2;
  // The padding is half of what one cell leaves free, so the first crest's centre lies at (width -
  // 132) / 2 + 66, which is width / 2. The gap stays 0 because the cells carry their own spacing.
  const auto crests = kit::RecyclingList(
      board, "Divisions", {.horizontal = true, .gap = 0, .padding = {.left = ends, .right = ends}});
  // A cell without a name is 96 + 8 = 104 high and fits; one with a name would need 136.
  crests.Height(112);
  crests->snapping = true;
  auto& scroll = crests.node.Add<DivisionsScroll>();
  scroll.scroller = crests;
  scroll.scrollType = DivisionScrollType::OnlyCrest;
  scroll.cellTemplates = CrestCells(96);
  filler.divisionsScroll = scroll;
  auto& rounds = board.Add<DivisionRoundCountFiller>();
  rounds.roundCount = kit::Caption(board, "RoundsPlayed", {}, {.tone = kit::Tone::Muted});
  // Links the scroll to the caption under it, whose text depends on the division that the scroll
  // rests on.
  scroll.roundCount = rounds;
  filler.notParticipating =
      kit::Caption(board, "NotParticipating", "Divisions_NotParticipating").node;
  filler.divisionRoundLeaderboardScroller =
      BuildDivisionRoundLeaderboard(kit::Column(board, "List", {.gap = 0}).Grow().node);

  const Node noMatches = State(states, parent, "NoMatches");
  // A second set of states inside the NoMatches view: Enabled or Disabled can be seen only while
  // the outer set shows NoMatches.
  auto& division = noMatches.Add<DivisionStates>();
  filler.divisionState = division;
  const auto enabled = kit::EmptyState(kit::Glass(noMatches, "Enabled"), "Empty",
                                       {.icon = "trophy",
                                        .title = "Divisions_NoMatchesTitle",
                                        .message = "Divisions_NoMatchesMessage"});
  // The parent is registered, not the empty state itself, so that the glass panel around the words
  // is hidden along with them.
  division.states.Add({"Enabled", enabled.node.Parent()});
  const auto disabled = kit::EmptyState(
      kit::Glass(noMatches, "Disabled"), "Empty",
      {.icon = "clock", .title = "Divisions_NoRoundTitle", .message = "Divisions_NoRoundMessage"});
  division.states.Add({"Disabled", disabled.node.Parent()});

  const Node noTeam = State(states, parent, "NoTeam");
  kit::EmptyState(
      kit::Glass(noTeam, "Glass"), "Empty",
      {.icon = "people", .title = "Divisions_NoTeamTitle", .message = "Divisions_NoTeamMessage"});
  auto& grid = noTeam.Add<DivisionsGridFiller>();
  grid.gridLayout = kit::Grid(noTeam, "Crests", {.cell = {200, 150}, .columns = 3}).node;
  // The width repeats the grid's column of 200. Both kinds of cell, 136 and 104 high, fit its
  // height of 150.
  grid.cellTemplates = CrestCells(96, 200);
  filler.divisionsGridWithoutTeam = grid;

  const Node maintenance = State(states, parent, "Maintenance");
  kit::EmptyState(kit::Glass(maintenance, "Glass"), "Empty",
                  {.icon = "settings",
                   .title = "Divisions_MaintenanceTitle",
                   .message = "Divisions_MaintenanceMessage"});
  // What the tab shows until its first fill. It comes after all four views are registered, so that
  // the choice covers each of them.
  states.Show("NoMatches");
}

constexpr float kHistoryRowHeight = 128;

// Its 88 by 88 matches the crest's size and the room kept for it in the row; change the three
// together.
void BuildHistoryDeltaCrest(Node node) {
  node.SetSize({88, 88});
  kit::place::At(BuildDivisionDeltaCrest(node, "Crest", 88).GetNode(), anchor::kCenter, {});
}

void BuildHistoryRow(Node node) {
  auto& row = node.Add<DivisionsTeamHistoryScrollElement>();
  row.cellSize = kHistoryRowHeight;
  // The paper is 120 high in a cell of 128. The list has no gap, so these 8 are what separates one
  // round from the next.
  const auto paper = kit::AsListRow(node, {.height = kHistoryRowHeight - 8});
  row.crestContainer = kit::Area(paper, "CrestRoom", {88, 88}).node;
  // Only the template is stored here. The room beside it has a fixed size, so the row's texts do
  // not shift when the crest is made later.
  row.deltaCrestTemplate = BuildHistoryDeltaCrest;
  const auto info = kit::Column(paper, "Info", {.gap = 2}).Grow();
  row.dateRangeLabel = kit::Body(info, "Dates");
  const auto place = kit::Row(info, "Place", {.gap = 6});
  kit::Caption(place, "Label", "Divisions_FinalPosition");
  row.finalPositionLabel = kit::Number(place, "Value");
  row.teamsLeaderboardButton =
      kit::IconButton(paper, "Teams",
                      {.icon = "trophy",
                       .size = 72,
                       .onClick = {row, &DivisionsTeamHistoryScrollElement::OpenPopupTeams}})
          .node;
  row.playersLeaderboard =
      kit::IconButton(paper, "Players",
                      {.icon = "people",
                       .size = 72,
                       .onClick = {row, &DivisionsTeamHistoryScrollElement::OpenPopupPlayers}})
          .node;
}

void BuildHistoryView(Node parent, DivisionsTeamHistoryFiller& filler) {
  filler.subTitle = kit::Caption(parent, "SubTitle");
  const auto list = kit::RecyclingList(parent, "History", {.gap = 0}).Grow();
  auto& scroll = list.node.Add<DivisionsTeamHistoryScrollFiller>();
  scroll.scroller = list;
  scroll.prefabElement = {
      .cellIdentifier = "Round", .build = BuildHistoryRow, .size = kHistoryRowHeight};
  filler.scroll = scroll;
  const auto empty = kit::EmptyState(kit::Glass(parent, "NoHistory"), "Empty",
                                     {.icon = "calendar",
                                      .title = "Divisions_NoHistoryTitle",
                                      .message = "Divisions_NoHistoryMessage"});
  filler.noHistoryContainer = empty.node.Parent();
  // Hidden at first, so that the page does not claim an empty history before one has been loaded.
  filler.noHistoryContainer.SetActive(false);
}

void BuildDivisionTeamRow(Node node) {
  auto& row = node.Add<DivisionTeamLeaderboardScrollElement>();
  row.cellSize = kMemberRowHeight;
  const auto paper = kit::AsListRow(node, {.height = kMemberRowHeight - 4});
  row.background = paper;
  // The rank and the points have fixed widths and the badge takes what is left, which keeps the
  // columns in line from row to row.
  row.rank = kit::Number(paper, "Rank").Width(56);
  row.userInfo = ui::BuildBadge(paper, "Badge", 72);
  row.userInfo->HideLevelAndBadges();
  kit::place::Grow(row.userInfo->GetNode(), 1);
  row.points = kit::Number(paper, "Points").Width(100);
  row.notParticipating = kit::Caption(paper, "NotParticipating", "Divisions_NotParticipatingShort");
  row.notParticipating->GetNode().SetActive(false);
  const auto chest = kit::Area(paper, "Chest", {72, 72});
  row.reward = kit::Icon(chest, "Reward", {.size = 64}).At(anchor::kCenter);
  // The tap belongs to the icon of 64, not to the whole area of 72 around it.
  kit::Tappable(row.reward->GetNode(),
                {row, &DivisionTeamLeaderboardScrollElement::OpenChestPreview});
}

// Builds the dates, the prison counter and the member list for both popups that show a round's
// players, and sets the filler's handles on the way. The height is the list's own: 760 shows about
// seven rows of 104, and 700 a little under seven.
void MemberRows(Node popup, Node parent, DivisionTeamLeaderboardFiller& filler, float height) {
  const auto header = kit::Row(parent, "Header", {.gap = 12});
  filler.date = kit::Body(header, "Date");
  filler.textLimitedTimeOnly = kit::Tag(header, "LimitedTime", "LimitedTimeEvent", kit::Hue::Gold);
  // The handle is the tag's text, so its parent is switched off to hide the whole tag. Showing it
  // again takes the parent too: activating the text alone would leave it hidden.
  filler.textLimitedTimeOnly->GetNode().Parent().SetActive(false);
  const auto prison = kit::Row(parent, "Prison", {.gap = 8});
  kit::Icon(prison, "Icon", {.sprite = "competitions/prison", .size = 48});
  filler.textPrisonCounter = kit::Number(prison, "Counter");
  filler.containerPrison = prison.node;
  prison.node.SetActive(false);
  const auto list = kit::RecyclingList(parent, "Members", {.gap = 0}).Height(height);
  auto& scroll = list.node.Add<DivisionTeamLeaderboardScroll>();
  scroll.scroller = list;
  scroll.rowTemplate = {
      .cellIdentifier = "Member", .build = BuildDivisionTeamRow, .size = kMemberRowHeight};
  // The scroll sits on the list's node, not on the popup's, so it is connected by hand to receive
  // the popup's context.
  navigation::ConnectFiller(popup, scroll);
}

}  // namespace

void BuildDivisionsPage(Node page, Node panel) {
  (void)panel;
  auto& tabs = page.Add<DivisionPageTabs>();
  const auto segments = kit::Segments(
      page, "DivisionTabs", {{"Round", "Divisions_TabRound"}, {"History", "Divisions_TabHistory"}});
  const auto round = kit::Column(page, "Round", {.align = anchor::kTop}).Grow();
  const auto history = kit::Column(page, "History", {.align = anchor::kTop}).Grow();
  auto& roundFiller = round.node.Add<DivisionRoundTabFiller>();
  BuildRoundView(round.node, roundFiller);
  auto& historyFiller = history.node.Add<DivisionsTeamHistoryFiller>();
  BuildHistoryView(history.node, historyFiller);
  tabs.views = {round.node, history.node};
  tabs.marks = {segments.marks[0], segments.marks[1]};
  tabs.history = historyFiller;
  for (int i = 0; i < 2; ++i) {
    // The index is copied because the loop's variable is gone by the time of a click. The tabs are
    // a component of the page, so the reference to them outlasts this function.
    segments.buttons[i]->onClick.Subscribe(tabs, [&tabs, i] { tabs.Select(i); });
  }
  // Needs the views and marks set above. Index 0 starts no history load.
  tabs.Select(0);
  // Without a tab panel on the page the views are still built, but nothing here feeds the round.
  // With one, entering, an update and a dirty context all lead to the same Fill, which must
  // therefore bear being run repeatedly.
  if (const auto tab = page.Get<clubs::TeamTabPanel>()) {
    tab->contextProvider = Shared<TeamDivisionController>();
    tab->OnEnter.Subscribe(roundFiller, &DivisionRoundTabFiller::Fill);
    tab->onContextUpdate.Subscribe(roundFiller, &DivisionRoundTabFiller::Fill);
    tab->onContextDirty.Subscribe(roundFiller, &DivisionRoundTabFiller::Fill);
  }
}

void BuildDivisionRoundLeaderboardPopup(Node popup) {
  auto& filler = navigation::AddFiller<DivisionRoundLeaderboardPopupFiller>(popup);
  // Its close leads back to what opened it: the round's popup, with its chest still to open.
  const auto card = kit::PopupCard(
      popup, {.title = "Divisions_RoundLeaderboardTitle",
              .onClose = {filler, &DivisionRoundLeaderboardPopupFiller::BackToCheckpoint},
              .width = kDivisionBoardWidth});
  const auto header = kit::Row(card, "Header", {.gap = 16});
  // The header's crest and dates are the round header's to fill, the division's name the popup's.
  filler.header = header.node;
  auto& roundHeader = navigation::ConnectFiller(popup, header.node.Add<DivisionBaseInfoFiller>());
  roundHeader.divisionCrest = BuildDivisionCrest(header, "Crest", 88, false);
  const auto info = kit::Column(header, "Info", {.gap = 4}).Grow();
  filler.roundNameLabel = kit::Heading(info, "Division");
  roundHeader.dates = kit::Body(info, "Date");
  // The column around the board sets its height: 760 here, 640 in the champions popup, and the
  // room left over in the round tab.
  filler.divisionRoundLeaderboardScroller =
      BuildDivisionRoundLeaderboard(kit::Column(card, "List", {.gap = 0}).Height(760).node);
}

void BuildDivisionTeamBalloonPanel(Node panel) {
  const Node paper = ui::BalloonFrame(panel, 440);
  auto& filler = navigation::AddFiller<DivisionTeamLeaderboardChestFiller>(panel);
  filler.prizeFiller =
      kit::Row(paper, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
}

void BuildDivisionsTeamLeaderboard(Node popup) {
  auto& filler = navigation::AddFiller<DivisionTeamLeaderboardFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Divisions_PlayersTitle"});
  MemberRows(popup, card, filler, 760);
}

void BuildDivisionsHistoryContributionPopup(Node popup) {
  auto& filler = navigation::AddFiller<DivisionTeamLeaderboardFiller>(popup);
  auto& contribution = navigation::AddFiller<DivisionsHistoryContributionPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Divisions_ContributionTitle"});
  MemberRows(popup, card, filler, 700);
  // Both fillers write to one label. MemberRows creates it, so the handle can be copied only after
  // that call; earlier it would still be empty.
  contribution.date = filler.date;
}

void BuildDivisionChampionsPopup(Node popup) {
  auto& filler = navigation::AddFiller<DivisionChampionsPopupFiller>(popup);
  const auto card =
      kit::PopupCard(popup, {.title = "Divisions_ChampionsTitle", .width = kDivisionBoardWidth});
  const auto header = kit::Row(card, "Header", {.gap = 16});
  filler.header = header.node;
  filler.divisionCrestElementFiller = BuildDivisionCrest(header, "Crest", 96, true);
  const auto info = kit::Column(header, "Info", {.gap = 4}).Grow();
  filler.currentDivision =
      kit::Tag(info, "Current", "Divisions_YourDivision", kit::Hue::Green).node;
  filler.totalTeams = kit::Body(info, "Teams");
  filler.textActiveWindowDates = kit::Caption(info, "Dates");
  filler.textLimitedTimeOnly = kit::Tag(info, "LimitedTime", "LimitedTimeEvent", kit::Hue::Gold);
  filler.textLimitedTimeOnly->GetNode().Parent().SetActive(false);
  filler.championshipInfoButton =
      kit::IconButton(header, "ChampionshipInfo",
                      {.icon = "info",
                       .hue = kit::Hue::Blue,
                       .size = 64,
                       .onClick = navigation::Opens(kTeamChampionshipInfoPanel)})
          .node;
  // Hidden until a fill decides otherwise. Its click opens the panel directly and needs no method
  // of the filler.
  filler.championshipInfoButton.SetActive(false);
  filler.textNoDataNormal = kit::Body(card, "NoData", "Divisions_ChampionsNoData");
  filler.textNoDataChampionship =
      kit::Body(card, "NoDataChampionship", "Divisions_ChampionsNoDataChampionship");
  filler.list =
      BuildDivisionRoundLeaderboard(kit::Column(card, "List", {.gap = 0}).Height(640).node);
}

void BuildDivisionUpdatePopup(Node popup) {
  auto& filler = navigation::AddFiller<DivisionUpdatePopupFiller>(popup);
  // The card has no close of its own, so closing goes through the Close button below and runs the
  // filler's own Close.
  const auto card = kit::PopupCard(popup, {.closable = false});
  filler.labelTitle = kit::Title(card, "Title");
  const auto top = kit::Row(card, "Club", {.gap = 24});
  // The emblem, the delta crest, the medal and the prison are all built side by side, 150 + 130 +
  // 110 + 110 wide with three gaps of 24, or 572 if all were shown. The filler keeps a handle to
  // each, to suit the row to the round's outcome.
  filler.emblemFiller = clubs::BuildEmblem(top, "Emblem", 150);
  filler.deltaCrest = BuildDivisionDeltaCrest(top, "Delta", 130);
  filler.divisionVanityFiller = BuildDivisionVanity(top, "Medal", 110);
  filler.divisionVanityFiller->ignoreExpiration = true;
  filler.championshipPrisonFiller = BuildChampionshipPrison(top, "Prison", 110, true);
  const auto won = kit::Column(card, "DivisionWon", {.gap = 4});
  kit::Heading(won, "Text", "Divisions_DivisionWon");
  filler.divisionWon = won.node;
  const auto description = kit::Column(card, "RankDescription", {.gap = 4});
  filler.roundOutcomeDescription = kit::Body(description, "Text");
  filler.rankDescription = description.node;
  const auto numbers = kit::Row(card, "Numbers", {.gap = 32});
  const auto place = kit::Column(numbers, "Position", {.gap = 2});
  kit::Caption(place, "Label", "Divisions_FinalPosition");
  filler.position = kit::Display(place, "Value");
  const auto points = kit::Column(numbers, "Score", {.gap = 2});
  kit::Caption(points, "Label", "Divisions_Points");
  filler.score = kit::Display(points, "Value");
  kit::LinkButton(card, "Leaderboard",
                  {.label = "Divisions_SeeLeaderboard",
                   .onClick = {filler, &DivisionUpdatePopupFiller::OpenPopup}});
  filler.redeemButton = kit::Button(card, "Redeem",
                                    {.label = "Divisions_Redeem",
                                     .hue = kit::Hue::Gold,
                                     .onClick = {filler, &DivisionUpdatePopupFiller::Redeem}})
                            .node;
  filler.closeButton = kit::Button(card, "Close",
                                   {.label = "Divisions_Continue",
                                    .onClick = {filler, &DivisionUpdatePopupFiller::Close}})
                           .node;
}

// The filler's Fill is empty, so everything the popup says is set here by its text keys. Continue
// is the one button built, and it runs OnClick_Continue.
void BuildDivisionEndPopup(Node popup) {
  auto& filler = navigation::AddFiller<DivisionEndPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Divisions_EndTitle", .closable = false});
  kit::Icon(card, "Icon", {.sprite = "ui/things/trophy", .size = 160});
  kit::Body(card, "Message", "Divisions_EndMessage");
  kit::Button(card, "Continue",
              {.label = "Divisions_Continue",
               .onClick = {filler, &DivisionEndPopupFiller::OnClick_Continue}});
}

}  // namespace tresk::competitions

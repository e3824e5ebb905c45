/*
 * Builds the nodes of the leaderboard panel and of the past wars' list, and wires them to the
 * components that fill them. Each tab's page gets a header and a member list, and the panel's
 * builder hands their parts to one filler that serves both clubs. Rows are templates that the
 * recycling lists build and then fill again for other data, so their builders only lay out parts
 * and placeholders. A change of tab goes back to the filler, which switches the headers.
 */
#include "club_wars/team_war/team_war_leaderboard.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "competitions/divisions/division_widgets.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/tabs/tabs_controller.h"

namespace tresk::club_wars {
namespace {

// Shared by the row's own `size` and the list's template, which must agree. The paper inside is
// lower by `kTight`.
constexpr float kMemberHeight = 112;

void BuildMemberRow(Node node) {
  auto& row = node.Add<TeamWarPlayerLeaderboardScrollElement>();
  row.size = kMemberHeight;
  const auto paper = kit::AsListRow(node, {.height = kMemberHeight - kit::kTight});
  // As wide for 1 as for 12, so that the portraits stand in one column.
  row.rank = kit::Number(paper, "Rank", kit::Literal("-")).Width(48);
  row.userInfo = ui::OpensProfile(ui::BuildBadge(paper, "Badge", 72));
  kit::place::Grow(row.userInfo->GetNode(), 1);
  const auto score = kit::Row(paper, "Balls", {.gap = 4});
  // The ball and the tag exclude each other: the row's `Fill` shows the ball for a member who
  // takes part and the tag for one who does not. The number stands outside both, so it stays
  // visible either way.
  row.partecipating =
      kit::Icon(score, "Partecipating", {.sprite = "club_wars/team_war/ball", .size = 40}).node;
  row.score = kit::Number(score, "Score", kit::Literal("0"));
  row.notPartecipating =
      kit::Tag(paper, "NotPartecipating", "TeamWar_Leaderboard_NotPartecipating", kit::Hue::Red)
          .node;
}

// The caption is built without words, since `Fill` writes them with the current threshold when the
// cell is drawn.
void BuildBarRow(Node node) {
  auto& bar = node.Add<TeamWarPlayerLeaderboardBar>();
  const auto band = kit::Well(node, "Band", {.gap = kit::kTight});
  bar.text = kit::Caption(band, "Text");
}

TeamWarPlayerLeaderboardScroller& BuildMembers(Node page) {
  const Node noData = kit::Caption(page, "NoData", "TeamWar_Leaderboard_NoData").node;
  const auto list = kit::RecyclingList(page, "Members", {.gap = 4});
  auto& scroller = page.Add<TeamWarPlayerLeaderboardScroller>();
  scroller.scroller = list;
  scroller.prefab = {
      .cellIdentifier = "Member", .build = Template(BuildMemberRow), .size = kMemberHeight};
  // Setting `build` is also what makes the scroller's `Fill` add the bar's row, and the 80 is what
  // `GetCellViewSize` answers for it.
  scroller.bar = {.cellIdentifier = "Bar", .build = Template(BuildBarRow), .size = 80};
  scroller.noData = noData;
  // Comes after the templates, because from here on the list may ask the scroller for cells and
  // sizes.
  list->SetSource(Handle<IListSource>(scroller));
  return scroller;
}

// One club's header as built, handed back so that the caller can give each part to the filler's
// matching side.
struct Header {
  Node node;
  Handle<clubs::EmblemFiller> emblem;
  Handle<Button> open;
  Handle<Text> name;
  Handle<Text> score;
  Handle<competitions::DivisionVanityFiller> vanity;
};

// Both clubs' headers come from here and differ only in page, name and tap. `open` is bound to the
// emblem's own node, so a tap elsewhere on the card does not open the club.
Header BuildHeader(Node page, std::string name, const Action<>& open) {
  const auto card = kit::Card(page, std::move(name), {.gap = kit::kTight});
  const auto line = kit::Row(card, "Club", {.gap = kit::kTight});
  Header header{.node = card.node};
  header.emblem = clubs::BuildEmblem(line, "Emblem", 96);
  header.open = kit::Tappable(header.emblem->GetNode(), open);
  header.open->disabledTint = Color::White();  // a bot club's emblem, drawn as any other
  const auto names = kit::Column(line, "Names", {.gap = 4});
  const auto title = kit::Row(names, "Title", {.gap = 4});
  header.name = kit::Heading(title, "Name");
  header.vanity = competitions::BuildDivisionVanity(title, "Vanity", 48);
  header.score = kit::Caption(names, "Score");
  return header;
}

}  // namespace

void BuildTeamWarLeaderboardPanel(Node panel) {
  auto& filler = navigation::AddFiller<TeamWarLeaderboardPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "TeamWar_Leaderboard"});
  // The order of the tabs matters: `SwitchHeaderTeam` takes id 0 as our club, and the pages below
  // are used by the same index. Swapping the tabs means changing both.
  const auto tabs = kit::Tabs(
      frame, "Tabs", {{"Us", "TeamWar_Leaderboard_Us"}, {"Them", "TeamWar_Leaderboard_Them"}});
  const auto ours = BuildHeader(tabs.pages[0], "OurHeader",
                                {filler, &TeamWarLeaderboardPanelFiller::OpenOurTeam});
  const auto theirs = BuildHeader(tabs.pages[1], "TheirHeader",
                                  {filler, &TeamWarLeaderboardPanelFiller::OpenTheirTeam});
  filler.ourHeader = ours.node;
  filler.theirHeader = theirs.node;
  filler.ourTeamInfo = ours.open;
  filler.theirTeamInfo = theirs.open;
  // The filler draws a list of emblems for each club; this panel has one apiece.
  filler.ourEmblems = {ours.emblem};
  filler.theirEmblems = {theirs.emblem};
  filler.ourTeamName = ours.name;
  filler.theirTeamName = theirs.name;
  filler.ourTeamScore = ours.score;
  filler.theirTeamScore = theirs.score;
  filler.ourDivisionVanityFiller = ours.vanity;
  filler.theirDivisionVanityFiller = theirs.vanity;
  filler.ourScroll = BuildMembers(tabs.pages[0]);
  filler.theirScroll = BuildMembers(tabs.pages[1]);
  // Subscribed once both headers are in the filler, so that a switch finds them.
  tabs->OnTabChanged.Subscribe(filler, &TeamWarLeaderboardPanelFiller::SwitchHeaderTeam);
}

// Puts the history's component on the list's own node and returns it for the caller to fill. Until
// `Fill` is called it has no cells at all, not even the title.
TeamWarHistoricalScroller& BuildTeamWarHistory(Node parent, std::string name) {
  const auto list = kit::RecyclingList(parent, std::move(name), {.gap = 4});
  auto& history = list.node.Add<TeamWarHistoricalScroller>();
  history.scroller = list;
  // With the title at 72 and a war at 96, three wars take 72 + 3 * 96 = 360, the gaps aside.
  history.titlePrefab = {
      .cellIdentifier = "Title",
      .build = Template([](Node node) { kit::Heading(node, "Title", "TeamWar_History_Title"); }),
      .size = 72};
  history.cellView = {
      .cellIdentifier = "War",
      .build = Template([](Node node) {
        auto& cell = node.Add<TeamWarHistoricalScrollCellView>();
        // A node apart from the line, so that `Fill` can hide the background on every other row
        // and leave the contents alone.
        cell.bg = kit::Layer(node, "Background").node;
        const auto line = kit::Row(node, "Line", {.gap = kit::kTight});
        cell.date = kit::Caption(line, "Date");
        cell.ourEmblem = clubs::BuildEmblem(line, "OurEmblem", 56);
        cell.ourName = kit::Body(line, "OurName");
        // The crowns are built on both sides, mirrored around the scores, and `Fill` shows the
        // winner's, or neither after a tie.
        cell.ourCrown = kit::Icon(line, "OurCrown", {.sprite = "\U0001F451", .size = 32}).node;
        cell.ourScore = kit::Number(line, "OurScore");
        cell.theirScore = kit::Number(line, "TheirScore");
        cell.theirCrown = kit::Icon(line, "TheirCrown", {.sprite = "\U0001F451", .size = 32}).node;
        cell.theirName = kit::Body(line, "TheirName");
        cell.theirEmblem = clubs::BuildEmblem(line, "TheirEmblem", 56);
      }),
      .size = 96};
  return history;
}

}  // namespace tresk::club_wars

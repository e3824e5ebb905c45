/*
 * Builds the war log panel in code: a frame with three tabs, the first holding the filters and the
 * log, the other two a board each. The small build functions are stored in cell templates, so they
 * run when a list needs a new cell and not when the panel is built. They add the cell component
 * and set the handles that its filling later writes through. The main function comes last and ties
 * the filter buttons, the list and the boards to the panel's filler.
 */
#include "chat/widgets/chat_widgets.h"
#include "club_wars/medieval_war/medieval_war_leaderboard.h"
#include "club_wars/medieval_war/screens/medieval_war_log.h"
#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/list_view.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::club_wars {
namespace {

using enum MedievalWarLogMessageType;

// Used both for the cell and for its template, so the height the list reserves matches the row
// that is built.
constexpr float kRow = 112;
constexpr float kMemberHeight = 112;

/// A row of the log: an icon of its kind, the sentence and the time.
template <class Cell>
void BuildEntry(Node node, std::string_view icon, bool emblem = false, bool ingredient = false) {
  auto& cell = node.Add<Cell>();
  cell.size = kRow;
  // The paper is shorter than the row by kTight, which leaves a gap between neighbouring rows.
  const auto paper = kit::AsListRow(node, {.height = kRow - kit::kTight});
  const auto alternate = kit::Layer(paper, "Alternate");
  kit::Well(alternate, "Tint").Fill();
  // The whole layer is handed over, so switching this one node shows or hides the tint.
  cell.alternateBackground = alternate.node;
  // The choice must be made at compile time, because emblem and icon exist only in these two cell
  // types and a plain if would not compile for the others. In both branches the icon argument goes
  // unused, which is why their callers pass an empty one.
  if constexpr (std::is_same_v<Cell, MedievalWarLogMessageAttacked>) {
    cell.emblem = clubs::BuildEmblem(paper, "Emblem", 56);
  } else if constexpr (std::is_same_v<Cell, MedievalWarLogMessageDragonDonation>) {
    cell.icon = kit::Icon(paper, "Ingredient", {.size = 56});
  } else {
    // The sprite string is either an emoji or the path of an image, as the stone of the repair
    // donation shows.
    kit::Icon(paper, "Kind", {.sprite = std::string(icon), .size = 56});
  }
  (void)emblem;
  (void)ingredient;
  const auto words = kit::Column(paper, "Words", {.gap = 2, .align = anchor::kLeft});
  // The words take the width left over by the icon, so long sentences get as much room as the row
  // allows.
  kit::place::Grow(words, 1);
  cell.text = kit::Body(words, "Text", {}, {.align = kit::Align::Left});
  cell.dateLabel = kit::Caption(words, "Date", {}, {.tone = kit::Tone::Muted});
}

void BuildMore(Node node) {
  const auto row = kit::Column(node, "More", {.padding = Insets::All(kit::kTight)});
  row.Fill();
  // The handler captures nothing and goes through the shared controller, so a recycled row holds
  // no pointer to the panel. The panel listens for the controller's event while it is enabled.
  kit::SecondaryButton(row, "LoadMore",
                       {.label = "Teams_ChatLoadMore",
                        .icon = "down",
                        .onClick = {[] { Shared<MedievalWarController>().LoadMoreLogMessage(); }}});
}

void BuildMemberRow(Node node) {
  auto& row = node.Add<MedievalWarPlayerLeaderboardScrollElement>();
  // The same constant is given to the member template in BuildBoard; the two have to change
  // together.
  row.size = kMemberHeight;
  const auto paper = kit::AsListRow(node, {.height = kMemberHeight - kit::kTight});
  // As wide for 1 as for 12, so that the portraits stand in one column.
  row.rank = kit::Number(paper, "Rank", kit::Literal("-")).Width(48);
  row.userInfo = ui::OpensProfile(ui::BuildBadge(paper, "Badge", 72));
  // The badge takes the spare width, which pushes the score to the far side of the row.
  kit::place::Grow(row.userInfo->GetNode(), 1);
  const auto score = kit::Row(paper, "Score", {.gap = 4});
  // This mark and the red tag below are both built here and handed to the row as nodes, so the row
  // can show either without building anything.
  row.partecipating = kit::Glyph(score, "Partecipating", "check", {.size = 36}).node;
  row.score = kit::Number(score, "Value", kit::Literal("0"));
  row.notPartecipating =
      kit::Tag(paper, "NotPartecipating", "MedievalWar_Log_NotTakingPart", kit::Hue::Red).node;
}

void BuildBarRow(Node node) {
  auto& bar = node.Add<MedievalWarPlayerLeaderboardBar>();
  const auto band = kit::Well(node, "Band", {.gap = kit::kTight});
  bar.text = kit::Caption(band, "Text");
}

// Makes one board with its own recycling list and returns the handle the panel keeps. It is called
// once for attacks and once for repairs, which differ in the rows they are given and not in their
// layout.
Handle<MedievalWarPlayerLeaderboardScroller> BuildBoard(Node page, std::string name) {
  const auto list = kit::RecyclingList(page, std::move(name), {.gap = 4});
  auto& board = list.node.Add<MedievalWarPlayerLeaderboardScroller>();
  board.scroller = list;
  // Member rows and bars have different identifiers and heights, since one list holds both kinds
  // of cell.
  board.prefab = {.cellIdentifier = "Member", .build = BuildMemberRow, .size = kMemberHeight};
  board.bar = {.cellIdentifier = "Bar", .build = BuildBarRow, .size = 80};
  // The board is made the list's source here, whereas the log's scroller does this for itself in
  // Awake.
  list->SetSource(Handle<IListSource>(board));
  return board;
}

}  // namespace

void BuildMedievalWarLogPanel(Node panel) {
  auto& filler = navigation::AddFiller<MedievalWarLogPanelFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "MedievalWar_Log_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // above the banner
  const auto tabs = kit::Tabs(frame, "Pages",
                              {{"Log", "MedievalWar_Log_Tab"},
                               {"Attacks", "MedievalWar_Log_AttacksTab"},
                               {"Repairs", "MedievalWar_Log_RepairsTab"}});
  // The pages come in the order of the tabs above: 0 is the log, 1 the attacks and 2 the repairs.
  // A tab inserted in between shifts the indices used here and at the end.
  const Node log = tabs.pages[0];
  const auto filters = kit::Segments(log, "Filters",
                                     {{"All", "MedievalWar_Log_FilterAll"},
                                      {"Attacks", "MedievalWar_Log_FilterAttacks"},
                                      {"Defenses", "MedievalWar_Log_FilterDefenses"},
                                      {"Dragon", "MedievalWar_Log_FilterDragon"}});
  // Buttons are matched to filters by position, so these four lines must follow the order of the
  // segments.
  filters.buttons[0]->onClick.Subscribe(filler, &MedievalWarLogPanelFiller::SetAllFilter);
  filters.buttons[1]->onClick.Subscribe(filler, &MedievalWarLogPanelFiller::SetAttackFilter);
  filters.buttons[2]->onClick.Subscribe(filler, &MedievalWarLogPanelFiller::SetDefenseFilter);
  filters.buttons[3]->onClick.Subscribe(filler, &MedievalWarLogPanelFiller::SetDragonFilter);
  auto& balloon = filters.node.Add<chat::ChatFilterBalloonFiller>();
  // The animators are added in the order of the segments, which is also that of the ChatFilters
  // values 0 to 3 that the filler passes to the balloon.
  for (const Node& mark : filters.marks) {
    // Setting "Selected" fades the mark in over 0.15 seconds, and clearing it fades the mark out
    // again.
    balloon.buttonsAnimProxy.Add(mark.Add<Animator>(
        AnimatorController()
            .Bool("Selected", false)
            .Switch("Selected", {anim::Alpha(0).To(1, 0.15f)}, {anim::Alpha(1).To(0, 0.15f)})));
    // Every mark is made active, so what shows the selection is the fade of its alpha and not the
    // node being on or off.
    mark.SetActive(true);
  }
  filler.filterBalloon = balloon;

  const auto list = kit::RecyclingList(log, "Entries", {.gap = 4});
  auto& entries = list.node.Add<MedievalWarLogMessageScroller>();
  entries.scroller = list;
  // Takes the identifier from the type's name, so each kind gets a distinct one and a cell built
  // for one kind is not handed out for another.
  const auto kind = [](MedievalWarLogMessageType type, Template build) {
    return MedievalWarLogMessageScroller::MessagePrefabs{
        .type = type,
        .prefab = {.cellIdentifier = std::string(EnumName(type)), .build = build, .size = kRow}};
  };
  // A type missing from this table has no cell, and the panel then drops its entries under every
  // filter, `all` included. A new kind of message needs a line here as well as a cell class.
  entries.prefabs = {
      kind(attack, [](Node n) { BuildEntry<MedievalWarLogMessageAttack>(n, "\u2694\uFE0F"); }),
      kind(defense, [](Node n) { BuildEntry<MedievalWarLogMessageAttacked>(n, ""); }),
      kind(repair_started,
           [](Node n) { BuildEntry<MedievalWarLogMessageRepairStarted>(n, "\U0001F528"); }),
      kind(repair_completed,
           [](Node n) { BuildEntry<MedievalWarLogMessageRepairCompleted>(n, "\U0001F3F0"); }),
      kind(donation,
           [](Node n) {
             BuildEntry<MedievalWarLogMessageRepairDonation>(n, "club_wars/medieval_war/stone");
           }),
      kind(dragonDonation, [](Node n) { BuildEntry<MedievalWarLogMessageDragonDonation>(n, ""); }),
      kind(dragonUserAttack,
           [](Node n) { BuildEntry<MedievalWarLogMessageDragonUserAttack>(n, "\u2694\uFE0F"); }),
      kind(dragonAttackCastle,
           [](Node n) { BuildEntry<MedievalWarLogMessageDragonAttackCastle>(n, "\U0001F525"); }),
      kind(dragonStart,
           [](Node n) { BuildEntry<MedievalWarLogMessageDragonStart>(n, "\U0001F409"); }),
      kind(dragonEnd, [](Node n) { BuildEntry<MedievalWarLogMessageDragonEnd>(n, "\U0001F409"); }),
      kind(gemsAttack,
           [](Node n) { BuildEntry<MedievalWarLogMessageGemsAttack>(n, "\U0001F48E"); }),
      kind(gemsDefense,
           [](Node n) { BuildEntry<MedievalWarLogMessageGemsDefense>(n, "\U0001F48E"); }),
  };
  // Its size is what the scroller reports for the row after the last entry.
  entries.morePrefab = {.cellIdentifier = "More", .build = BuildMore, .size = 110};
  // Lies beside the list on the log page; the scroller switches it on when there is neither an
  // entry to show nor more to fetch.
  entries.noData = kit::Caption(log, "NoData", "MedievalWar_Log_Empty").node;
  filler.logList = entries;

  // Both boards are filled when the panel loads, whichever tab is open.
  filler.attackBoard = BuildBoard(tabs.pages[1], "AttackBoard");
  filler.repairBoard = BuildBoard(tabs.pages[2], "RepairBoard");
}

}  // namespace tresk::club_wars

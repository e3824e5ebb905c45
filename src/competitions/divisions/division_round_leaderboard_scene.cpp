#include "clubs/emblems/emblem_filler.h"
#include "clubs/screens/club_screens.h"
#include "competitions/divisions/division_round_leaderboard.h"
#include "competitions/divisions/division_widgets.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {
namespace {

constexpr float kDivisionRowHeight = 112;
// Two lines: the longer notes wrap in Italian.
constexpr float kDivisionBarHeight = 84;
/// The band under the rows that holds the sign of more clubs below.
constexpr float kMoreBelowBand = 32;

void BuildRoundRow(Node node) {
  auto& row = node.Add<DivisionRoundLeaderboardScrollElement>();
  row.size = kDivisionRowHeight;
  const auto paper = kit::AsListRow(
      node, {.height = kDivisionRowHeight - kit::kTight,
             .onClick = {row, &DivisionRoundLeaderboardScrollElement::OpenTeamInfo}});
  row.background = paper;
  // Tight between its pieces, which leaves the club's name most of the width.
  node.Get<HorizontalLayoutGroup>()->SetSpacing(kit::kTight);
  row.rank = kit::Number(paper, "Rank").Width(48);
  row.emblem = clubs::BuildEmblem(paper, "Emblem", 64);
  const auto name = kit::Column(paper, "Club", {.gap = 2});
  kit::place::Grow(name.node, 1);
  // At the size of its neighbours' names: a long one goes on to a second line, which the row's
  // height holds over its markers, rather than shrinking to half their size on one.
  row.teamName = kit::Body(name, "Name", {}, {.align = kit::Align::Left});
  row.teamName->SetLineSpacing(0.9f);
  const auto markers = kit::Row(name, "Markers", {.gap = 6});
  row.divisionVanityFiller = BuildDivisionVanity(markers, "Medal", 36);
  row.divisionVanityFiller->GetNode().SetActive(false);
  row.prisonFiller = BuildChampionshipPrison(markers, "Prison", 36, false, paper);
  row.prisonFiller->GetNode().SetActive(false);
  row.score = kit::Number(paper, "Score").Width(80);
  // The prizes keep their room when a row has none, so that the names line up.
  const auto room = kit::Area(paper, "PrizeRoom", {120, 72});
  const auto prize = kit::Row(room, "Prize", {.gap = 4}).At(anchor::kCenter);
  row.prizeContainer = prize.node;
  row.prizeIcon = kit::Icon(prize, "Chest", {.size = 60});
  row.deltaCrest = BuildDivisionDeltaCrest(prize, "Delta", 60);
  row.prisonPreview = BuildChampionshipPrison(prize, "PrisonPreview", 60, true, paper);
  row.vanityPreview = kit::Icon(prize, "Medal", {.sprite = "ui/things/medal_1", .size = 56}).node;
  // The prisons' balloons lie over the whole row.
  row.prisonFiller->balloon.SetAsLastSibling();
  row.prisonPreview->balloonPreview.SetAsLastSibling();
}

void BuildRoundBar(Node node) {
  auto& bar = node.Add<DivisionRoundLeaderboardBarScrollElement>();
  bar.size = kDivisionBarHeight;
  const auto band = kit::Picture(node, "Band", "competitions/bar_top")
                        .Fill({.left = 8, .right = 8, .top = 6, .bottom = 6});
  bar.background = band;
  kit::SetSurface(band.node, kit::Surface::Dark);
  bar.text = kit::Caption(band.node, "Text").Fill({.left = 16, .right = 16});
}

/// A sign at the list's foot while clubs lie below what it shows: its last row may end right at
/// its edge, and nothing else would tell that it scrolls.
class MoreBelowSign : public Component {
 public:
  Handle<ListView> list;
  Node sign;

  void LateUpdate() override {
    const bool more = list && list->ScrollPosition() < list->ScrollSize() - 1;
    if (sign.ActiveSelf() != more) sign.SetActive(more);
  }
};

}  // namespace

DivisionRoundLeaderboardScroller& BuildDivisionRoundLeaderboard(Node parent) {
  // The rows end above the band of the sign that more clubs lie below: over the rows, the sign
  // covered the name of the last one that the list's edge cut.
  const auto list = kit::RecyclingList(parent, "RoundLeaderboard", {.gap = 0}).Grow();
  auto& scroller = list.node.Add<DivisionRoundLeaderboardScroller>();
  scroller.scroller = list;
  scroller.noData = kit::EmptyState(kit::Glass(parent, "NoData").Fill(), "Empty",
                                    {.icon = "trophy",
                                     .title = "Divisions_RoundNoData_Title",
                                     .message = "Divisions_RoundNoData"})
                        .node.Parent();
  scroller.noData.SetActive(false);
  auto& more = parent.Add<MoreBelowSign>();
  more.list = list;
  const auto band = kit::Area(parent, "Foot", {64, kMoreBelowBand});
  more.sign =
      kit::Icon(band, "MoreBelow", {"ui/kit/fill_wood", 28}).Width(64).At(anchor::kCenter).node;
  kit::SetSurface(more.sign, kit::Surface::Dark);
  kit::Glyph(more.sign, "Arrow", "down", {.size = 28});
  more.sign.SetActive(false);
  scroller.entryPrefab = {
      .cellIdentifier = "DivisionRow", .build = BuildRoundRow, .size = kDivisionRowHeight};
  scroller.barPrefab = CellTemplate{
      .cellIdentifier = "DivisionBar", .build = BuildRoundBar, .size = kDivisionBarHeight};
  return scroller;
}

}  // namespace tresk::competitions

/*
 * Builds the global champions popup and the two kinds of cell its list recycles. The popup's
 * filler gets the shared provider, the friends toggle and the list's filler; the toggle calls back
 * into the popup's filler when the player changes it. Row and separator are given as templates, so
 * their builders run when the list needs a cell, while the popup itself is built once per call.
 */
#include "competitions/champions/global_leaderboard.h"
#include "navigation/screens.h"
#include "platform/engine/controls/toggle.h"
#include "platform/engine/graphics/image.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::competitions {
namespace {

constexpr float kRowHeight = 100;

void BuildChampionRow(Node node) {
  auto& row = node.Add<GlobalLeaderboardScrollerElement>();
  // The paper is shorter than the cell by `kTight`. That difference is the visible space between
  // rows, as the list's own gap is 0.
  const auto paper = kit::AsListRow(node, {.height = kRowHeight - kit::kTight});
  row.background = paper;
  row.positionLabel = kit::Number(paper, "Position").Width(72);
  row.userInfoPanel = ui::BuildBadge(paper, "Badge", 68);
  row.userInfoPanel->HideLevelAndBadges();
  kit::place::Grow(row.userInfoPanel->GetNode(), 1);
  const auto score = kit::Row(paper, "Score", {.gap = 6});
  kit::Icon(score, "Icon", {.sprite = "ui/things/trophy", .size = 40});
  row.scoreLabel = kit::Number(score, "Value").Width(110);
}

// Drawn in place of a row where the data holds an empty entry.
void BuildChampionSeparator(Node node) {
  kit::Caption(kit::Column(node, "Gap").Fill(), "Dots", kit::Literal("• • •"),
               {.tone = kit::Tone::Muted});
}

}  // namespace

void BuildNewGlobalLeaderboardPopup(Node popup) {
  auto& filler = navigation::AddFiller<GlobalLeaderboardFiller>(popup);
  filler.controller = Shared<GlobalLeaderboardContextProvider>();
  const auto card = kit::PopupCard(popup, {.title = "GlobalChampions_Title"});
  kit::Caption(card, "Subtitle", "GlobalChampions_Subtitle");
  filler.friendsOnlyToggle =
      kit::Toggle(card, "FriendsOnly",
                  {.label = "GlobalChampions_FriendsOnly",
                   .icon = "people",
                   .onChange = {filler, &GlobalLeaderboardFiller::OnFriendsToggleChanged}});
  const auto area = kit::Area(card, "List", {560, 720});
  const auto list = kit::RecyclingList(area, "Leaderboard", {.gap = 0}).Fill();
  auto& scroller = list.node.Add<GlobalLeaderboardScrollerFiller>();
  scroller.leaderboardScroller = list;
  // The element height answers the list's size queries for rows and separators alike, so both
  // templates must keep this same size.
  scroller.elementHeight = kRowHeight;
  scroller.leaderboardElement = {
      .cellIdentifier = "ChampionRow", .build = BuildChampionRow, .size = kRowHeight};
  scroller.separator = {
      .cellIdentifier = "ChampionGap", .build = BuildChampionSeparator, .size = kRowHeight};
  // Taking the parent gives the glass, so hiding it hides the message too.
  scroller.noData = kit::EmptyState(kit::Glass(area, "NoData").Fill(), "Empty",
                                    {.icon = "trophy",
                                     .title = "GlobalChampions_EmptyTitle",
                                     .message = "GlobalChampions_EmptyMessage"})
                        .node.Parent();
  // Hidden until the first Fill decides by whether there are entries, so the message does not
  // flash during loading.
  scroller.noData.SetActive(false);
  filler.scrollerFiller = scroller;
}

}  // namespace tresk::competitions

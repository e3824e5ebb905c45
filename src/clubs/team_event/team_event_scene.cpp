/*
 * Builds the team event leaderboard panel as a tree of nodes and registers it with the app. The
 * panel builder hands each control it creates to a field of a filler or scroller component, so
 * those components act later on nodes they never look up by name. The event head comes first in
 * the frame, above a stack that holds the ranking and its no-data object. Installation ties the
 * panel to its context provider, the same shared instance the panel's filler uses as controller.
 */
#include "clubs/team_event/team_event_scene.h"

#include "clubs/chat/team_chat_controller.h"
#include "clubs/controller/clubs_controller.h"
#include "clubs/model/leaderboard_scroller.h"
#include "clubs/team_event/team_event_leaderboard.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/layout/layout_element.h"
#include "ui/animation/state_handler.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::clubs {
namespace {

constexpr float kRankRowHeight = 112;

// Runs as the list's cell template, so it sets up controls and leaves their values to the cell
// component.
void BuildRankRow(Node row) {
  auto& cell = row.Add<TreskLeaderboardScrollElement>();
  const auto paper = kit::AsListRow(row, {.height = kRankRowHeight});
  cell.background = paper.node;
  cell.rank = kit::Number(row, "Rank");
  cell.userInfo = ui::BuildBadge(row, "Badge");
  cell.score = kit::Number(row, "Score", {}, {.tone = kit::Tone::Gold});
}

void BuildEventHead(Node page, TeamEventFiller& head) {
  const auto card = kit::Card(page, "Event", {.gap = kit::kTight});
  head.title = kit::Heading(card, "Title", "TeamEvent_Title");
  head.subtitle = kit::Caption(card, "Subtitle", "TeamEvent_Subtitle");
  // The two state nodes are registered under the filler's own constants, so the filler can switch
  // between them without knowing the nodes. The title and subtitle belong to neither state and
  // stay out of the switch.
  auto& states = card.node.Add<ui::StateHandler>();
  head.eventState = states;

  const auto notJoined = kit::Caption(card, "NotJoined", "TeamEvent_NotJoined");
  states.AddState(TeamEventFiller::kNotJoined, notJoined.node);

  const auto joined = kit::Column(card, "Joined", {.gap = kit::kTight});
  states.AddState(TeamEventFiller::kJoined, joined.node);
  const auto countdown = kit::Countdown(joined, "Timer");
  head.timer = countdown;
  head.timerContainer = countdown.node;
  const auto steps = kit::Row(joined, "Steps", {.gap = kit::kTight});
  head.previousStep = kit::Number(steps, "Previous");
  const auto bar = kit::ProgressBar(steps, "Progress");
  bar.Grow();
  head.progress = bar;
  head.progressGroup = bar.node.Add<CanvasGroup>();
  head.nextStep = kit::Number(steps, "Next");
  const auto chests = kit::Row(joined, "Chests", {.gap = kit::kTight});
  // Both chest areas must exist before the icon below, which takes the current chest's area as its
  // parent.
  head.currentChest = kit::Area(chests, "Current", {96, 96}).node;
  head.nextChest = kit::Area(chests, "Following", {96, 96}).node;
  head.chestImage = kit::Icon(head.currentChest, "Chest", {.sprite = "chest", .size = 96});
  head.shieldsContainer = kit::Row(joined, "Shields", {.gap = 4}).node;
  head.shieldOn = "clubs/team_event/shield_on";
  head.shieldOff = "clubs/team_event/shield_off";
  // Each shield node given to this template is fixed at 56 on both axes, and the image keeps its
  // proportions inside that square.
  head.shieldTemplate = [](Node node) {
    kit::place::Fix(node, 0, 56);
    kit::place::Fix(node, 1, 56);
    node.Add<Image>().SetPreserveAspect(true);
  };
  head.controller = Shared<TeamChatController>();
  // No event runs: the head waits for one, hidden behind the panel's no-data object.
  card.node.SetActive(false);
}

}  // namespace

void BuildTeamEventLeaderboardPanel(Node panel) {
  const auto frame = kit::PanelFrame(panel, {.title = "TeamEvent_Title"});
  auto& filler = navigation::AddFiller<TeamEventLeaderboardPanelFiller>(panel);
  filler.controller = Shared<TeamEventLeaderboardContextProvider>();
  auto& head = frame.node.Add<TeamEventFiller>();
  BuildEventHead(frame, head);
  filler.eventFiller = head;

  // The ranking and the no-data object share this flexible area, so one can take the other's place
  // without moving the head.
  const Node stack = frame.node.AddChild("Stack").Stretch();
  stack.Add<LayoutElement>(LayoutSizes{.flexible = 1}, LayoutSizes{.flexible = 1});
  const auto list = kit::RecyclingList(stack, "Ranking", {.gap = 4}).Fill();
  auto& scroller = list.node.Add<TreskLeaderboardScroller>();
  scroller.scroller = list;
  // The template's size and the height in BuildRankRow come from the same constant; changing one
  // alone would make rows overlap or leave gaps.
  scroller.prefab = {.cellIdentifier = "Rank", .build = BuildRankRow, .size = kRankRowHeight};
  list->SetSource(scroller);
  filler.scroller = scroller;
  // The parent step yields the glass behind the empty state, so switching this node hides the
  // glass and its words together. The panel's filler and the scroller both receive that same node.
  filler.noData =
      kit::EmptyState(
          kit::Glass(stack, "NoData").Fill(), "Empty",
          {.icon = "trophy", .title = "TeamEvent_NoData_Title", .message = "TeamEvent_NoData"})
          .node.Parent();
  scroller.noData = filler.noData;
}

void InstallTeamEvent(AppBuilder& app) {
  app.AddAsset<TeamEventLeaderboardContextProvider>();
  navigation::AddScreen(app, kTeamEventLeaderboardPanel, BuildTeamEventLeaderboardPanel,
                        {.provider = navigation::ProviderOf<TeamEventLeaderboardContextProvider>(),
                         .groups = {"team"}});
  navigation::AddAuthority<TeamEventSpotAuthority>(app, [](TeamEventSpotAuthority& spot) {
    spot.priority = 500;
    spot.clubsController = Shared<ClubsController>();
  });
}

}  // namespace tresk::clubs

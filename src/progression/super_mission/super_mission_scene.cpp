/*
 * Builds the node trees of the mission panel, its rules popup, its chest panel and its home
 * button, and stores handles to the parts in the component that runs them. The panel builders add
 * that component first, because the steps after it write nodes into its fields and bind its
 * methods to clicks. The mission panel holds two layouts of the star progress, V1 and V2, with V1
 * built hidden. Parts enter a frame in call order, so moving a call moves what the player sees.
 */
#include "events/framework/home_buttons.h"
#include "food_truck/strips/ingredient_strips.h"
#include "navigation/screens.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scroll/scroll_rect.h"
#include "platform/engine/text/text.h"
#include "progression/super_mission/super_mission_chest.h"
#include "progression/super_mission/super_mission_controller.h"
#include "progression/super_mission/super_mission_panel.h"
#include "progression/super_mission/super_mission_stars.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prize_tiles.h"
#include "ui/kit/kit.h"
#include "ui/time/timer_controller.h"

namespace tresk::progression {
namespace {

constexpr float kTableHeight = 400;
// The button is laid out larger than its area and scaled down by this, so a change here alters how
// small the card's contents look and not how much room the card takes.
constexpr float kTableScale = 0.74F;
constexpr int kSummarySlots = 4;

// The spinner and the retry button are kept as nodes of their own beside the overlay, so that each
// can be switched without the other.
void BuildReloadOverlay(SuperMissionFiller& filler, Node screen) {
  const auto overlay = kit::Layer(screen, "Reload");
  kit::Dimmer(overlay);
  const auto column = kit::Column(overlay, "Column").At(anchor::kCenter);
  kit::Body(column, "Message", "SuperMission_ReloadMessage");
  filler.reloadSpinner = kit::Spinner(column, "Spinner").node;
  filler.reloadButton = kit::Button(column, "Retry",
                                    {.label = "SuperMission_Reload",
                                     .onClick = {filler, &SuperMissionFiller::ReloadContext}})
                            .node;
  filler.reloadOverlay = overlay.node;
  // The dimmer belongs to the overlay, so an overlay left active would cover the panel from the
  // start.
  overlay.node.SetActive(false);
}

/// The table, the chooser's card a little smaller, with its blocker over it while a chest waits.
void BuildSuperTable(const kit::Frame& frame, SuperMissionFiller& filler) {
  const auto table = kit::Area(frame, "Table", {660, kTableHeight});
  const Node button = table.node.AddChild("Button");
  button.SetAnchors({0.5F, 0.5F}, {0.5F, 0.5F});
  // Dividing by the scale cancels it: 660 / 0.74 is about 892 and 400 / 0.74 about 541, which the
  // scale below brings back to 660 by 400. Changing one without the other makes the card miss its
  // area.
  button.SetSize(Vector2{660, kTableHeight} / kTableScale);
  button.SetLocalScale(kTableScale);
  filler.tableContainer = button;
  // The blocker takes the taps meant for the card below it, whose own button would start a match
  // while the chest waits.
  const auto blocker = kit::Layer(table, "Blocker");
  // Alpha zero keeps the card in view under the blocker.
  blocker.node.Add<Image>(Color::Hex(0x000000, 0.0f));
  // On paper, so that the card's name under it does not show through its words.
  const auto note = kit::Card(blocker, "Note", {.padding = Insets::All(12)}).At(anchor::kCenter);
  kit::Body(note, "Text", "SuperMission_TableBlocked");
  // The handle is to the whole layer, so one switch brings the tap cover and its note together.
  filler.tableBlocker = blocker.node;
  blocker.node.SetActive(false);
  filler.touchToPlay = kit::Caption(frame, "TouchToPlay", "SuperMission_TouchToPlay").node;
  filler.touchToPlay.SetActive(false);
  // The timer sits on the table's area, outside the button container, so replacing the container's
  // children does not remove it.
  filler.timer = table.node.Add<ui::TimerController>();
}

/// The stars: a scrolling row with a chest on every checkpoint.
void BuildStarsRow(const kit::Frame& frame, SuperMissionFiller& filler) {
  filler.winCounter = kit::Body(frame, "WinCounter");
  const auto scroll = kit::ScrollList(frame, "Stars", {.horizontal = true, .gap = 0}).Height(170);
  filler.scroll = scroll;
  filler.scrollContainer = scroll.node;
  filler.content = scroll->content;
  // The row takes its length from its stars; the chests ride above them, the numbers below.
  const auto v2 = kit::Column(scroll, "V2", {.gap = 0, .padding = {.top = 84, .bottom = 16}});
  const Node counter =
      kit::Row(v2, "Counter", {.gap = kit::kTight, .padding = {.left = 40, .right = 40}}).node;
  // This adds the counter component, so it must come before the Get below. The row stays empty
  // until the counter's Init first runs and makes the stars.
  BuildSuperMissionStarCounter(counter);
  filler.starCounterV2 = counter.Get<SuperMissionStarCounter>();
  filler.starsV2 = v2.node;
  // The checkpoint numbers get a layer of their own because each follows the x of its big star;
  // inside the star row the layout would place them instead.
  filler.checkpointLabels = kit::Layer(v2, "Checkpoints").node;
  // A one-unit marker straight after the stars, with no gap before it, so its position tells where
  // the row ends.
  filler.scrollEndPoint = kit::Area(scroll, "End", {1, 1}).node;
}

/// The first generation: one goal, its ring and its chest.
void BuildFirstGeneration(const kit::Frame& frame, SuperMissionFiller& filler) {
  const auto v1 = kit::Column(frame, "V1", {.gap = kit::kTight});
  const Node counterV1 = kit::Row(v1, "Counter").node;
  // The same builder as for the scrolling row, so this counter too has no stars before its Init.
  BuildSuperMissionStarCounter(counterV1);
  filler.starCounterV1 = counterV1.Get<SuperMissionStarCounter>();
  filler.starChest = BuildSuperMissionChest(kit::Area(v1, "Ring", {200, 200}).node);
  const auto chestV1 = kit::Area(v1, "Chest", {160, 160});
  store::BuildPrizeChest(chestV1.node);
  filler.prizeChest = chestV1.node.Get<store::PrizeChest>();
  filler.openChestButton =
      kit::Button(v1, "OpenChest",
                  {.label = "SuperMission_OpenChest",
                   .onClick = {filler, &SuperMissionFiller::OpenChestPanelV1}});
  filler.starsV1 = v1.node;
  // V1 starts hidden and V2 shown, so one layout is on view, not both, until the filler chooses.
  // The whole of V1 hangs from this column and switches with it.
  v1.node.SetActive(false);
}

/// The chest's buttons: skip it or open it, or open the final one.
void BuildChestButtons(const kit::Frame& frame, SuperMissionFiller& filler) {
  const auto buttons = kit::Row(frame, "Chests");
  // Skip goes through a confirm popup, while Open leads to the chest panel directly.
  filler.v2Buttons = {
      kit::SecondaryButton(
          buttons, "Skip",
          {.label = "VegasV2_Skip", .onClick = {filler, &SuperMissionFiller::OpenConfirmPopup}}),
      kit::Button(
          buttons, "Open",
          {.label = "VegasV2_OpenChest", .onClick = {filler, &SuperMissionFiller::OpenChestPanel}}),
  };
  // This differs from Open in label and colour; the click runs the same OpenChestPanel.
  filler.v2FinalPrizeButton =
      kit::Button(buttons, "OpenFinal",
                  {.label = "VegasV2_OpenFinalChest",
                   .hue = kit::Hue::Gold,
                   .onClick = {filler, &SuperMissionFiller::OpenChestPanel}});
  // It shares the row with Skip and Open and would otherwise show as a third button beside them.
  filler.v2FinalPrizeButton->GetNode().SetActive(false);
}

}  // namespace

void BuildSuperMissionPanel(Node panel) {
  auto& filler = navigation::AddFiller<SuperMissionFiller>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "SuperMission_Title"});
  kit::IconButton(frame.bar, "Info",
                  {.icon = "info", .onClick = navigation::Opens(kSuperMissionInfoPanel)});

  const auto head = kit::Card(frame, "Head", {.gap = 2, .padding = Insets::All(6)});
  // Neither line in the head gets a text key, unlike the fixed captions further down, so their
  // words have to be set at run time.
  filler.description = kit::Body(head, "Description");
  filler.wonMatches = kit::Body(head, "WonMatches");
  // The table's card says when the table closes, which is when the mission ends: the head shows
  // no second countdown to the same moment.

  // Room for the words above the card that say when the table closes.
  kit::Space(frame, 12);
  BuildSuperTable(frame, filler);
  // What the table pays besides coins, below the card.
  filler.ingredients = food_truck::BuildChooseTableStrip(kit::Column(frame, "Ingredients"));
  kit::Space(frame, 16);
  BuildStarsRow(frame, filler);
  filler.errorText = kit::Body(frame, "Error", "SuperMission_Error").node;
  filler.errorText.SetActive(false);
  BuildFirstGeneration(frame, filler);
  BuildChestButtons(frame, filler);

  // The tap layer hangs from the screen and comes after the frame's content, so that it lies over
  // all of it. It starts inactive because an active one would take the taps meant for the panel.
  filler.clickHandler = kit::Layer(frame.screen, "ClickHandler").node;
  kit::Tappable(filler.clickHandler);
  filler.clickHandler.SetActive(false);
  // Built last, so that the reload message lies over the tap layer too and its retry button can be
  // reached.
  BuildReloadOverlay(filler, frame.screen);
}

void BuildSuperMissionInfoPanel(Node panel) {
  auto& info = panel.Add<SuperMissionInfoPanel>();
  const auto card = kit::PopupCard(panel, {.title = "SuperMission_RulesTitle", .closable = true});
  info.animator = card.animator;
  // The column is left empty here; the rules are rows to be added under it at run time.
  info.ruleContainer = kit::Column(card, "Rules", {.gap = kit::kTight}).node;
}

void BuildSuperMissionHomeButton(Node node, const std::string& picture) {
  // The picture and its countdown come and go together, as the player's run at the table does.
  kit::AsColumn(node, {});
  const Node body = kit::Column(node, "Content", {.gap = kit::kTight}).node;
  events::BuildUnifiedSpecialEventHomeButton(node, body, picture,
                                             navigation::Opens(kSuperMissionPanel));
  auto& button = node.Add<SuperMissionButton>();
  // The component sits on the outer node and its content is the inner column, so hiding the
  // content leaves the component's own node active.
  button.content = body;
  button.buttonPlaceholder = node;
}

Handle<SuperMissionChest> BuildSuperMissionChest(Node node) {
  auto& chest = node.Add<SuperMissionChest>();
  kit::Picture(node, "Ring", "progression/super_mission/light").Fill();
  const auto fill = kit::Picture(node, "Progress", "progression/super_mission/light").Fill();
  // The progress picture is the ring's own picture laid over it, and the fill amount decides how
  // much of the upper copy shows.
  fill->SetFillMethod(FillMethod::Clockwise);
  chest.circleProgress = fill;
  for (int i = 0; i < chest.fixedStarCount; ++i) {
    // Spreads the stars evenly over a full turn in radians. Sine for x and cosine for y put star 0
    // at the top and go clockwise, the way the fill runs: of four stars, star 1 lands at (90, 0),
    // on the right.
    const float turn = 6.2831853F * static_cast<float>(i) / chest.fixedStarCount;
    // The radius stays 90 while the pictures stretch with the node, so it suits the 200 by 200
    // areas that the calls in this code pass.
    const auto star = kit::Area(node, "Star", {40, 40})
                          .At(anchor::kCenter, {90 * std::sin(turn), 90 * std::cos(turn)});
    BuildSuperMissionStar(star.node);
    chest.stars.Add(star.node.Get<SuperMissionStar>());
  }
  return chest;
}

void BuildSuperMissionChestPanel(Node panel) {
  auto& filler = navigation::AddFiller<SuperMissionChestFiller>(panel);
  const auto frame = kit::Overlay(panel, {.title = "SuperMission_ChestTitle"});
  const auto stage = kit::Area(frame, "Stage", {360, 360});
  // The container and the V1 chest are layers over the same stage, so with both active one is
  // drawn over the other.
  filler.chestContainer = kit::Layer(stage, "Container").node;
  const auto chestV1 = kit::Layer(stage, "ChestV1");
  store::BuildPrizeChest(chestV1.node);
  filler.chestV1 = chestV1.node.Get<store::PrizeChest>();
  filler.starChest = BuildSuperMissionChest(kit::Area(frame, "Ring", {200, 200}).node);
  filler.touchText = kit::Body(frame, "Touch", "ChestRedeem_TouchToOpen").node;
  filler.redeemedText = kit::Heading(frame, "Redeemed", "SuperMission_ChestRedeemed").node;
  const auto grid = kit::Row(frame, "Grid", {.gap = kit::kTight});
  filler.gridContainer = grid.node;
  // The prize filler sits on the row that also holds the summary slots, so switching gridContainer
  // affects both.
  filler.prizeFiller = grid.node.Add<store::ExtendedPrizeFiller>();
  for (int i = 0; i < kSummarySlots; ++i) {
    filler.summaryElements.Add(kit::Area(grid, "Slot", {120, 120}).node);
  }
  // This builder hides none of its parts itself, so which of the open and close buttons shows at
  // each step is left to the filler.
  filler.openButton = kit::Button(frame, "Open",
                                  {.label = "SuperMission_OpenChest",
                                   .onClick = {filler, &SuperMissionChestFiller::OpenChest}})
                          .node;
  filler.closeButton =
      kit::Button(frame, "Close",
                  {.label = "SuperMission_Close", .onClick = navigation::GoesBack()})
          .node;
}

}  // namespace tresk::progression

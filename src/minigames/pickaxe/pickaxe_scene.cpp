/*
 * Builds the dig's screens and their parts as trees of nodes. Each builder lays out nodes with the
 * kit, adds a filler component where the part has changing content, and stores in that filler the
 * handles it will work with. Taps and ended countdowns are bound to filler methods, so layout
 * stays here and behaviour there. The main panel joins the countdown, door, steps, board and video
 * card, while blocks, minerals, sockets, doors and reward chests have builders of their own that
 * take the name of their art. Handles must be set before a filler is filled, which is why they are
 * wired during the build.
 */
#include "events/framework/home_buttons.h"
#include "minigames/pickaxe/pickaxe_screens.h"
#include "minigames/pickaxe/pickaxe_views.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "store/prizes/chest/prize_chest.h"
#include "store/prizes/extended_prize_filler.h"
#include "store/prizes/prize_tiles.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"
#include "ui/stock/stock.h"
#include "ui/time/timer_controller.h"
#include "ui/time/timer_views.h"

namespace tresk::minigames {
namespace {

constexpr char kArt[] = "minigames/pickaxe/";
// The strip is built with this many chests, and one path fewer, whatever number of steps the
// status holds.
constexpr int kChests = 5;
// Ticks are made ahead of time, as the number of matches is not known while building; eight of
// them can split a bar into nine parts at most.
constexpr int kTicks = 8;

// For the pictures that ship under the dig's own folder. Builders that receive an `art` argument
// use that name as it is, without this prefix.
std::string Art(std::string_view name) { return std::string(kArt) + std::string(name); }

/// The bar of matches, with its ticks between matches.
Handle<PickaxeMatchesDoneFiller> BuildMatchesBar(Node parent) {
  const auto row = kit::Row(parent, "Matches", {.gap = kit::kTight});
  auto& filler = row.node.Add<PickaxeMatchesDoneFiller>();
  const auto bar = kit::ProgressBar(row, "Bar", {.hue = kit::Hue::Gold});
  bar.Grow();
  filler.slider = bar;
  filler.label = bar.label;
  for (int k = 0; k < kTicks; ++k) {
    const Node tick = bar.node.AddChild("Tick");
    tick.SetSize({4, 0});
    tick.SetSizeDelta({4, -12});
    kit::Picture(tick, "Line", Art("tick")).Fill();
    // Starts hidden, so a bar that has not been filled shows no divisions.
    tick.SetActive(false);
    filler.separators.Add(tick);
  }
  return filler;
}

// The chest's pictures share one area and are stacked in the order they are added, so the chains
// come last to lie over the chest. The outline is 104 against 88 for the others, which leaves a
// rim of 8 on each side.
void BuildChest(Node node, PickaxeChestFiller& chest) {
  const auto column = kit::AsColumn(node, {.gap = 0});
  chest.textLevel = kit::Caption(column, "Level");
  const auto area = kit::Area(column, "Chest", {96, 84});
  chest.chestContainer = area.node;
  const Node outline = kit::Picture(area, "Outline", Art("chest_outline"), 104).node;
  chest.chestOutlines.Add(outline);
  chest.imageChestBottom = kit::Picture(area, "Bottom", Art("chest_bottom"), 88);
  chest.imageChestClosed = kit::Picture(area, "Closed", Art("chest_closed"), 88);
  chest.imageChestOpen = kit::Picture(area, "Open", Art("chest_open"), 88);
  chest.imageChains = kit::Picture(area, "Chains", Art("chains"), 88).node;
  kit::Tappable(area.node, {chest, &PickaxeChestFiller::OpenBalloon});
  const Node closed = chest.imageChestClosed->GetNode();
  const Node open = chest.imageChestOpen->GetNode();
  // Shared by "Closed" and "Shut", which look the same. Each clip sets both pictures, so that
  // neither is left over from the state before.
  const Clip shut{anim::Active(true).Of(closed), anim::Active(false).Of(open)};
  // The conditions listed after a state are those for entering it. "Closed" has none and is the
  // first look. With "Ready" set and "Open" not, the closed chest pulses in a loop of 0.8 seconds,
  // 0.4 up to 1.12 and 0.4 back. "Open" wins whatever "Ready" says, and with both off the chest
  // goes to "Shut".
  chest.chestAnimator = area.node.Add<Animator>(
      AnimatorController()
          .State("Closed", shut)
          .State("Ready", {anim::Active(true).Of(closed), anim::Active(false).Of(open),
                           anim::Scale(1).To(1.12f, 0.4f).To(1, 0.4f).Of(closed)})
          .Loop()
          .When("Ready")
          .When("Open", false)
          .State("Open", {anim::Active(false).Of(closed), anim::Active(true).Of(open)})
          .When("Open")
          .State("Shut", shut)
          .When("Open", false)
          .When("Ready", false));
  chest.colorLevelInProgress = kit::ColorOf(kit::Tone::Normal, kit::Surface::Dark);
  chest.colorLevelBlocked = kit::ColorOf(kit::Tone::Muted, kit::Surface::Dark);
  chest.colorLevelToRedeem = kit::ColorOf(kit::Tone::Gold, kit::Surface::Dark);
  chest.colorLevelRedeemed = kit::ColorOf(kit::Tone::Good, kit::Surface::Dark);
  chest.colorChestInProgress = Color::White();
  chest.colorChestToRedeem = Color::White();
  chest.colorChestRedeemed = Color::White();
  // White leaves a picture as it was drawn, so only a blocked chest is dimmed: a channel of 200
  // shows as 120, while the alpha stays full.
  chest.colorChestBlocked = Color{0.6f, 0.6f, 0.6f, 1};
  chest.preferredPosition = {0.5f, navigation::BalloonPanelContext::UP};
  chest.positionOffset = {0, 12};
}

// Chests and paths alternate in one row without gaps: five chests of 104 and four paths of 24 take
// 616 in width. Changing the count or either width changes that sum.
void BuildSteps(Node parent, PickaxeStepsFiller& steps) {
  const auto row = kit::Row(parent, "Steps", {.gap = 0});
  auto& chests = row.node.Add<PickaxeChestsAndPathsFiller>();
  for (int k = 0; k < kChests; ++k) {
    const auto chestNode = kit::Area(row, "Step" + ToText(k + 1), {104, 120});
    auto& chest = chestNode.node.Add<PickaxeChestFiller>();
    BuildChest(chestNode.node, chest);
    chests.chests.Add(chest);
    // A path leads from one chest to the next, so the last chest has none. Path `k` therefore lies
    // between chests `k` and `k + 1`.
    if (k + 1 == kChests) break;
    const auto pathNode = kit::Area(row, "Path" + ToText(k + 1), {24, 120});
    auto& path = pathNode.node.Add<PickaxePathFiller>();
    // Both names are kept on the path, so its dots can change their look without being built
    // again.
    path.pathNormal = Art("path");
    path.pathDone = Art("path_done");
    path.pathImages.Add(kit::Picture(pathNode, "Dots", Art("path"), 24));
    chests.paths.Add(path);
  }
  steps.chestsAndPathsFiller = chests;
  const auto unlock = kit::Row(parent, "NextStep", {.gap = kit::kTight});
  steps.unlockContainer = unlock.node;
  kit::Glyph(unlock, "Lock", "lock", {.size = 32});
  const auto countdown = kit::Countdown(unlock, "Countdown", "Pickaxe_NextStepIn");
  steps.timerControllerStepUnlock = countdown;
  // A step's state is worked out from the clock when it is read and raises no event by itself; the
  // end of the countdown is what tells the filler that the time has come.
  countdown->OnEndTimer.Subscribe(steps, &PickaxeStepsFiller::TimerStepUnlockEndHandler);
}

/// The dig's board: the blocks over the minerals, the closed step's cover, and the end.
void BuildGrid(Node parent, PickaxeGridFiller& grid) {
  const Node area = kit::Layer(parent, "Board").node;
  kit::place::Grow(area, 1);
  grid.containerGrid = kit::Area(area, "Grid", {480, 480}).At(anchor::kCenter).node;
  kit::Picture(grid.containerGrid, "Ground", Art("ground")).Fill();
  // Minerals are added before blocks, so that the blocks hide them; swapping the two layers would
  // show the player where to dig.
  grid.containerGridMinerals = kit::Layer(grid.containerGrid, "Minerals").node;
  grid.containerGridBlocks = kit::Layer(grid.containerGrid, "Blocks").node;
  // Same size and centre as the grid and added after it, so it covers the board exactly while the
  // step is closed.
  grid.containerStepBlocked = kit::Area(area, "StepBlocked", {480, 480}).At(anchor::kCenter).node;
  kit::Dimmer(grid.containerStepBlocked);
  const auto closed = kit::Column(grid.containerStepBlocked, "Closed", {.gap = kit::kTight});
  closed.Fill();
  grid.lockStepBlocked =
      kit::Shake(kit::Icon(closed, "Lock", {.sprite = Art("chains"), .size = 120}).node);
  // The cover takes the tap itself, which gives the filler a chance to respond to a tap on a
  // closed step.
  kit::Tappable(grid.containerStepBlocked, {grid, &PickaxeGridFiller::ClosedStepTapped});
  kit::Heading(closed, "Title", "Pickaxe_StepClosed");
  const auto countdown = kit::Countdown(closed, "Countdown", "Pickaxe_StepOpensIn");
  grid.timerControllerStepBlocked = countdown;
  countdown->OnEndTimer.Subscribe(grid, &PickaxeGridFiller::TimerStepBlockEndHandler);
  // Both squares go to the same fitter; leaving one out could let the cover and the grid differ in
  // size.
  area.Add<PickaxeBoardFit>().boards = {grid.containerGrid, grid.containerStepBlocked};
  const auto finished = kit::Column(area, "AllStepsFinished", {.gap = kit::kGap});
  // The closing message fills the whole area and is not given to the fitter, as it has no cells to
  // line up with.
  finished.Fill();
  grid.containerAllStepsFinished = finished.node;
  kit::Icon(finished, "Trophy", {.sprite = "trophy", .size = 160});
  kit::Title(finished, "Title", "Pickaxe_AllFinished_Title");
  kit::Body(finished, "Message", "Pickaxe_AllFinished");
}

}  // namespace

void BuildPickaxeGridBlock(Node node, const std::string& art) {
  node.SetSize({PickaxeGridFiller::kCellSize, PickaxeGridFiller::kCellSize});
  auto& block = node.Add<PickaxeGridBlockFiller>();
  kit::Picture(node, "Block", art).Fill();
  kit::Tappable(node, {block, &PickaxeGridBlockFiller::OnClick});
  // A recipe rather than a node: it is run later on a node of its own, so the debris does not
  // depend on the block's own tree.
  block.prefabBreakAnimation = [art](Node made) {
    made.SetSize({PickaxeGridFiller::kCellSize, PickaxeGridFiller::kCellSize});
    auto& handler = made.Add<PickaxeGridBlockAnimationHandler>();
    handler.debris = made.AddChild("Debris").Stretch();
    kit::Picture(handler.debris, "Crack", Art("debris")).Fill();
    // The debris lies over the board while it plays, and must let taps through to the blocks
    // beneath.
    handler.debris.Add<CanvasGroup>(1.0F).blocksRaycasts = false;
  };
}

// Takes the kind's size in cells, the same rectangle that `Overlaps` tests: a mineral of 2 by 1 is
// two cells wide and one high. The picture is a child, so it can be moved or scaled without
// changing that footprint.
void BuildPickaxeMineral(Node node, const std::string& art, int width, int height) {
  const float cell = PickaxeGridFiller::kCellSize;
  node.SetSize({cell * static_cast<float>(width), cell * static_cast<float>(height)});
  auto& mineral = node.Add<PickaxeMineralFiller>();
  mineral.imageRectTransform = kit::Picture(node, "Image", art).Fill().node;
}

void BuildPickaxeSocket(Node node, const std::string& socketArt, const std::string& mineralArt) {
  auto& socket = node.Add<PickaxeSocketFiller>();
  // The same 62 as a slot in `BuildPickaxeDoor`, so the socket fits its place; the two sizes have
  // to change together.
  const Node area = kit::Area(node, "Socket", {62, 62}).At(anchor::kCenter).node;
  kit::Picture(area, "Hole", socketArt).Fill();
  // A kind without mineral art shows the socket's own picture instead of a nameless one. At 52
  // inside 62, the mineral leaves a rim of 5 on each side.
  socket.mineral = kit::Picture(area, "Mineral", mineralArt.empty() ? socketArt : mineralArt)
                       .At(anchor::kCenter)
                       .node;
  socket.mineral.SetSize({52, 52});
}

// Slots are added in the order of the bundle's list, so slot `i` answers to `sockets[i]`. An empty
// list gives a door without slots.
void BuildPickaxeDoor(Node node, const std::string& art,
                      const List<PickaxeBundleData::SocketPlace>& sockets) {
  node.Stretch();
  auto& door = node.Add<PickaxeDoorStepFiller>();
  const Node picture = kit::Picture(node, "Door", art, 300).At(anchor::kCenter).node;
  for (const auto& place : sockets) {
    const Node slot = picture.AddChild("Slot");
    // Both anchors are the same point, so the slot keeps its own size and follows the picture: an
    // `x` of 0.25 on a door 300 wide puts it 75 from the left.
    slot.SetAnchors({place.x, place.y}, {place.x, place.y});
    slot.SetSize({62, 62});
    door.socketContainers.Add(slot);
  }
}

// Starts from the store's chest and only swaps its sprites, so an empty name leaves the standard
// look. An art of "gold" would use "gold" closed and "gold_open" opened.
void BuildPickaxeChest(Node node, const std::string& art) {
  store::BuildPrizeChest(node);
  if (art.empty()) return;
  // Inactive nodes are searched too, because a chest that is hidden at this moment still has to
  // get its art.
  const auto chest = node.GetInChildren<store::PrizeChest>(Inactive::Include);
  if (chest && chest->closed) chest->closed->SetSprite(kit::SpriteNamed(art));
  if (chest && chest->opened) chest->opened->SetSprite(kit::SpriteNamed(art + "_open"));
}

void BuildPickaxeHomeButton(Node node, const std::string& art) {
  auto& filler = node.Add<PickaxeSpecialEventButtonFiller>();
  const auto column = kit::AsColumn(node, {.gap = kit::kTight});
  // This one label is also the timer's text: the updater below writes the time left into it.
  const Handle<Text> label = events::BuildHomeButtonFace(column, art);
  kit::Tappable(node, navigation::Opens(kPickaxeMainPanel));
  auto& timer = node.Add<ui::TimerController>();
  auto& updater = node.Add<ui::TimerTextUpdater>();
  updater.timerController = timer;
  updater.text = label;
  updater.useTimerTextDays = true;
  filler.timerController = timer;
  filler.timerTextUpdater = updater;
}

void BuildPickaxeMainPanel(Node panel) {
  // Comes first because the countdown and the video button further down bind their handlers to it.
  auto& filler = navigation::AddFiller<PickaxeMainPanelFiller>(panel);
  const auto frame =
      kit::PanelFrame(panel, {.title = "Pickaxe_Title", .backdrop = Art("backdrop")});
  filler.canvasGroup = frame.screen.Add<CanvasGroup>(1.0F);
  frame.screen.Add<ui::NewContainerManager>();  // above the banner

  const auto top = kit::Row(frame, "Top", {.gap = kit::kGap});
  const auto countdown = kit::Countdown(top, "EventEnd", "Pickaxe_EndsIn");
  filler.timerControllerEvent = countdown;
  countdown->OnEndTimer.Subscribe(filler, &PickaxeMainPanelFiller::EventTimerEndHandler);
  kit::Spacer(top);
  const auto chip = kit::CurrencyChip(top, "Pickaxes", {.icon = Art("pickaxe"), .width = 150});
  filler.pickaxes = chip;

  const Node doorArea = kit::Area(frame, "DoorArea", {680, 180}).node;
  auto& door = doorArea.Add<PickaxeDoorFiller>();
  // Left empty, as the door's picture and slots come from the bundle's art, which is not known
  // while the panel is built.
  door.doorContainer = kit::Layer(doorArea, "Door").node;
  filler.doorFiller = door;

  const auto steps = kit::Column(frame, "StepsRow", {.gap = 0});
  auto& stepsFiller = steps.node.Add<PickaxeStepsFiller>();
  BuildSteps(steps, stepsFiller);
  filler.stepsFiller = stepsFiller;

  const auto board = kit::Column(frame, "BoardColumn", {.gap = 0});
  // The other rows keep their own height, and the board takes what is left.
  board.Grow();
  auto& grid = board.node.Add<PickaxeGridFiller>();
  BuildGrid(board, grid);
  filler.gridFiller = grid;

  const auto video = kit::Card(frame, "Video", {.gap = kit::kTight});
  auto& adv = video.node.Add<PickaxeAdvButtonFiller>();
  const auto videoRow = kit::Row(video, "Row", {.gap = kit::kTight});
  const auto texts = kit::Column(videoRow, "Texts", {.gap = 0, .align = anchor::kLeft});
  texts.Grow();
  kit::Caption(texts, "Caption", "Pickaxe_VideoBar");
  adv.matchesDoneFiller = BuildMatchesBar(texts);
  // Does not start a video: it opens the popup, where the reward is claimed.
  kit::Button(videoRow, "PickaxeVideo",
              {.label = "Pickaxe_Video",
               .icon = "video",
               .hue = kit::Hue::Gold,
               .small = true,
               .onClick = {filler, &PickaxeMainPanelFiller::OpenAdvPopup}});
  filler.advButtonFiller = adv;

  // Added last to the screen so that what flies across it is drawn over the rows. It covers the
  // whole panel, so without the next line it would swallow the taps meant for them.
  filler.flightLayer = kit::Layer(frame.screen, "Flight").node;
  filler.flightLayer.Add<CanvasGroup>(1.0F).blocksRaycasts = false;
}

void BuildPickaxeCallToActionPopup(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Pickaxe_Title"});
  kit::Picture(card, "Art", Art("call_to_action"), 420);
  kit::Body(card, "Message", "Pickaxe_CallToAction");
  kit::Button(
      card, "Dig",
      {.label = "Pickaxe_CallToAction_Go", .onClick = navigation::Opens(kPickaxeMainPanel)});
}

void BuildPickaxeTriStepPanel(Node popup) {
  const auto card = kit::PopupCard(popup, {.title = "Pickaxe_Tutorial_Title"});
  // The number picks both the picture and the text, so row 2 shows "tutorial_2" beside
  // "Pickaxe_Tutorial_2". A further step needs both before the bound is raised.
  for (int step = 1; step <= 3; ++step) {
    const auto row =
        kit::Row(card, "Step" + ToText(step), {.gap = kit::kGap, .align = anchor::kLeft});
    kit::Picture(row, "Art", Art("tutorial_" + ToText(step)), 140);
    kit::Body(row, "Text", "Pickaxe_Tutorial_" + ToText(step)).Grow();
  }
  kit::Button(card, "Ok", {.label = "Pickaxe_Tutorial_Ok", .onClick = navigation::GoesBack()});
}

void BuildPickaxeAdvPopup(Node popup) {
  auto& filler = navigation::AddFiller<PickaxeAdvPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Pickaxe_AdvPanel_Title"});
  kit::Body(card, "Message", "Pickaxe_AdvPanel_Message");
  const auto reward = kit::Row(card, "Reward", {.gap = kit::kTight});
  kit::Icon(reward, "Pickaxe", {.sprite = Art("pickaxe"), .size = 96});
  filler.textPickaxeReward = kit::Display(reward, "Amount");
  filler.matchesDoneFiller = BuildMatchesBar(card);
  // Holds both looks of the claim button at the same centre, so exchanging them does not shift the
  // layout. The filler gets a handle to each.
  const auto claim = kit::Area(card, "ClaimArea", {420, 110});
  filler.buttonGradientNormal = kit::Button(claim, "Claim",
                                            {.label = "Pickaxe_AdvPanel_Claim",
                                             .icon = "video",
                                             .hue = kit::Hue::Gold,
                                             .onClick = {filler, &PickaxeAdvPopupFiller::OnClaim}})
                                    .At(anchor::kCenter)
                                    .node;
  // Disabled in look only: it calls the same `OnClaim`, so that method has to decide whether a
  // claim is allowed.
  filler.buttonGradientDisabled =
      kit::SecondaryButton(claim, "ClaimDisabled",
                           {.label = "Pickaxe_AdvPanel_Claim",
                            .icon = "lock",
                            .onClick = {filler, &PickaxeAdvPopupFiller::OnClaim}})
          .At(anchor::kCenter)
          .node;
}

void BuildPickaxeBalloonPanel(Node panel) {
  const Node paper = ui::BalloonFrame(panel, 380);
  // Connects the panel, which receives the context, with the balloon filler, which sits on the
  // paper inside it.
  struct BalloonFill : Component {
    Handle<PickaxeBalloonFiller> balloon;
    void Fill(Ref<navigation::IPanelContext> context) {
      // The prizes may come wrapped in a balloon context or directly. The wrapper is tried first,
      // and its inner context is used when it is there; otherwise the context itself is cast.
      const auto outer = context.As<navigation::BalloonPanelContext>();
      balloon->Fill(outer ? outer->Context.As<PickaxeBalloonContext>()
                          : context.As<PickaxeBalloonContext>());
    }
  };
  auto& connect = navigation::AddFiller<BalloonFill>(panel);
  kit::Caption(paper, "Caption", "Pickaxe_ChestContents");
  auto& filler = paper.Add<PickaxeBalloonFiller>();
  filler.prizeFiller =
      kit::Row(paper, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
  // `Fill` uses this handle without a check, so it must be set before the panel is first filled.
  connect.balloon = filler;
}

void BuildPickaxeCurrencyGain(Node gain) {
  ui::CoverForGain(gain);
  auto& animation = gain.Add<PickaxeCurrencyGainAnimation>();
  animation.content = gain.AddChild("Content");
  for (int i = 0; i < 5; ++i) {
    const Node icon = animation.content.AddChild("Icon");
    // Pinned to the bottom left corner, so an icon's position is measured from there and does not
    // move with the parent's centre.
    icon.SetAnchors({0, 0}, {0, 0});
    kit::Picture(icon, "Pickaxe", Art("pickaxe"), 64);
    animation.images.Add(icon);
  }
  // Called after the loop, when the list holds all five icons.
  ui::BuildGainFlight(gain, animation, animation.images);
}

}  // namespace tresk::minigames

#include "minigames/hub/minigames_panel.h"
#include "navigation/screens.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/text/text.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/effects/fade_over_time.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::minigames {
namespace {

// Room for a card's title, two lines of description, its goal's bar and its Play at their size.
constexpr float kCellHeight = 300;
// The goal's balloon hangs this far below its cell, with its two prizes' tiles.
constexpr float kBalloonWidth = 380, kBalloonGap = 24, kBalloonReach = 170;

void BuildMinigameCell(Node node, const MinigameCell& record) {
  auto& cell = node.Add<MinigameScrollElementFiller>();
  cell.size = kCellHeight;
  cell.cell = record;
  const auto card = kit::AsListRow(node, {.height = kCellHeight - kit::kTight});
  kit::Tappable(card.node, {cell, &MinigameScrollElementFiller::Open});
  cell.newBackground = kit::Layer(card, "NewBackground").node;
  kit::Picture(cell.newBackground, "Glow", "minigames/hub/new_glow").Fill();
  kit::Picture(card, "Picture", record.art, 200);
  const auto column = kit::Column(card, "Column", {.gap = kit::kTight, .align = anchor::kLeft});
  column.Grow();
  kit::Heading(column, "Title", record.title);
  // Under the title, from the same edge.
  kit::Caption(column, "Description", record.description, {.align = kit::Align::Left});
  const auto progress = kit::Row(column, "Progress", {.gap = kit::kTight});
  cell.sliderContainer = progress.node;
  const auto bar = kit::ProgressBar(progress, "Bar", {.hue = kit::Hue::Gold});
  bar.Grow();
  cell.missionSlider = bar;
  cell.sliderText = bar.label;
  cell.infoButton = kit::IconButton(progress, "Info",
                                    {.icon = "info",
                                     .size = 64,
                                     .onClick = {cell, &MinigameScrollElementFiller::OpenBalloon}})
                        .node;
  cell.playButton = kit::Button(column, "Play",
                                {.label = "Metagames_Play",
                                 .icon = "play",
                                 .small = true,
                                 .onClick = {cell, &MinigameScrollElementFiller::Open}})
                        .node;
  if (record.over) {
    cell.overLabel =
        kit::Caption(column, "Over", record.overText, {.align = kit::Align::Left}).Hidden().node;
  }

  cell.newLabel = kit::Ribbon(card, "New", "Metagames_New").At(anchor::kTopRight, {-8, -8}).node;
  const auto badge = kit::Badge(card, "Badge");
  badge.At(anchor::kTopLeft, {12, -12});
  cell.badge = badge.node;
  cell.badgeCount = badge;

  // The prizes of the goal, below its info button, over the cell's Play and the cells below it,
  // leaving the title and the goal's bar in sight. A touch elsewhere leaves it.
  const auto balloon = kit::Balloon(kit::Layer(card, "PrizesBalloon"), "Balloon", kBalloonWidth);
  kit::PointAt(balloon, cell.infoButton,
               {.below = true, .gap = kBalloonGap, .along = 1, .shift = 16});
  kit::Caption(balloon, "Caption", "Metagames_Prizes");
  cell.balloonPrizeFiller =
      kit::Row(balloon, "Prizes", {.gap = kit::kTight}).node.Add<store::ExtendedPrizeFiller>();
  auto& group = balloon.node.Add<CanvasGroup>(0.0F);
  group.blocksRaycasts = false;
  cell.balloonFade = balloon.node.Add<ui::FadeOverTime>();
  cell.balloonFade->fadeInTime = cell.balloonFade->fadeOutTime = 0.25F;
}

void BuildFillerBox(Node node) {
  auto& box = node.Add<MinigameScrollFillerBox>();
  box.size = 160;
  const auto glass = kit::AsColumn(node, {.padding = Insets::All(kit::kGap)});
  box.label = kit::Body(glass, "Label");
}

}  // namespace

void BuildMetagamesPanel(Node panel) {
  auto& list = navigation::AddFiller<MinigameScrollEnhancedScroll>(panel);
  const auto frame = kit::PanelFrame(panel, {.title = "Metagames_Title"});
  frame.screen.Add<ui::NewContainerManager>();  // the last cell scrolls up above the banner
  // Over the column's whole height, within its side margins as every other list keeps them.
  const Node stack = kit::Layer(frame, "Stack").node;
  kit::place::Fill(stack, {.left = kit::kMargin, .right = kit::kMargin});
  kit::place::Grow(stack, 1);
  // Room below the last cell for its goal's balloon.
  list.scroller =
      kit::RecyclingList(stack, "List", {.gap = kit::kTight, .padding = {.bottom = kBalloonReach}})
          .Fill();
  for (const MinigameCell& record : Registry<MinigameCell>::All()) {
    list.cellViews.Add({.cellIdentifier = record.id,
                        .build = [record](Node node) { BuildMinigameCell(node, record); },
                        .size = kCellHeight});
    list.notificationSourceList.Add({.minigameId = record.id, .source = record.notifications});
  }
  list.fillerBox = {.cellIdentifier = MinigameScrollEnhancedScroll::FILLER_BOX_ID,
                    .build = BuildFillerBox,
                    .size = 160};
  list.empty = kit::EmptyState(kit::Glass(stack, "Empty").Fill(), "Message",
                               {.icon = "warning",
                                .title = "Metagames_Empty_Title",
                                .message = "Generic_ConnectionError"})
                   .node.Parent();
  list.empty.SetActive(false);
}

}  // namespace tresk::minigames

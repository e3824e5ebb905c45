#include "progression/missions/milestones_slider_scene.h"
#include "events/ticketed/special_events_screens.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/text/text.h"
#include "progression/missions/milestones_slider.h"
#include "progression/missions/special_events_prizes_ui.h"
#include "store/prizes/extended_prize_filler.h"
#include "ui/animation/state_handler.h"
#include "ui/kit/kit.h"
#include "ui/screen/container_manager.h"

namespace tresk::progression {
namespace {

constexpr int kMilestones = 9;
constexpr int kPrizeHolders = 4;
constexpr float kLineWidth = 560;
constexpr float kLineHeight = 120;
constexpr float kBarHeight = 28;
constexpr float kMark = 60;
constexpr Vector2 kHolder = {150, 180};

/// A reached and an unreached look, switched by the state handler it returns.
ui::StateHandler& Looks(Node node, const MilestonesSlider& slider,
                        const std::function<void(Node, bool reached)>& build) {
  auto& states = node.Add<ui::StateHandler>();
  for (const bool reached : {true, false}) {
    const Node look = kit::Layer(node, reached ? "Completed" : "NotCompleted").node;
    build(look, reached);
    states.AddState(reached ? slider.completedState : slider.notCompletedState, look);
  }
  states.defaultState = slider.notCompletedState;
  return states;
}

/// A bar on the line whose ends the slider moves by its anchors.
Handle<Slider> Bar(Node line, std::string name, kit::Hue hue, float value) {
  const auto bar = kit::ProgressBar(line, std::move(name), {.hue = hue, .value = value});
  // Its width is the span between its anchors, not the width that a bar asks for elsewhere.
  if (const auto fitter = bar.node.Get<ContentSizeFitter>()) {
    fitter->SetHorizontalFit(FitMode::Unconstrained);
  }
  bar.node.SetAnchors({0, 0.5F}, {0, 0.5F});
  bar.node.SetPivot({0, 0.5F});
  bar.node.SetOffsets({0, -kBarHeight / 2}, {0, kBarHeight / 2});
  return bar;
}

void BuildElement(Node line, MilestonesSlider& slider, MilestonesLayout& layout, int index) {
  const Node node = kit::Area(line, Format("Milestone{0}", index + 1), {kMark, kMark + 40}).node;
  node.SetPivot({0.5F, 1 - kMark / 2 / (kMark + 40)});
  auto& element = node.Add<MilestoneElement>();
  element.stateHandler = Looks(node, slider, [&element](Node look, bool reached) {
    auto& selection = look.Add<ui::StateHandler>();
    const Node idle = kit::Layer(look, "Idle").node;
    const Node selected = kit::Layer(look, "Selected").node;
    for (const Node& each : {idle, selected}) {
      const bool ring = each == selected;
      kit::Icon(each, "Mark", {.sprite = reached ? "star" : "lock", .size = ring ? kMark : 48})
          .At(anchor::kTop);
    }
    selection.AddState(element.idleState, idle);
    selection.AddState(element.selectedState, selected);
    selection.defaultState = element.idleState;
    element.milestoneText.Add(
        kit::Caption(look, "Target", {}, {.tone = kit::Tone::Gold}).At(anchor::kBottom));
  });
  kit::Tappable(node);
  element.onClick.Subscribe(slider, [&slider, index] { slider.SelectMilestone(index); });
  layout.milestones.Add(element);
}

void BuildPrizes(Node parent, MilestonesSlider& slider, int index) {
  const auto panel = kit::Well(parent, Format("Prizes{0}", index + 1), {.gap = kit::kTight});
  panel.node.Get<LayoutElement>()->SetFlexibleWidth(0);  // as wide as its prizes
  panel.node.SetActive(false);
  auto& prizes = panel.Add<MilestonePrizes>();
  prizes.arrows.Add(kit::Glyph(panel, "Arrow", "up", {.size = 32}).At(anchor::kTop, {0, 26}).node);
  auto& state = Looks(kit::Row(panel, "State").node, slider, [](Node look, bool reached) {
    kit::Caption(look, "Text", reached ? "Milestones_Reached" : "Milestones_ToReach");
  });
  prizes.prizeFillers.Add(
      kit::Row(panel, "Tiles", {.gap = kit::kGap}).Add<store::ExtendedPrizeFiller>());
  slider.milestonePrizes.Add(prizes);
  slider.prizesStateHandlers.Add(state);
}

/// The caps at the two ends of the line.
Handle<ui::StateHandler> Cap(Node line, MilestonesSlider& slider, std::string name, float x,
                             const char* reachedIcon) {
  const Node cap = kit::Area(line, std::move(name), {kMark, kMark}).node;
  cap.SetAnchors({x, 0.5F}, {x, 0.5F});
  return Looks(cap, slider, [reachedIcon](Node look, bool reached) {
    kit::Icon(look, "Mark", {.sprite = reached ? reachedIcon : "lock", .size = 56});
  });
}

SpecialEventsPrizesUI& BuildPrizesSheet(Node panel) {
  const Node layer = kit::Layer(panel, "MilestonePrizes").node;
  // Its room ends above the advertising banner, so that the sheet's foot stays in sight.
  layer.Add<ui::NewContainerManager>();
  auto& sheet = layer.Add<SpecialEventsPrizesUI>();
  sheet.animator = kit::ShowHide(layer, {.entrance = kit::Entrance::FromBottom});
  const auto card =
      kit::Card(layer, "Sheet", {.gap = kit::kGap}).Width(660).At(anchor::kBottom, {0, 40});
  const auto header = kit::Row(card, "Header", {.gap = kit::kGap});
  kit::Heading(header, "Title", "Milestones_PrizesTitle");
  kit::Spacer(header);
  kit::IconButton(header, "Close",
                  {.icon = "close", .onClick = {sheet, [&sheet] { sheet.Close(); }}});
  for (const bool total : {false, true}) {
    kit::Caption(card, total ? "TotalTitle" : "SummaryTitle",
                 total ? "Milestones_AllPrizes" : "Milestones_Collected");
    const auto row = kit::Row(card, total ? "Total" : "Summary", {.gap = kit::kGap});
    auto& filler = row.Add<store::ExtendedPrizeFiller>();
    List<Node>& holders = total ? sheet.totalElements : sheet.summaryElements;
    for (int i = 0; i < kPrizeHolders; ++i) {
      holders.Add(kit::Area(row, Format("Holder{0}", i + 1), kHolder).Hidden().node);
    }
    if (!total) {
      sheet.noneCollected =
          kit::Caption(row, "None", "Milestones_NoneCollected", {.tone = kit::Tone::Muted})
              .Width(560)
              .Hidden()
              .node;
    }
    (total ? sheet.totalFiller : sheet.summaryFiller) = filler;
    kit::Space(card, 24);
  }
  const auto buy = kit::Button(card, "Complete",
                               {.label = "Milestones_Complete",
                                .hue = kit::Hue::Gold,
                                .onClick = {sheet, &SpecialEventsPrizesUI::PurchaseMilestones}});
  sheet.completeButton = buy.node;
  sheet.price = buy.label;
  // In the price's place on the button while the purchase is on its way: the sheet, standing on
  // its foot, keeps its height, and so its place behind the store's dialog.
  sheet.spinner = kit::Spinner(buy, "Spinner", 56).Hidden().node;
  return sheet;
}

}  // namespace

void BuildMilestonesSection(Node place, events::SpecialEventsUI& screen) {
  const auto column = kit::Card(place, "Milestones", {.gap = kit::kTight});
  const Node root = kit::Column(column, "Slider", {.gap = kit::kTight}).node;
  // On the card, which is awake from the start: the hidden holder would wake only once populated,
  // and the slider that listens for the screen's arrival would never hear it.
  auto& slider = column.Add<MilestonesSlider>();
  slider.specialEventsUI = screen;
  slider.spinner = kit::Spinner(column, "Spinner", 64).node;
  slider.milestonesHolder = root;
  slider.section = column.node;
  root.SetActive(false);

  // The buttons share the heading's row, so that the ranking below keeps its room.
  const auto top = kit::Row(root, "Top", {.gap = kit::kGap});
  kit::Heading(top, "Title", "Milestones_Title");
  slider.progressNumber = kit::Number(top, "Progress");
  kit::Spacer(top);

  const Node line = kit::Area(root, "Line", {kLineWidth, kLineHeight}).node;
  auto& layout = line.Add<MilestonesLayout>();
  // The caps stand at the line's two ends, a mark's width clear of the first and last milestone.
  layout.offsetLeft = layout.offsetRight = kMark * 1.5F;
  layout.normalizedPackedSpacing = 0.2F;
  slider.milestonesLayout = layout;
  // The way from the first milestone to the last, under the bars that fill it.
  Bar(line, "Track", kit::Hue::Gold, 0)
      ->GetNode()
      .SetAnchors({layout.offsetLeft / kLineWidth, 0.5F},
                  {1 - layout.offsetRight / kLineWidth, 0.5F});
  slider.fakeSlider = Bar(line, "Covered", kit::Hue::Gold, 1);
  slider.mainSlider = Bar(line, "Bar", kit::Hue::Green, 0);
  slider.milestoneStart = Cap(line, slider, "Start", 0, "play");
  slider.milestoneEnd = Cap(line, slider, "End", 1, "trophy");
  for (int i = 0; i < kMilestones; ++i) BuildElement(line, slider, layout, i);

  // Holds the one panel shown, at its height, and nothing while none is: the ranking below takes
  // that room.
  const Node prizes =
      kit::Column(root, "PrizePanels", {.gap = 0, .padding = {.top = 24}}).Width(kLineWidth).node;
  for (int i = 0; i < kMilestones; ++i) BuildPrizes(prizes, slider, i);

  auto& sheet = BuildPrizesSheet(screen.GetNode());
  sheet.MilestonesFilled.Subscribe(slider, &MilestonesSlider::MilestonesFilled);
  const auto buttons = kit::Row(top, "Buttons", {.gap = kit::kGap});
  const auto open = kit::SecondaryButton(
      buttons, "Open",
      {.label = "Event_GetNow", .small = true, .onClick = {sheet, [&sheet] { sheet.Open(); }}});
  sheet.openButton = open.node;
  sheet.getHereLabel = open.label;
  // The gift alone, beside the heading and the other button, which a label would crowd.
  slider.fillEggButton = kit::IconButton(buttons, "FillEgg",
                                         {.icon = "gift",
                                          .hue = kit::Hue::Green,
                                          .size = 72,
                                          .onClick = {sheet, [&sheet] { sheet.Open(); }}})
                             .Hidden()
                             .node;
  slider.milestoneEnd->onStateChanged.Subscribe(slider, &MilestonesSlider::EnableFillEggButton);
  // The end reached or left (a new ladder), the card offers the completion again or no more.
  slider.milestoneEnd->onStateChanged.Subscribe(sheet, [&sheet] { sheet.ShowOffer(); });
}

}  // namespace tresk::progression

#include "home/choose_table/choose_table_filler.h"
#include "home/choose_table/table_row.h"
#include "home/choose_table/tutorial/ftue_2023_choose_table_tutorial.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "ui/kit/kit.h"
#include "ui/layout/anchoring.h"
#include "ui/snap/snapped_scroll_rect.h"

namespace tresk::home {
namespace {

/// Drawn over the tutorial's shade while the tutorial points at it, and locked meanwhile.
std::pair<Handle<Canvas>, Handle<CanvasGroup>> Raise(const Node& node) {
  auto& canvas = node.GetOrAdd<Canvas>();
  canvas.sorting = {"Over All", 1};
  canvas.overrideSorting = false;
  return {canvas, node.GetOrAdd<CanvasGroup>()};
}

/// The host and his words in the middle of the row of tables, just above the name of the card in
/// the middle: under the tags of the cards' corners, which the row scales with it.
Handle<Ftue2023BobBalloonController> HostBalloon(const Node& parent, int step, const Node& tables,
                                                 Ftue2023ChooseTableTutorialAnimatorAction& actions,
                                                 bool pointsUp = false) {
  const auto row = kit::Row(parent, Format("Balloon{0}", step));
  auto& place = row.node.Add<ui::AnchorToRectTrasform>();
  place.target = tables;
  constexpr float kNameTop = (TableRow::kHeight - TableRow::kCardSize.y) / 2 + TableRow::kNameTop;
  place.attachPivot = {0.5f, 1 - kNameTop / TableRow::kHeight};
  row.node.SetPivot(anchor::kBottom);
  auto& balloon = row.node.Add<Ftue2023BobBalloonController>();
  balloon.animator = kit::ShowHide(row.node);
  constexpr float kHost = 90;
  kit::Picture(row, "Host", "tutorials/host", kHost);
  const auto words = kit::Balloon(row, "Words", 560);
  if (pointsUp) {
    // It tells of what lies above it, from the middle of the row.
    kit::place::At(words.tail, anchor::kTop, {-(kHost + kit::kGap) / 2, 12});
    words.tail.SetLocalScale({1, -1});
  }
  kit::Body(words, "Text", Format("ChooseTableTutorial_Step{0}", step));
  kit::Caption(words, "Ok", "ChooseTableTutorial_Ok");
  kit::Tappable(row.node, {actions, &Ftue2023ChooseTableTutorialAnimatorAction::Advance});
  return balloon;
}

}  // namespace

void BuildChooseTableTutorial(Node screen, const ChooseTableFiller& chooser) {
  const Node tutorial = kit::Layer(screen, "Ftue2023Tutorial");
  auto& filler = tutorial.Add<Ftue2023ChooseTableTutorialFiller>();
  auto& actions = tutorial.Add<Ftue2023ChooseTableTutorialAnimatorAction>();

  const Node content = kit::Layer(tutorial, "Content");
  content.Add<Canvas>(Sorting{"Over All", 0}).overrideSorting = true;
  // A tap anywhere goes on.
  kit::Tappable(kit::Dimmer(content)->GetNode(),
                {actions, &Ftue2023ChooseTableTutorialAnimatorAction::Advance});
  const Node balloons = kit::Layer(content, "Balloons");
  balloons.Add<Canvas>(Sorting{"Over All", 2}).overrideSorting = true;
  filler.content = content;

  const Node row = chooser.snappedScroll->GetNode();
  actions.tableScrollerSnappedScroll = chooser.snappedScroll;
  std::tie(actions.tableScrollerCanvas, actions.tableScrollerGraphicRaycaster) = Raise(row);
  const Node toggle = chooser.modeToggle.row;
  std::tie(actions.gameModeCanvas, actions.gameModeGraphicRaycaster) = Raise(toggle);
  actions.gameModeToggleButton = toggle.GetAllInChildren<Button>();
  actions.gameModeToggleButtonAnimator = toggle;
  // The row's stand over the cards' pictures, where no control and no tag lies on any screen, and
  // point down at the tables; the third points up at the toggle.
  actions.balloonStepOne = HostBalloon(balloons, 1, row, actions);
  actions.balloonStepTwo = HostBalloon(balloons, 2, row, actions);
  actions.balloonStepThree = HostBalloon(balloons, 3, row, actions, /*pointsUp=*/true);
  // The third hangs under the toggle that it tells of.
  const Node third = actions.balloonStepThree->GetNode();
  auto& rise = third.Add<Ftue2023ToggleBalloonPlace>();
  rise.place = third.Get<ui::AnchorToRectTrasform>();
  rise.place->SetEnabled(false);
  rise.toggle = toggle;

  filler.onChooseTableTutorialStep = {
      {.ftueStepId = ChooseTableTutorialStepId::CHOOSE_TABLE_FTUE_00,
       .startTutorialStep = {actions,
                             [&actions, &filler] { actions.StartRoutine(actions.Play(filler)); }}}};
  filler.onCloseTutorial = {filler, [&filler] { filler.content.SetActive(false); }};
}

}  // namespace tresk::home

#include "home/choose_table/choose_table_filler.h"
#include "home/choose_table/tutorial/ftue_2023_choose_table_tutorial.h"
#include "platform/base/text.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "ui/kit/kit.h"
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

Handle<Ftue2023BobBalloonController> HostBalloon(const Node& parent, int step, Vector2 point,
                                                 Vector2 offset,
                                                 Ftue2023ChooseTableTutorialAnimatorAction& actions,
                                                 bool pointsUp = false) {
  const auto row = kit::Row(parent, Format("Balloon{0}", step)).At(point, offset);
  auto& balloon = row.node.Add<Ftue2023BobBalloonController>();
  balloon.animator = kit::ShowHide(row.node);
  kit::Picture(row, "Host", "tutorials/host", 90);
  const auto words = kit::Balloon(row, "Words", 560);
  if (pointsUp) {
    // It tells of what lies above it.
    kit::place::At(words.tail, anchor::kTop, {0, 12});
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
  // Each stands just below the mode toggle, over the top of the cards, where no control lies on
  // any screen: the row's point down at the tables, the third up at the toggle.
  constexpr Vector2 kUnderTheToggle{0, -235};
  actions.balloonStepOne = HostBalloon(balloons, 1, anchor::kTop, kUnderTheToggle, actions);
  actions.balloonStepTwo = HostBalloon(balloons, 2, anchor::kTop, kUnderTheToggle, actions);
  actions.balloonStepThree =
      HostBalloon(balloons, 3, anchor::kTop, kUnderTheToggle, actions, /*pointsUp=*/true);

  filler.onChooseTableTutorialStep = {
      {.ftueStepId = ChooseTableTutorialStepId::CHOOSE_TABLE_FTUE_00,
       .startTutorialStep = {actions,
                             [&actions, &filler] { actions.StartRoutine(actions.Play(filler)); }}}};
  filler.onCloseTutorial = {filler, [&filler] { filler.content.SetActive(false); }};
}

}  // namespace tresk::home

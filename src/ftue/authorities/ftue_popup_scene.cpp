#include "ftue/actions/ftue_action_helper.h"
#include "ftue/authorities/clear_of_gains.h"
#include "ftue/authorities/ftue_authorities.h"
#include "ftue/home/home_ftue_2023_filler.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/building.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {

// It shares the scene of "New Home", whose play button the welcome points at.
void BuildFtuePopup(Node popup) {
  auto& filler = navigation::AddFiller<FTUEPanelFiller>(popup);
  const auto overlay = kit::Overlay(popup, {.closable = false});

  const auto first = kit::Column(overlay, "FirstMatch", {.gap = kit::kTight});
  first.At(anchor::kCenter, {0, 260});
  filler.ftue2020 = first.node;
  kit::ShowHide(first.node, {.entrance = kit::Entrance::Fade, .visible = true});
  first.node.Add<ClearOfGains>();
  // The host stands before the season's header, once the season pass has one to show: at its
  // left end, reaching out past it, so that the header's centre card shows whole.
  const Node stage = kit::detail::MakeFixed(first.node, "Stage", {528, 220});
  auto& header = kit::detail::PaintOver(stage, "SeasonHeader", "ui/shapes/empty");
  header.SetPreserveAspect(true);
  header.GetNode().SetActive(false);
  filler.seasonHeader = header;
  kit::Picture(stage, "Host", "tutorials/host", 220).At(anchor::kLeft, {-48, 0});
  const auto invitation = kit::Balloon(first, "Balloon", 520);
  filler.invitationTitle = kit::Heading(invitation, "Title", "Ftue_FirstMatchTitle");
  filler.invitationMessage = kit::Body(invitation, "Message", "Ftue_FirstMatchMessage");
  auto& actions = popup.Add<FTUEAction_Helper>();
  kit::Button(
      first, "Play",
      {.label = "Ftue_Play", .icon = "play", .onClick = {actions, &FTUEAction_Helper::Play2}});

  const auto welcome = kit::Layer(overlay, "Welcome");
  filler.ftue2023 = welcome.node;
  auto& step = welcome.node.Add<HomeFtue2023Filler>();
  const auto balloon = kit::Balloon(welcome, "Balloon", 520);
  balloon.At(anchor::kCenter, {0, 30});
  step.balloon = balloon.node;
  step.tail = balloon.tail;
  kit::Heading(balloon, "Title", "Ftue_WelcomeTitle");
  kit::Body(balloon, "Message", "Ftue_WelcomeMessage");
  // A tap on the balloon leads to the chooser too, as the play button it points at does.
  auto& toChooser = welcome.node.Add<FtuePopup2023Filler>();
  const Handle<Button> tap =
      kit::Tappable(balloon.node, {toChooser, &FtuePopup2023Filler::OnWelcomeHomeClicked});
  tap->onClick.Subscribe(step, &HomeFtue2023Filler::FinishFtueStep);
  kit::Appear(balloon, kit::Entrance::Pop, HomeFtue2023Filler::kInitialDelay);

  const Node play = navigation::PanelObject(popup, navigation::kHomePanel).FindDescendant("Play");
  if (!play) return;
  step.playButton = play.Get<Button>();
  auto& canvas = play.GetOrAdd<Canvas>();
  canvas.sorting = {"Over All", 0};
  step.playButtonCanvas = canvas;
}

}  // namespace tresk::ftue

/*
 * Opens what home's two buttons lead to: the menu in a balloon, and the minigames or, while it is
 * still due, the tickets' introduction.
 */
#include "home/layout/home_buttons.h"

#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"

namespace tresk::home {

void Home_MenuButton::OpenMenu() {
  using Context = navigation::BalloonPanelContext;
  ServiceLocator::Navigator()->Open(
      kBalloonMenuPanel,
      MakeRef<Context>(GetNode(), Vector2{0.5f, 1}, Context::BalloonAxis::Horizontal, Node(),
                       Vector2{20, 0}));
}

bool Home_MetaGamesButtonFiller::TicketsIntroductionDue() {
  const auto flow = ServiceLocator::FTUEFlowController();
  // Without a flow controller it is not due. The step is asked last, once the first run is known
  // to be complete and in the 2023 mode.
  return flow && flow->FlowCompleted() &&
         ftue::CurrentFTUEMode() == ftue::FTUEConfig::FTUEModeEnum::ftue_2023 &&
         !ServiceLocator::FTUEController()->CheckStep(ftue::FTUEController::TicketFtue00);
}

void Home_MetaGamesButtonFiller::OnClick() {
  navigation::Opens(TicketsIntroductionDue() ? "TicketPanel" : "MetagamesPanel")();
}

}  // namespace tresk::home

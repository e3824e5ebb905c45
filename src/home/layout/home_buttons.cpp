#include "home/layout/home_buttons.h"

#include "navigation/balloons/balloon_panel.h"
#include "navigation/navigator.h"

namespace tresk::home {

void Home_MenuButton::OpenMenu() {
  using Context = navigation::BalloonPanelContext;
  ServiceLocator::Navigator()->Open(
      kBalloonMenuPanel,
      MakeRef<Context>(GetNode(), Vector2{0.5f, 1}, Context::BalloonAxis::Horizontal, Node(),
                       Vector2{20, 0}));
}

void Home_MetaGamesButtonFiller::OnClick() {
  // TODO(ftue): open "TicketPanel" instead when the 2023 flow is completed but "FTUE_Ticket00" is
  // not passed.
  ServiceLocator::Navigator()->Open("MetagamesPanel");
}

}  // namespace tresk::home

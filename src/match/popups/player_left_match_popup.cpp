/*
 * Builds the popup that tells who has left, and brings the player to its badge. Entering passes
 * the player from the navigation parameter to the controller; a routine started on enable waits
 * for both the player and an active badge, then fills it.
 */
#include "match/popups/player_left_match_popup.h"

#include "navigation/screens.h"
#include "ui/badge/user_info_panel.h"
#include "ui/kit/kit.h"

namespace tresk::match {

Routine PlayerLeftMatchController::FillWhenReady() {
  co_await WaitUntil([this] { return player && userInfo->IsActiveAndEnabled(); });
  userInfo->Fill(player);
}

Promise<> PlayerLeftMatchPopup::OnEnter() {
  const auto parameters = navigationParameters.As<TreskPlayerNavigationParameter>();
  // Without the parameter there is no player to show, so entry fails before the base panel's own
  // entry runs.
  if (!parameters) return Promise<>::Rejected(ArgumentNullError("navigation parameters"));
  popupController->SetPlayer(parameters->player);
  return AnimatedNavPanel::OnEnter();
}

void BuildPlayerLeftMatchPopup(Node popup) {
  auto& panel = popup.Add<PlayerLeftMatchPopup>();
  panel.isPopup = true;
  const auto card = kit::PopupCard(popup, {.title = "PlayerLeft_Title"});
  auto& controller = card.screen.Add<PlayerLeftMatchController>();
  panel.popupController = controller;
  controller.userInfo = ui::BuildBadge(kit::Well(card, "Player"), "Badge", 110);
  kit::Body(card, "Message", "PlayerLeft_Message");
  kit::Button(card, "Confirm", {.label = "PlayerLeft_Confirm", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::match

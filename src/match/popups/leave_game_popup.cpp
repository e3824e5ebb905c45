/*
 * Builds the question whether to close the game, with two even buttons: one quits the application,
 * the other goes back to the screen beneath.
 */
#include "match/popups/leave_game_popup.h"

#include "navigation/screens.h"
#include "platform/engine/application/application.h"
#include "ui/kit/kit.h"

namespace tresk::match {

void LeaveGamePopup::Quit() { Application::Quit(); }

void BuildLeaveGamePopup(Node popup) {
  auto& panel = popup.Add<LeaveGamePopup>();
  panel.isPopup = true;
  const auto card = kit::PopupCard(popup, {.title = "LeaveGame_Title"});
  kit::Body(card, "Message", "LeaveGame_Message");
  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  // The handler is bound to the panel, which is why the panel component is added first.
  kit::Button(
      buttons, "Quit",
      {.label = "LeaveGame_Quit", .hue = kit::Hue::Red, .onClick = {panel, &LeaveGamePopup::Quit}});
  kit::Button(buttons, "Stay", {.label = "LeaveGame_Stay", .onClick = navigation::GoesBack()});
}

}  // namespace tresk::match

/*
 * Adds a hidden layer with a message and two buttons to a panel's screen, and a
 * `NullContextHandler` that holds it. Leaving goes back, while retrying calls the handler's
 * `ReloadPanel`.
 */
#include "navigation/fillers/null_context_handler.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"
#include "ui/stock/stock.h"

namespace tresk::ui {

using navigation::GoesBack;
using navigation::NullContextHandler;

NullContextHandler& AddReloadScreen(const Node& panel, const Node& screen) {
  auto& handler = navigation::AddFiller<NullContextHandler>(panel);
  // The name is read here, so the panel must already carry its final one.
  handler.panelName = panel.Name();
  handler.reloadScreen = kit::Layer(screen, "Reload").Hidden();
  // Made before the card, so that it lies behind the card and its buttons.
  kit::Dimmer(handler.reloadScreen);

  const auto card = kit::Card(handler.reloadScreen, "Card").Width(600);
  kit::Heading(card, "Title", "Reload_Title");
  kit::Body(card, "Message", "Reload_Message");
  const auto buttons = kit::Row(card, "Buttons", {.even = true});
  kit::SecondaryButton(buttons, "Leave", {.label = "Reload_Back", .onClick = GoesBack()});
  kit::Button(buttons, "Retry",
              {.label = "Reload_Retry", .onClick = {handler, &NullContextHandler::ReloadPanel}});
  return handler;
}

}  // namespace tresk::ui

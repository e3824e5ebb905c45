/*
 * Builds the disclaimer popup on the given node: a card that cannot be closed, with a message, an
 * accept button and a link to the details. The panel is added first, because both buttons call its
 * methods.
 */
#include "support/terms/disclaimer.h"
#include "ui/kit/kit.h"

namespace tresk::support {

void BuildDisclaimerPopup(Node popup) {
  auto& panel = popup.Add<DisclaimerPopup>();
  panel.isPopup = true;
  const auto card = kit::PopupCard(popup, {.title = "Disclaimer_Title", .closable = false});
  kit::Body(card, "Message", "Disclaimer_Message");
  kit::Button(card, "Accept",
              {.label = "Disclaimer_Accept", .onClick = {panel, &DisclaimerPopup::Accept}});
  kit::LinkButton(card, "Details",
                  {.label = "Disclaimer_Details", .onClick = {panel, &DisclaimerPopup::Details}});
}

}  // namespace tresk::support

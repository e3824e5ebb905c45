/*
 * Lays out the broadcast popup as a titled card and hands its heading and body text to the filler
 * on the same popup.
 */
#include "chat/broadcasts/broadcast_popups.h"
#include "navigation/screens.h"
#include "ui/kit/kit.h"

namespace tresk::chat {

void BuildBroadcastNotificationPopup(Node popup) {
  auto& filler = navigation::AddFiller<BroadcastNotificationPopupFiller>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Broadcast_Title"});
  filler.title = kit::Heading(card, "Heading");
  filler.content = kit::Body(card, "Content");
}

}  // namespace tresk::chat

/*
 * Lays out the popup's card and hands its empty league heading to the component, whose OnEnter
 * writes the name.
 */
#include "home/quick_matches/quick_matches.h"
#include "ui/kit/kit.h"

namespace tresk::home {

void BuildQuickMatchesPopup(Node popup) {
  // The card's close and the button share this action, so both run Seen.
  const Action<> seen{popup.Add<QuickMatchesPopup>(), &QuickMatchesPopup::Seen};
  const auto card = kit::PopupCard(popup, {.title = "QuickMatches_Title", .onClose = seen});
  kit::Icon(card, "Clock", {"clock", 160});
  kit::Body(card, "Message", "QuickMatches_Message");
  popup.Get<QuickMatchesPopup>()->leagueName = kit::Heading(card, "League");
  kit::Button(card, "Seen", {.label = "QuickMatches_Seen", .onClick = seen});
}

}  // namespace tresk::home

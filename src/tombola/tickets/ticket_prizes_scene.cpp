/*
 * Builds the nodes of the ticket tile, the letter tile and the flying tickets, and puts their
 * parts into the components' handles. Both tile builders start from the shared prize tile, while
 * the gain builder makes five icons and passes them to the shared flight.
 */
#include "store/prizes/prize_tiles.h"
#include "tombola/tickets/ticket_prizes.h"
#include "tombola/tickets/ticket_wiring.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/kit/kit.h"

namespace tresk::tombola {

void BuildTicketPrizeTile(Node node) {
  const auto [element, tile] =
      store::AddPrizeTile<TicketPrizeElement>(node, "tombola/tickets/ticket_game");
  element.ticketBackground = tile.icon;
  element.registerCGASource = true;
}

void BuildLetterPrizeTile(Node node) {
  const auto [element, tile] =
      store::AddPrizeTile<TicketLetterExtendedPrizeElement>(node, "tombola/tickets/letter");
  element.hideTextIfOne = true;
  element.icon = tile.icon;
  element.letter = kit::Display(tile.icon->GetNode(), "Letter").Fill();
}

void BuildTicketsGain(Node gain) {
  ui::CoverForGain(gain);
  auto& animation = gain.Add<TicketsCurrencyGainedAnimation>();
  animation.content = gain.AddChild("Content");
  List<Node> icons;
  for (int i = 0; i < 5; ++i) {
    // Named "0" to "4", because SortIcons reads the names as numbers.
    const Node icon = animation.content.AddChild(ToText(i));
    icon.SetAnchors({0, 0}, {0, 0});
    auto& ticket = icon.Add<TicketCurrencyIcon>();
    // A starting picture, which LoadTicketsIfEmpty replaces once the kind is known.
    ticket.ticketImage = kit::Picture(icon, "Ticket", "tombola/tickets/ticket_game", 72);
    animation.iconsSprites.Add(ticket);
    icons.Add(icon);
  }
  animation.SortIcons();
  ui::BuildGainFlight(gain, animation, icons);
}

}  // namespace tresk::tombola

#include "tombola/tickets/ticket_prizes.h"
#include "tombola/tickets/ticket_wiring.h"
#include "ui/currency_gain/gain_flight.h"
#include "ui/kit/kit.h"

namespace tresk::tombola {

void BuildTicketPrizeTile(Node node) {
  kit::AsColumn(node);
  const auto tile =
      kit::PrizeTile(node, "Tile", {.icon = "tombola/tickets/ticket_game", .size = 140});
  auto& element = node.Add<TicketPrizeElement>();
  element.value = tile;
  element.ticketBackground = tile.icon;
  element.registerCGASource = true;
  kit::Appear(node, kit::Entrance::Pop);  // each tile pops in as it is revealed
}

void BuildLetterPrizeTile(Node node) {
  kit::AsColumn(node);
  const auto tile = kit::PrizeTile(node, "Tile", {.icon = "tombola/tickets/letter", .size = 140});
  auto& element = node.Add<TicketLetterExtendedPrizeElement>();
  element.value = tile;
  element.hideTextIfOne = true;
  element.icon = tile.icon;
  element.letter = kit::Display(tile.icon->GetNode(), "Letter").Fill();
  kit::Appear(node, kit::Entrance::Pop);
}

void BuildTicketsGain(Node gain) {
  ui::CoverForGain(gain);
  auto& animation = gain.Add<TicketsCurrencyGainedAnimation>();
  animation.content = gain.AddChild("Content");
  List<Node> icons;
  for (int i = 0; i < 5; ++i) {
    const Node icon = animation.content.AddChild(ToText(i));
    icon.SetAnchors({0, 0}, {0, 0});
    auto& ticket = icon.Add<TicketCurrencyIcon>();
    ticket.ticketImage = kit::Picture(icon, "Ticket", "tombola/tickets/ticket_game", 72);
    animation.iconsSprites.Add(ticket);
    icons.Add(icon);
  }
  animation.SortIcons();
  ui::BuildGainFlight(gain, animation, icons);
}

}  // namespace tresk::tombola

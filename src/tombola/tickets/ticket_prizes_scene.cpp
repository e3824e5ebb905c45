#include "tombola/tickets/ticket_prizes.h"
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

}  // namespace tresk::tombola

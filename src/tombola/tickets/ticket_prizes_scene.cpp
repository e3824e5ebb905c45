#include "platform/engine/animation/animator_controller.h"
#include "platform/engine/canvas/canvas.h"
#include "tombola/tickets/ticket_prizes.h"
#include "tombola/tickets/ticket_wiring.h"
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
  auto& canvas = gain.Add<Canvas>(Sorting{"Over All", 800});
  canvas.overrideSorting = true;
  canvas.receivesTouches = false;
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
  const Node delta = animation.content.AddChild("Delta");
  delta.SetAnchors({0, 0}, {0, 0});
  animation.deltaLabel = kit::Title(delta, "Label", {}, {.tone = kit::Tone::Gold});
  Clip flight = ui::CurrencyGainedAnimation::FlightClip(icons);
  flight.Add(anim::Move(0, 40).To({0, 190}, 1.1f, Ease::OutCubic).Of(delta));
  flight.Add(anim::Alpha(0).To(1, 0.15f).Wait(0.7f).To(0, 0.3f).Of(delta));
  gain.Add<Animator>(AnimatorController()
                         .State("Waiting", {anim::Alpha(0).Of(delta)})
                         .State("Flight", std::move(flight))
                         .On(animation.animationTrigger));
}

}  // namespace tresk::tombola

/*
 * Builds the node tree of a ticket and of its popup, and hands each node to the field through
 * which the ticket code drives it. BuildTicketElement is both the builder and the template stored
 * in prefab, so the popup's copies are made by the same function as the element they come from.
 * The popup also carries an installer that binds the card generator, through which the ticket
 * cards get their faces from the player's deck. The tree starts with its state-dependent parts
 * hidden, and SetState brings them out later.
 */
#include "app/bundles/decks_manager.h"
#include "foundation/services/service_locator.h"
#include "match/cards/card_generator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/graphics/image.h"
#include "tombola/tickets/ticket_element.h"
#include "tombola/tickets/tickets_install.h"
#include "ui/kit/kit.h"

namespace tresk::tombola {
namespace {

// The numbers of slots; SetTicket fills no more cards than these, whatever the ticket holds.
constexpr int kWinCards = 3;
constexpr int kPrizeCards = 5;
// Five prize cards need 5 x 92 plus 4 gaps of 4, that is 476, which fits the 640 of the bands.
constexpr Vector2 kCardSize{92, 150};

/// Binds the player's deck for the cards of the tickets.
class TicketInstaller : public Installer {
 public:
  void InstallBindings(Container& container) override {
    // The deck is looked up when the factory runs, not when the binding is made, so the generator
    // gets the deck that is current at that moment.
    container.BindLazy<match::CardGenerator>([](Container& scene) {
      const auto generator =
          MakeRef<match::SimpleCardGenerator>(ServiceLocator::DecksManager()->CurrentDeck());
      generator->SetContext(scene);
      return generator;
    });
  }
};

// Card must be TicketCard or derive from it, as holder and cardName are set here. The component
// sits on the column itself, so whatever is later added to its node lines up below the name.
template <class Card>
Card& BuildCard(Node row, std::string name) {
  const auto column = kit::Column(row, std::move(name), {.gap = 4});
  const Node holder = kit::Area(column, "Holder", kCardSize).node;
  auto& card = column.node.Add<Card>();
  card.holder = holder;
  card.cardName = kit::Caption(column, "Name");
  return card;
}

void BuildTicketPopup(Node popup) {
  auto& filler = navigation::AddFiller<TicketPopup>(popup);
  const auto card = kit::PopupCard(popup, {.title = "Tickets_ScratchTitle", .width = 700});
  filler.holder = kit::Area(card, "Holder", {660, 640}).node;
  // A layer of the popup rather than of the card, so the falling copy isn't tied to the area in
  // which the ticket was scratched.
  filler.disposeHolder = kit::Layer(popup, "Dispose");
  // The close button is optional; TicketPopup checks for it before each use.
  if (card.close) filler.closeButton = card.close->GetNode();
}

}  // namespace

void BuildTicketElement(Node node) {
  auto& element = node.Add<TicketElement>();
  // Lets TicketPopup build its copy, and the falling one after it, with the same looks.
  element.prefab = BuildTicketElement;
  const auto column = kit::Card(kit::AsColumn(node), "Ticket", {.gap = kit::kTight});
  const auto top = kit::Column(column, "Top", {.gap = 4});
  element.gameTitle = kit::Heading(top, "GameTitle", "Tickets_game_Title").node;
  element.extraTitle = kit::Heading(top, "ExtraTitle", "Tickets_extra_Title").node;
  const auto counter = kit::Badge(top, "Counter");
  element.counter = counter;
  // Kept apart from the label because SetState writes the number into one and switches the other.
  element.counterBadge = counter.node;
  element.maxPrizeText = kit::Caption(top, "MaxPrize");
  const auto expiry = kit::Row(top, "SpecialExpiry", {.gap = 4}).Hidden();
  element.specialExpiry = expiry.node;
  kit::Glyph(expiry, "Clock", "clock", {.size = 28});
  element.specialExpiryText = kit::Caption(expiry, "Text", {}, {.oneLine = true});

  const auto bands = kit::Area(column, "Bands", {640, 420});
  const auto content = kit::Column(bands, "Content", {.gap = kit::kTight}).Fill();
  const auto wins = kit::Row(content, "WinCards");
  for (int i = 0; i < kWinCards; ++i)
    element.winCards.Add(BuildCard<TicketCard>(wins, "Win" + ToText(i)));
  const auto prizes = kit::Row(content, "PrizeCards", {.gap = 4});
  for (int i = 0; i < kPrizeCards; ++i) {
    auto& prize = BuildCard<TicketCardPrize>(prizes, "Prize" + ToText(i));
    prize.prize = kit::Number(prize.GetNode(), "Amount");
    prize.multiplier = kit::Tag(prize.GetNode(), "Double", kit::Literal("x2")).node;
    // Off until Set meets the settebello.
    prize.multiplier.SetActive(false);
    element.prizeCards.Add(prize);
  }
  const Node cover = kit::Layer(bands, "Cover");
  cover.Add<Image>();
  element.scratch = cover.Add<ui::Scratch>();
  element.scratch->resolutionRatio = 0.5F;
  element.scratch->fingerSize = 44;
  // The cover stays off in the resting states; entering Scratchable switches it on.
  cover.SetActive(false);
  element.unavailableCover = kit::Glass(bands, "Unavailable").Fill().node;
  kit::Body(element.unavailableCover, "Text", "Tickets_game_None");

  // Holds only the prompt. The open and buy buttons are siblings in the column, so SetState has to
  // show them on their own.
  element.topActions = kit::Column(column, "TopActions").node;
  element.topActionText = kit::Body(element.topActions, "Text");
  element.popupButton =
      kit::Button(column, "Open",
                  {.label = "Tickets_Scratch", .onClick = {element, &TicketElement::OpenPopup}})
          .node;
  element.purchaseButton = kit::Button(column, "Buy",
                                       {.label = "Tickets_Buy",
                                        .icon = "token",
                                        .hue = kit::Hue::Gold,
                                        .onClick = {element, &TicketElement::PurchaseSingle}})
                               .node;
  element.bottomActions = kit::Caption(column, "Rub", "Tickets_RubHere").node;
  element.autoScratchButton = kit::Button(column, "AutoScratch",
                                          {.label = "Tickets_ScratchAll",
                                           .onClick = {element, &TicketElement::AutoScratch}})
                                  .node;
  // Collecting leads to Summary, not to Redeemed: that state is given to the copy made when the
  // popup exits.
  element.redeemButton =
      kit::Button(column, "Redeem",
                  {.label = "Tickets_Collect", .onClick = {element, &TicketElement::Summary}})
          .node;
  const auto summary = kit::Row(column, "Summary", {.even = true});
  element.summary = summary.node;
  // Each label stays hidden until FillSummary has an amount for it, so a ticket that pays one
  // currency shows one number. A fourth currency would have no label.
  for (int i = 0; i < 3; ++i) {
    element.summaryCurrencies.Add(kit::Number(summary, "Won" + ToText(i)));
    element.summaryCurrencies.Last()->GetNode().SetActive(false);
  }
  const auto bar = kit::ProgressBar(column, "NextTicket");
  // The bar keeps its default type, Game, which is also the one kind for which SetState shows it.
  auto& next = bar.node.Add<TicketBar>();
  next.bar = bar;
  next.playedText = bar.label;
  element.nextTicketBar = next;
  // Has to come last, because Hide reaches only the parts already assigned above.
  element.Hide();
}

void InstallTicketElement(AppBuilder& app) {
  navigation::AddPopup(app, "TicketPopup", [](Node popup) {
    // The binding is put on the popup's root, above the holders in which the ticket copies and
    // their cards are created.
    popup.Add<TicketInstaller>();
    BuildTicketPopup(popup);
  });
}

}  // namespace tresk::tombola

/*
 * Describes tickets as a prize and draws the tiles for ticket prizes and for letters. A
 * TicketPrize is read and written through Fields and asks a factory for its tile in CreateElement.
 * The ticket tile's Fill settles the league and the picture before the base class takes the prize;
 * FormatValue and CGASource work out the kind again from the prize they are given or hold. The
 * letter tile fills in two steps: its text at once, its picture after the ticket context has
 * arrived.
 */
#include "tombola/tickets/ticket_prizes.h"

#include "data/user/user_sources.h"
#include "foundation/services/service_locator.h"
#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "tombola/tickets/ticket_controller.h"

namespace tresk::tombola {

// A new field belongs here, in CopyBaseInto, and in CanAggregate if it should keep two prizes
// apart.
void TicketPrize::Fields(Archive& field) {
  ExtendedPrizeBase::Fields(field);
  field("ticketType", ticketType);
  field("specialEvent", specialEvent);
  field("league", league);
}

Handle<store::ExtendedPrizeElement> TicketPrize::CreateElement(
    const store::ExtendedPrizeTemplates& templates, store::ExtendedPrizeElementFactory& factory,
    Node parent) {
  if (!templates.ticket) return nullptr;
  return factory.Create(templates.ticket, Ref<TicketPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> TicketPrize::Clone() const {
  return PopulateClonedBase(MakeRef<TicketPrize>());
}

// The typeid test shuts out subclasses, which the cast alone would let through. Leagues are
// compared as stored: -1 and 3 stay apart even for a viewer in league 3, until Fill has replaced
// the -1.
bool TicketPrize::CanAggregate(const data::IExtendedPrize& other) const {
  const auto* ticket = dynamic_cast<const TicketPrize*>(&other);
  return ticket && typeid(other) == typeid(TicketPrize) && ticket->type == type &&
         ticket->ticketType == ticketType && ticket->league == league &&
         ticket->specialEvent == specialEvent;
}

void TicketPrize::CopyBaseInto(data::ExtendedPrizeBase& target) const {
  ExtendedPrizeBase::CopyBaseInto(target);
  // A target of another prize class gets the base fields alone.
  if (auto* ticket = dynamic_cast<TicketPrize*>(&target)) {
    ticket->ticketType = ticketType;
    ticket->specialEvent = specialEvent;
    ticket->league = league;
  }
}

Optional<std::string> TicketPrizeTextFormat::GetTranslationText(std::string_view type) const {
  const auto entry =
      tickets.FirstOrDefault([&](const Entry& each) { return each.ticketType == type; });
  // FirstOrDefault gives a blank Entry when no kind matches, so an empty ticketType means not
  // found.
  if (entry.ticketType.empty()) return {};
  if (!entry.translationFormatKey.empty()) {
    if (const auto text = Localization::Find(entry.translationFormatKey); text && !text->empty())
      return *text;
  }
  return entry.fallbackFormat;
}

void TicketPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  auto* ticket = dynamic_cast<TicketPrize*>(newPrize.Get());
  // The league is written into the prize itself, so other holders of the same Ref see the viewer's
  // league too. With no user it becomes 0.
  if (ticket && ticket->league < 0) {
    const auto user = data::CurrentUser();
    ticket->league = user ? user->League().CurrentLeague() : 0;
  }
  if (ticketTitle) ticketTitle->GetNode().SetActive(false);
  const auto controller = ServiceLocator::TicketController();
  if (ticketBackground && controller)
    ticketBackground->SetSprite(controller->prizesIconSet[ticket ? ticket->ticketType : ""]);
  // The prize is moved away here, so work that needs `ticket` has to come before this line.
  ExtendedPrizeElement::Fill(std::move(newPrize));
}

std::string TicketPrizeElement::FormatValue(const data::IExtendedPrize& shown, bool formatK) const {
  if (shown.IsRange() || hideTextIfOne || !useFormat)
    return ExtendedPrizeElement::FormatValue(shown, formatK);
  const auto* ticket = dynamic_cast<const TicketPrize*>(&shown);
  const std::string type = ticket ? ticket->ticketType : std::string();
  std::string pattern;
  if (ticketTextFormat) {
    pattern = ticketTextFormat->GetTranslationText(type).ValueOr("{0}");
  } else {
    // The doubled braces come through the first formatting as a placeholder: for "game" the
    // fallback turns into "{0} game\ntickets", and a quantity of 3 then gives "3 game" above
    // "tickets".
    pattern = Localization::TextOr(Format("Tickets_{0}_Format", type),
                                   Format("{{0}} {0}\ntickets", type));
  }
  return Format(pattern, shown.Quantity());
}

Optional<store::ExtendedPrizeElement::Source> TicketPrizeElement::CGASource() {
  const auto* ticket = prize ? dynamic_cast<const TicketPrize*>(prize.Get()) : nullptr;
  const std::string type = ticket ? ticket->ticketType : std::string();
  // Whatever is neither game nor extra counts as special, a tile without a ticket prize included.
  const auto kind = type == kGameTicket    ? data::CurrencyType::GameTickets
                    : type == kExtraTicket ? data::CurrencyType::ExtraTickets
                                           : data::CurrencyType::SpecialTickets;
  return Source{kind, ticketBackground ? ticketBackground->GetNode() : GetNode()};
}

std::string LetterOf(std::string_view shortCode) {
  // Cuts after the last underscore: "A_B_C" gives "C", a code without one is kept whole, and "A_"
  // gives an empty text.
  const auto cut = shortCode.rfind('_');
  return std::string(cut == std::string_view::npos ? shortCode : shortCode.substr(cut + 1));
}

void TicketLetterExtendedPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  const auto* good = dynamic_cast<const data::VirtualGoodPrize*>(newPrize.Get());
  // Copied before the move below, since `good` points into the prize that is given away.
  const std::string shortCode = good ? good->shortCode : std::string();
  ExtendedPrizeElement::Fill(std::move(newPrize));
  if (letter) letter->SetText(LetterOf(shortCode));
  // Each fill takes the next number. If a second fill comes while the first still waits, the first
  // holds 1 against a `fills_` of 2 and leaves the picture alone.
  ShowLetter(shortCode, ++fills_).Forget();
}

Task<> TicketLetterExtendedPrizeElement::ShowLetter(std::string shortCode, int fill) {
  const auto controller = ServiceLocator::TicketController();
  if (!controller) co_return;
  const auto context = co_await controller->GetTypedContext();
  // A later fill, or a closed tile, wins over this one.
  if (fill != fills_ || !context || !icon) co_return;
  icon->SetSprite(context->letters[shortCode]);
}

}  // namespace tresk::tombola

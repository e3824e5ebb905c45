/*
 * Carries a scratch ticket through its states, from an entry in the player's record to the
 * redeemed copy that drops off the screen. Init derives a resting state from kind, league and
 * quantity. TicketPopup builds a second element from the same record, puts it in Scratchable and
 * listens to its events. From there the scratch cover's events lead to Scratching and Scratched, a
 * routine reveals the matches, and the redeem button leads to Summary, which closes the popup.
 * SetState is the single place where currentState changes, and it hides the state-dependent parts
 * before showing the new state's own.
 */
#include "tombola/tickets/ticket_element.h"

#include "analytics/analytics_manager.h"
#include "app/bundles/decks_manager.h"
#include "data/config/records/minigame_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/user_sources.h"
#include "events/ticketed/special_events_controller.h"
#include "foundation/services/service_locator.h"
#include "foundation/services/services.h"
#include "match/cards/card_generator.h"
#include "navigation/navigator.h"
#include "platform/base/format.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/tween/tweens.h"
#include "tombola/tickets/ticket_wiring.h"
#include "ui/format/formatter.h"
#include "ui/kit/buttons.h"
#include "ui/kit/theme.h"

namespace tresk::tombola {
namespace {

// Indexed by id % 10, so the order of the names matters: id 12 gives index 2, Ticket_Three.
constexpr const char* kRankKeys[] = {"Ticket_Ace",    "Ticket_Two", "Ticket_Three", "Ticket_Four",
                                     "Ticket_Five",   "Ticket_Six", "Ticket_Seven", "Ticket_Knave",
                                     "Ticket_Knight", "Ticket_King"};
// Seconds to wait after each winning card that has a match, before the next one is examined.
constexpr float kRevealPause = 0.7F;
// Used both for the wait before the fall and for the fall itself, so a redeemed element lives for
// about 6 seconds.
constexpr float kFallAfter = 3;

void Say(const Handle<Text>& label, std::string_view key, std::string_view fallback) {
  if (label) label->SetText(Localization::TextOr(key, fallback));
}

}  // namespace

TicketGraphics TicketGraphics::Default() {
  using namespace kit::color;
  return {.maxPrize = kGold,
          .scratchable = {.cardText = kCream,
                          .topBackground = kWalnut,
                          .centerBackground = kFelt,
                          .labelsText = kCream},
          .scratched = {.cardText = kInk,
                        .topBackground = kCream,
                        .centerBackground = kCream,
                        .labelsText = kInk},
          .prizeWonBackground = kGold,
          .prizeWonBorder = kWalnut,
          .shineBackground = kCream,
          .frame = Sprite::Load("tombola/tickets/card_game"),
          .card = Sprite::Load("ui/kit/tile"),
          .iapIcon = Sprite::Load("ui/things/token"),
          .extraPackage = Sprite::Load("tombola/tickets/ticket_extra"),
          .ticketPackage = Sprite::Load("tombola/tickets/ticket_game"),
          .mainBackground = Sprite::Load("tombola/tickets/card_game")};
}

std::string TicketCard::NameKey(int id) {
  // Must be tested before the rank: 26 % 10 is 6, which would name the card Ticket_Seven.
  if (IsSettebello(id)) return "Ticket_Settebello";
  // Adding 10 and taking the remainder again keeps a negative id inside the table: -3 % 10 is -3
  // in C++, then 7, then 7.
  return kRankKeys[((id % 10) + 10) % 10];
}

void TicketCard::Inject(Container& container) {
  // The generator is optional. Without one a card still gets its name, but GenerateCardWithId
  // leaves the holder empty.
  generator_ = container.TryResolve<match::CardGenerator>();
}

void TicketCard::SetID(int id, const TicketGraphics& graphics) {
  ID = id;
  if (cardName) {
    // The key doubles as the fallback, so a missing translation shows up as the key itself.
    cardName->SetText(Localization::TextOr(NameKey(id), NameKey(id)));
    cardName->color = graphics.scratched.cardText;
  }
  if (holder) GenerateCardWithId(id, holder);
}

void TicketCard::GenerateCardWithId(int id, Node container) {
  // The old face goes first, even when no generator is there to make a new one, so repeated calls
  // neither stack faces nor leave a stale one.
  for (const Node& child : container.Children()) child.Destroy();
  if (!generator_) return;
  const auto card = generator_->GenerateCardUI(id, container);
  if (!card) return;
  card->SetShadowActive(false);
  card->SetInputEnabled(false);
  card->CardTransform().Stretch();
}

void TicketCard::AnimateCard() {
  if (animator) animator->SetTrigger("Animate");
}

void CardGeneratorforTickets::Start() {
  if (scratch) scratch->Hide();
  if (holder) GenerateCardWithId(0, holder);
}

// For the settebello the label shows half of what Prize() returns, because the multiplier badge
// beside it stands for the doubling: 1000 reads as 500 with the badge.
void TicketCardPrize::Set(const Ticket::PrizeCard& card, const TicketGraphics& graphics) {
  prizeCard = card;
  SetID(card.card, graphics);
  data::Currency amount = card.Prize();
  Show(multiplier, IsSettebello(card.card));
  if (IsSettebello(card.card)) amount.value /= 2;
  if (prize) {
    const std::string shown = ui::CoreMotraFormatter::FormatNumber(amount.value);
    // The formatted text is tested, not the amount, so any value that the formatter prints as "0"
    // also reads as an empty prize.
    prize->SetText(shown == "0" ? Localization::TextOr("Ticket_EmptyPrize", "premio vuoto")
                                : shown);
    prize->color = graphics.scratched.labelsText;
  }
  if (background) background->color = graphics.prizeWonBackground;
  // Clears a highlight left by an earlier ticket when the same card is filled again.
  StopAnimatePrize();
}

void TicketCardPrize::AnimatePrize() {
  // A flag rather than a trigger: the highlight lasts until StopAnimatePrize clears it.
  if (animator) animator->SetBool("Show", true);
}

void TicketCardPrize::StopAnimatePrize() {
  if (animator) animator->SetBool("Show", false);
}

void TicketCardPrize::AnimateScale() {
  if (animator) animator->SetTrigger("Scale");
  tween::Punch(GetNode(), property::kScale, 0.2F, 0.4F);
}

// Progress is read here and nowhere else in the class, so the bar is refreshed by being switched
// on again, as SetState does when it enters ToUnlock.
void TicketBar::OnEnable() {
  const auto service = Services::GetIfRegistered<data::ITreskKorvexConfig>();
  const auto config = service ? service->SyncTicketConfig() : nullptr;
  const auto user = data::CurrentUser();
  const Tickets tickets = user ? Tickets::Of(*user) : Tickets();
  const bool game = type == Type::Game;
  // Only the Game kind takes its target from the config, and it becomes 0 when no config is
  // available.
  const int most = game ? (config ? config->matchesForGameTicket : 0) : 9999;
  const int played = game ? tickets.MatchesPlayed() : tickets.SpecialMatchesPlayed();
  if (bar) {
    // The upper end is at least 1, so a target of 0 doesn't give the slider an empty range. The
    // text still prints the target as it is.
    bar->SetRange(0, static_cast<float>(std::max(most, 1)));
    bar->SetValueWithoutNotify(static_cast<float>(played));
  }
  if (playedText) {
    playedText->SetText(Format(game ? Localization::TextOr("Ticket_PlayedGames", "GIOCATE {0}/{1}")
                                    : Localization::TextOr("Ticket_WonGames", "VINTE {0}/{1}"),
                               played, most));
  }
}

void TicketElement::Init(int leagueId, Type kind,
                         std::shared_ptr<const events::BaseTicket> record) {
  // The order of these steps matters. SetLeague colours its text from the graphics, SetType may
  // overwrite the text SetLeague wrote, and SetTicket needs both league and type to find the entry
  // and choose a state.
  graphics = TicketGraphics::Default();
  if (kind == Type::Special) ShowSpecialExpiry();
  SetLeague(leagueId);
  // A null record falls back to the empty entry. The quantity is read before the record is moved
  // into SetTicket.
  const auto& entry = record ? record->GetLeague(leagueId) : events::BaseTicket::Empty();
  SetType(kind, entry.qty > 0);
  SetTicket(std::move(record));
}

void TicketElement::ShowSpecialExpiry() {
  // The special tickets keep the stock looks: the ticketed events' bundles carry no ticket art.
  const auto events = ServiceLocator::SpecialEventsController();
  // Without a current event the label keeps its former text; HasSpecialExpiry is what keeps the
  // row hidden then.
  if (!events || !events->CurrentEvent || !specialExpiryText) return;
  specialExpiryText->SetText(
      Format(Culture::Current(),
             Localization::TextOr("Ticket_SpecialExpiration", "DISPONIBILI FINO AL: {0:dd/MM}"),
             events->CurrentEvent->visibleWindow.End().ToLocalTime()));
}

bool TicketElement::HasSpecialExpiry() const {
  const auto events = ServiceLocator::SpecialEventsController();
  return events && events->CurrentEvent;
}

// Takes over league, kind and record but not the state, which SetTicket works out afresh. The
// prefab isn't copied either, so a caller that needs it sets it separately.
void TicketElement::Init(const TicketElement& source) {
  Init(source.league, source.type, source.ticket);
}

void TicketElement::SetDefaultUI() {
  // With no graphics of its own, the element gets defaultGraphics from Graphics(). This has to
  // come before SetLeague, which applies the colour.
  graphics = {};
  SetLeague(0);
}

// Updates only the number and the text. The entry in data still belongs to the former league until
// SetTicket runs.
void TicketElement::SetLeague(int leagueId) {
  league = leagueId;
  if (maxPrizeText) {
    maxPrizeText->SetText(Format(Localization::TextOr("Ticket_MaxPrize", "Premio massimo {0}"),
                                 Format("{0}", leagueId)));
    maxPrizeText->color = Graphics().maxPrize;
  }
}

void TicketElement::SetType(Type kind, bool hasTickets) {
  type = kind;
  Show(gameTitle, kind == Type::Game);
  Show(extraTitle, kind != Type::Game);
  if (kind == Type::Special) {
    Say(maxPrizeText, "Ticket_SpecialMaxPrize", "PREMIO MASSIMO DELL'EVENTO SPECIALE");
  }
  // Game tickets can't be bought, as PurchaseSingle ignores them, so they keep the scratch wording
  // even when none is held.
  if (kind == Type::Game || hasTickets) {
    Say(topActionText, "Ticket_touchToScratch", "TOCCA PER GRATTARE!");
  } else {
    Say(topActionText, "Ticket_touchToBuy", "TOCCA PER ACQUISTARE!");
  }
}

void TicketElement::SetTicket(std::shared_ptr<const events::BaseTicket> record) {
  ticket = std::move(record);
  // Dropped before anything else, so that a new entry without a ticket doesn't leave the former
  // ticket's prizes in place.
  scratchTicket_ = {};
  if (!ticket) {
    ServiceLocator::Log()->Error("ERROR data is null");
    data = {};
  } else {
    data = ticket->GetLeague(league);
  }
  const auto user = data::CurrentUser();
  // Without a user the own league counts as 0.
  const int own = user ? user->League().CurrentLeague() : 0;
  // Held tickets win over everything else. With none held, a Game ticket of league 2 is
  // Unavailable to a player in league 2 and ToUnlock to a player in league 3, while the other
  // kinds are offered for purchase. None of these four states reads scratchTicket_, so it can be
  // parsed afterwards.
  if (data.qty > 0) {
    SetState(State::Openable);
  } else if (type == Type::Game) {
    SetState(league == own ? State::Unavailable : State::ToUnlock);
  } else {
    SetState(State::Purchasable);
  }
  // An entry without a ticket leaves the cards as they were.
  if (data.ticket.IsNull()) return;
  scratchTicket_ = FromJsonValue<Ticket>(data.ticket, JsonMode::Graph);
  const auto& card = *scratchTicket_;
  // Stops at the shorter list: a ticket with more cards than the element has slots fills the slots
  // and ignores the rest.
  for (int i = 0; i < std::min(winCards.Count(), card.winCards.Count()); ++i)
    if (winCards[i]) winCards[i]->SetID(card.winCards[i], Graphics());
  for (int i = 0; i < std::min(prizeCards.Count(), card.prizeCards.Count()); ++i)
    if (prizeCards[i]) prizeCards[i]->Set(card.prizeCards[i], Graphics());
}

// The scratch cover isn't in this list, so once Scratchable has switched it on it stays through
// the later states.
void TicketElement::Hide() {
  for (const Node& part : {unavailableCover, topActions, bottomActions, popupButton, purchaseButton,
                           autoScratchButton, redeemButton, summary, hand, specialExpiry})
    Show(part, false);
  if (counterBadge) counterBadge.SetActive(false);
  if (nextTicketBar) nextTicketBar->GetNode().SetActive(false);
}

void TicketElement::SetState(State state) {
  ServiceLocator::Log()->Verbose(Format("State {0}", static_cast<int>(state)));
  Hide();
  currentState = state;
  // Writes the quantity even when it is 0, but shows the badge only for a quantity other than 0.
  const auto showCounter = [this] {
    if (!counter) return;
    counter->SetText(ToText(data.qty));
    if (counterBadge) counterBadge.SetActive(data.qty != 0);
  };
  // The first four states leave the element shrinkable; from Scratchable onwards it isn't.
  switch (state) {
    case State::Unavailable:
      Show(unavailableCover, true);
      shrinkable = true;
      break;
    case State::ToUnlock:
      showCounter();
      if (type == Type::Game && nextTicketBar) nextTicketBar->GetNode().SetActive(true);
      shrinkable = true;
      break;
    case State::Purchasable:
      Show(topActions, true);
      Show(purchaseButton, true);
      Show(specialExpiry, type == Type::Special && HasSpecialExpiry());
      shrinkable = true;
      break;
    case State::Openable:
      showCounter();
      Show(topActions, true);
      Show(popupButton, true);
      Show(specialExpiry, type == Type::Special && HasSpecialExpiry());
      shrinkable = true;
      break;
    case State::Scratchable:
      shrinkable = false;
      if (scratch) {
        scratch->GetNode().SetActive(true);
        scratch->Hide();
        // Removing the handler first keeps a repeated entry into this state from subscribing
        // twice, which would run StartScratching twice for one stroke.
        scratch->ScratchStart.Unsubscribe(this);
        scratch->ScratchStart.Subscribe(this, &TicketElement::StartScratching);
      }
      Show(bottomActions, true);
      Show(hand, true);
      break;
    case State::Scratching:
      shrinkable = false;
      Show(autoScratchButton, true);
      if (scratch) {
        // Subscribed only once scratching has begun, so EndScratching follows StartScratching.
        scratch->ScratchDone.Unsubscribe(this);
        scratch->ScratchDone.Subscribe(this, &TicketElement::EndScratching);
      }
      break;
    case State::Scratched:
      shrinkable = false;
      StartRoutine(RevealPrizes());
      break;
    case State::Summary:
      shrinkable = false;
      ShowPrizeCards(false);
      FillSummary();
      // Raised last, when the state is set and the summary filled, because the popup's handler
      // starts closing the popup.
      onSummary.RaiseGuarded(*this);
      break;
    case State::Redeemed:
      shrinkable = false;
      // The redeemed element is a fresh copy that never went through Summary, so its totals are
      // filled here. It doesn't raise onSummary, which belongs to the element that was scratched.
      FillSummary();
      StartRoutine(FallAway());
      break;
  }
}

void TicketElement::StartScratching(ui::Scratch&) {
  // Listeners are told before the change, so CurrentState() still gives them Scratchable.
  onScratching.RaiseGuarded(*this);
  if (scratch) scratch->ScratchStart.Unsubscribe(this);
  SetState(State::Scratching);
  if (const auto analytics = ServiceLocator::Analytics()) {
    const std::string kind = ticket ? ticket->TicketType() : std::string();
    // For league 3 the label is the ticket type followed by "_3", or just "_3" when there is no
    // record.
    analytics->SendEvent_MetagamePlay("ticket", Format("{0}_{1}", kind, league), {});
  }
}

void TicketElement::EndScratching(ui::Scratch&) {
  onScratchDone.RaiseGuarded(*this);
  if (scratch) scratch->ScratchDone.Unsubscribe(this);
  SetState(State::Scratched);
}

void TicketElement::AutoScratch() {
  // The flag covers only a running automatic scratch and blocks a second tap. It is separate from
  // State::Scratching, which a stroke by hand also sets, and Finally clears it however the
  // operation ends.
  if (scratching || !scratch) return;
  scratching = true;
  scratch->ShowAndDone().Finally({this, [this] { scratching = false; }}).Forget();
}

// Goes through the winning cards in order and bumps every prize card with the same id at once.
// Unmatched cards cost no time: two matches out of three take 2 x 0.7 = 1.4 seconds before the
// prizes light up.
Routine TicketElement::RevealPrizes() {
  if (scratchTicket_) {
    for (const auto& win : winCards) {
      if (!win) continue;
      bool matched = false;
      for (const auto& prize : prizeCards) {
        if (prize && prize->prizeCard.card == win->ID) {
          prize->AnimateScale();
          matched = true;
        }
      }
      if (!matched) continue;
      win->AnimateCard();
      co_await Delay(TimeSpan::FromSeconds(kRevealPause));
    }
  }
  // Reached even without a parsed ticket, so the redeem button appears and the player can leave
  // the popup.
  ShowPrizeCards(true);
  Show(redeemButton, true);
}

void TicketElement::ShowPrizeCards(bool show) {
  if (!scratchTicket_) return;
  for (const auto& prize : prizeCards) {
    // Cards that don't win are left untouched, whichever way show is set.
    if (!prize || !scratchTicket_->IsWinningCard(prize->prizeCard)) continue;
    show ? prize->AnimatePrize() : prize->StopAnimatePrize();
  }
}

void TicketElement::FillSummary() {
  Show(summary, true);
  if (!scratchTicket_) return;
  int shown = 0;
  for (const auto& [kind, amount] : scratchTicket_->GetCurrencySum()) {
    if (shown >= summaryCurrencies.Count()) break;
    // The index advances before the null check, so a missing label uses up its place and that
    // currency isn't listed.
    const auto& label = summaryCurrencies[shown++];
    if (!label) continue;
    label->SetText(amount.ToString());
    label->GetNode().SetActive(true);
  }
}

Routine TicketElement::FallAway() {
  co_await Delay(TimeSpan::FromSeconds(kFallAfter));
  tween::MoveLocal(GetNode(), GetNode().LocalPosition() - Vector3(0, 1600, 0), kFallAfter)
      .SetEase(Ease::InQuad);
  // Waits as long as the tween lasts; a shorter wait would destroy the node in mid-fall.
  co_await Delay(TimeSpan::FromSeconds(kFallAfter));
  GetNode().Destroy();
}

void TicketElement::OpenPopup() {
  auto parameters = MakeRef<TicketPopupParameters>();
  // The popup keeps this handle to copy the record from it and, if it closes without a redeem, to
  // read its state.
  parameters->element = *this;
  ServiceLocator::Navigator()->Open("TicketPopup", parameters).Forget();
}

void TicketElement::PurchaseSingle() {
  if (type == Type::Game) return;
  Shared<TicketPurchaseManager>().Purchase(type == Type::Special ? "special_ticket_1"
                                                                 : "extra_ticket_1");
}

void TicketPopup::Fill(Ref<TicketPopupParameters> parameters) {
  if (!parameters || !parameters->element) throw ArgumentError("navigationParameters");
  parameters_ = parameters;
  if (closeButton) closeButton.SetActive(true);
  if (element_) {
    ServiceLocator::Log()->Error("Error element is not null");
  } else {
    const auto& source = *parameters->element;
    const Node copy =
        Instantiate(source.prefab ? source.prefab : BuildTicketElement, holder, "Ticket Prefab");
    copy.Stretch();
    element_ = copy.Get<TicketElement>();
    // Kept on the copy because OnExit builds the falling element from it and Init doesn't carry it
    // over.
    element_->prefab = source.prefab;
    element_->Init(source);
    // Init has just put the copy in a resting state, which made it shrinkable again.
    element_->shrinkable = false;
  }
  // Clears the mark of an earlier visit, which would otherwise redeem a ticket that was merely
  // looked at.
  redeemOnExit = false;
  onEnterPopup.RaiseGuarded();
  element_->onSummary.Subscribe(this, &TicketPopup::OnSummary);
  element_->onScratching.Subscribe(this, &TicketPopup::OnScratching);
  element_->SetState(TicketElement::State::Scratchable);
  kit::PlaySound("popup");
}

void TicketPopup::OnScratching(TicketElement&) {
  // From the first stroke the ticket can't be left through the close button; Fill shows the button
  // again.
  if (closeButton) closeButton.SetActive(false);
}

void TicketPopup::OnSummary(TicketElement&) {
  // Set before navigating back, since OnExit reads it to tell a redeem from a plain close.
  redeemOnExit = true;
  ServiceLocator::Navigator()->BackFrom("TicketPopup").Forget();
}

void TicketPopup::OnExit() {
  onExitPopup.RaiseGuarded();
  if (!element_) return;
  if (redeemOnExit) {
    // A copy falls away in the element's place, and the redeem is told with the one scratched.
    const Node falling = Instantiate(element_->prefab ? element_->prefab : BuildTicketElement,
                                     disposeHolder, "Ticket Prefab");
    falling.Stretch();
    if (const auto copy = falling.Get<TicketElement>()) {
      // Init parses the ticket that the Redeemed state needs for its totals, so it has to come
      // first.
      copy->Init(*element_);
      copy->SetState(TicketElement::State::Redeemed);
    }
    // Raised while the scratched element still exists, so listeners can read its record and
    // prizes.
    onRedeem.RaiseGuarded(*element_);
  } else if (parameters_ && parameters_->element) {
    element_->SetState(parameters_->element->CurrentState());
  }
  element_->GetNode().Destroy();
  // An empty handle makes the next Fill build a new copy.
  element_ = {};
}

}  // namespace tresk::tombola

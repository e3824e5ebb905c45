#pragma once

#include <memory>
#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/template.h"
#include "platform/engine/text/text.h"
#include "tombola/tickets/ticket_records.h"
#include "ui/scratch/scratch.h"

namespace tresk::match {
class CardGenerator;
}

// A scratch ticket of the card kind: winning cards above, prize cards below, under a cover; the
// prize cards whose card is among the winning ones pay. The popup "TicketPopup" scratches a copy.
namespace tresk::tombola {

struct TicketColors {
  Color cardText;
  Color topBackground;
  Color centerBackground;
  Color labelsText;
};

/// The colours and pictures of a league's tickets.
struct TicketGraphics {
  static TicketGraphics Default();

  Color maxPrize;
  TicketColors scratchable;
  TicketColors scratched;
  Color prizeWonBackground;
  Color prizeWonBorder;
  Color shineBackground;
  Ref<Sprite> frame;
  Ref<Sprite> card;
  Ref<Sprite> iapIcon;
  Ref<Sprite> extraPackage;
  Ref<Sprite> ticketPackage;
  Ref<Sprite> mainBackground;
};

/// One card of a band: its picture, from the player's deck, and its name.
class TicketCard : public Component {
 public:
  /// The seven of golds, which doubles its prize.
  static bool IsSettebello(int id) { return id == 26; }
  /// The text key of a card's name: its rank's, or the settebello's.
  static std::string NameKey(int id);

  void Inject(Container& container) override;
  void SetID(int id, const TicketGraphics& graphics);
  void GenerateCardWithId(int id, Node container);
  void AnimateCard();

  int ID = 0;
  Node holder;
  Handle<Text> cardName;
  Handle<Animator> animator;

 protected:
  Handle<match::CardGenerator> generator_;
};

/// A prize card: its amount, which the settebello doubles with a badge.
class TicketCardPrize : public TicketCard {
 public:
  void Set(const Ticket::PrizeCard& card, const TicketGraphics& graphics);
  void AnimatePrize();
  void StopAnimatePrize();
  void AnimateScale();

  Ticket::PrizeCard prizeCard;
  Handle<Image> background;
  Handle<Text> prize;
  Node multiplier;
};

/// A card's face under a cover of its own, built of card 0 until it is given another.
class CardGeneratorforTickets : public TicketCard {
 public:
  void Start() override;

  Handle<ui::Scratch> scratch;
};

/// The matches towards the next ticket of a kind.
class TicketBar : public Component {
 public:
  enum class Type { Game, Extra, Special };
  void OnEnable() override;

  Handle<Slider> bar;
  Handle<Text> playedText;
  Type type = Type::Game;
};

class TicketElement;

/// What "TicketPopup" is opened with: the element to scratch a copy of.
struct TicketPopupParameters : RefCounted, navigation::IPanelContext {
  Handle<TicketElement> element;
};

class TicketElement : public Component {
 public:
  enum class State {
    Unavailable,
    ToUnlock,
    Purchasable,
    Openable,
    Scratchable,
    Scratching,
    Scratched,
    Summary,
    Redeemed
  };
  using Type = TicketBar::Type;

  /// A ticket record of one kind, in a league.
  void Init(int league, Type type, std::shared_ptr<const events::BaseTicket> ticket);
  void Init(const TicketElement& source);
  void SetState(State state);
  void SetDefaultState() { SetState(defaultState); }
  void SetDefaultUI();
  void SetLeague(int league);
  void SetType(Type type, bool hasTickets);
  void SetTicket(std::shared_ptr<const events::BaseTicket> ticket);
  void Hide();
  void OpenPopup();
  void AutoScratch();
  void Summary() { SetState(State::Summary); }
  void PurchaseSingle();
  void ShowPrizeCards(bool show);

  State CurrentState() const { return currentState; }
  Type TicketType() const { return type; }
  const TicketGraphics& Graphics() const { return graphics ? *graphics : defaultGraphics; }
  const Optional<Ticket>& ScratchTicket() const { return scratchTicket_; }

  int league = 0;
  std::shared_ptr<const events::BaseTicket> ticket;
  Type type = Type::Game;
  State currentState = State::Openable;
  events::BaseTicket::TicketData data;
  Optional<TicketGraphics> graphics;
  TicketGraphics defaultGraphics = TicketGraphics::Default();
  State defaultState = State::Openable;
  bool shrinkable = true;
  bool scratching = false;
  /// The template that built this element, for the popup's copies.
  Template prefab;

  Handle<ui::Scratch> scratch;
  List<Handle<TicketCard>> winCards;
  List<Handle<TicketCardPrize>> prizeCards;
  Handle<Text> maxPrizeText;
  Handle<Text> counter;
  /// The badge that holds `counter`, shown only for tickets held.
  Node counterBadge;
  Handle<Text> topActionText;
  Handle<TicketBar> nextTicketBar;
  Node unavailableCover, topActions, bottomActions, popupButton, purchaseButton, autoScratchButton,
      redeemButton, summary, hand, gameTitle, extraTitle;
  /// Until when the special tickets of the current event may be used.
  Node specialExpiry;
  Handle<Text> specialExpiryText;
  List<Handle<Text>> summaryCurrencies;

  Event<TicketElement&> onScratching;
  Event<TicketElement&> onScratchDone;
  Event<TicketElement&> onSummary;

 private:
  void ShowSpecialExpiry();
  bool HasSpecialExpiry() const;
  void StartScratching(ui::Scratch&);
  void EndScratching(ui::Scratch&);
  void FillSummary();
  Routine RevealPrizes();
  Routine FallAway();

  Optional<Ticket> scratchTicket_;
};

/// The copy of an element that the player scratches, big.
class TicketPopup : public Component {
 public:
  void Fill(Ref<TicketPopupParameters> parameters);
  void OnExit();

  Node holder;
  Node disposeHolder;
  Node closeButton;
  Event<> onEnterPopup;
  Event<> onExitPopup;
  Event<TicketElement&> onRedeem;
  bool redeemOnExit = false;

 private:
  void OnScratching(TicketElement&);
  void OnSummary(TicketElement&);

  Ref<TicketPopupParameters> parameters_;
  Handle<TicketElement> element_;
};

/// The element's looks, as its template.
void BuildTicketElement(Node node);

}  // namespace tresk::tombola

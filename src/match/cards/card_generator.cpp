/*
 * Builds card views from code and dresses them with the pictures of one deck. BuildCardUI makes
 * the bare tree of nodes and components, and BuildCard adds a canvas for the table. The generator
 * instantiates these templates, and Dress then finds the image nodes by path and puts in sprites,
 * id, size and pivot. The node names in the templates therefore have to match both the generator's
 * paths and the state names that the selector looks for.
 */
#include "match/cards/card_generator.h"

#include "app/bundles/decks_manager.h"
#include "match/cards/tresk_card_controller_mono.h"
#include "platform/engine/graphics/image.h"
#include "ui/kit/theme.h"

namespace tresk::match {

SimpleCardGenerator::SimpleCardGenerator(const app::Deck& deck)
    : cardPrefab(BuildCard),
      cardPrefabUI(BuildCardUI),
      cardSize_(kCardSize),
      back_(Sprite::Load(deck.SpriteName("back"))) {
  ID = deck.ID;
  // Dress uses the card id as an index into this list, and GenerateDeck counts its ids from 0, so
  // the ids have to come in order from 0 without gaps.
  for (const int card : rules::Card::AllCardsId) {
    frontSprites.Add(Sprite::Load(deck.SpriteName(ToText(card))));
  }
  for (const char* stack : {"stack_small", "stack_mid", "stack_large"}) {
    stacks_.Add(Sprite::Load(deck.SpriteName(stack)));
  }
}

Ref<Sprite> SimpleCardGenerator::StackSprite(int cards) const {
  constexpr int kCardsPerStep = 9;
  // Up to 8 cards give the small pile, 9 to 17 the middle one, and 18 or more the large one: 40 /
  // 9 is 4, which is held to the last index, 2.
  return stacks_[std::min(cards / kCardsPerStep, stacks_.Count() - 1)];
}

Handle<ICardController> SimpleCardGenerator::GenerateCard(int cardID, bool, Node parent) {
  const Node card =
      context_ ? context_->Instantiate(cardPrefab, parent) : Instantiate(cardPrefab, parent);
  card.SetPosition({0, 0, 1});
  return Dress(card, cardID);
}

Handle<ICardController> SimpleCardGenerator::GenerateCardUI(int cardID, Node parent) {
  return Dress(Instantiate(cardPrefabUI, parent), cardID);
}

List<Handle<ICardController>> SimpleCardGenerator::GenerateDeck(bool interactable, Node parent) {
  List<Handle<ICardController>> deck;
  for (int id = 0; id < frontSprites.Count(); ++id) {
    deck.Add(GenerateCard(id, interactable, parent));
  }
  return deck;
}

Handle<ICardController> SimpleCardGenerator::Dress(const Node& card, int cardID) const {
  card.SetName(ToText(cardID));
  card.Find(cardFrontPath).Get<Image>()->SetSprite(frontSprites[cardID]);
  // The sprite is put in as the card is made, so a later SetCardBackSprite shows on cards
  // generated after it.
  card.Find(cardBackPath).Get<Image>()->SetSprite(back_);
  const auto controller = card.Get<CardController>();
  controller->id = cardID;
  // SetPivot multiplies by this size, so it has to be set first.
  controller->referenceSize = cardSize_;
  controller->SetPivot(pivot);
  return controller;
}

void BuildCardUI(Node card) {
  constexpr Insets kAround = Insets::All(-16);
  card.SetSize(kCardSize);
  auto& view = card.Add<TreskCardControllerMono>();
  view.cardAnimator = card.Add<CardAnimator>();
  view.cardSelector = card.Add<BaseCardSelector>();
  view.cardAnimator->cardController = view;
  view.cardAnimator->cardSelector = view.cardSelector;
  // All pictures hang below this one node, in the order in which they are drawn: shadow and glows
  // first, then the front and the back over them.
  view.graphics = card.AddChild("Graphics").Stretch();

  const auto aura = [&](const char* name, const char* sprite, Insets margins) {
    const Node node = view.graphics.AddChild(name).Stretch(margins);
    // These pictures reach beyond the card's edge, where they would otherwise catch taps meant for
    // a neighbour.
    node.Add<Image>(sprite).raycastTarget = false;
    return node;
  };
  view.shadow =
      aura("Shadow", "match/cards/shadow", {.left = -16, .right = -16, .top = -10, .bottom = -22});
  view.glow = aura("Playable", "match/cards/highlight", kAround);
  view.glow.Get<Image>()->color = kit::color::kGold;
  const Node selected = aura(card_state::kSelected, "match/cards/highlight", kAround);
  const Node front = view.graphics.AddChild("Front").Stretch();
  view.face = front.Add<Image>();
  const Node back = view.graphics.AddChild(card_state::kFlipped).Stretch();
  back.Add<Image>();
  back.SetLocalScale({-1, 1});  // it is seen from behind
  // Matches the selector's first state, "None", for which neither state object is shown and the
  // front is.
  for (const Node& hidden : {view.glow, selected, back}) hidden.SetActive(false);
  view.cardSelector->front = front;
  view.cardSelector->AvailableStates = {selected, back};
}

void BuildCard(Node card) {
  BuildCardUI(card);
  auto& canvas = card.Add<Canvas>(Sorting{"Cards"}, CanvasMode::World);
  // Lets the card's canvas be sorted by its own order instead of that of a canvas above it.
  canvas.overrideSorting = true;
  card.Get<CardController>()->cardCanvas = canvas;
}

}  // namespace tresk::match

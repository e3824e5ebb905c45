/*
 * Builds card nodes from a prefab, one at a time or as a deck under a common node, and answers
 * questions about size and back picture from a throwaway card.
 */
#include "match/cards/legacy/card_object_generator.h"

#include "match/cards/tresk_card_controller_mono.h"
#include "platform/base/format.h"
#include "platform/base/scope_guard.h"
#include "platform/engine/graphics/image.h"

namespace tresk::match {

Vector2 CardObjectGenerator::GetCardSize() const {
  const Node sample = context->Instantiate(cardPrefab);
  // The return value is computed before the guard runs, so the size is read while the sample still
  // exists.
  const ScopeGuard discard([&] { sample.DestroyNow(); });
  return sample.Size();
}

Ref<Sprite> CardObjectGenerator::GetCardBackSprite() const {
  const Node sample = context->Instantiate(cardPrefab);
  const ScopeGuard discard([&] { sample.DestroyNow(); });
  return sample.Find("Flipped/Default").Get<Image>()->GetSprite();
}

Handle<CardController> CardObjectGenerator::GenerateCard(int cardID, bool withCanvas,
                                                         bool interactable) {
  const Node card = context->Instantiate(cardPrefab, {}, ToText(cardID));
  auto& view = card.GetOrAdd<TreskCardControllerMono>();
  view.id = cardID;
  // The flag only takes a canvas away and never adds one.
  if (const auto canvas = card.Get<Canvas>(); canvas && !withCanvas) canvas->Remove();
  if (!interactable) {
    // Inactive graphics are included, so a part that is shown later catches no taps either.
    for (const auto& graphic : card.GetAllInChildren<Graphic>(Inactive::Include)) {
      graphic->raycastTarget = false;
    }
  }
  return view;
}

List<Handle<CardController>> CardObjectGenerator::GenerateDeck() {
  const Node deck = Instantiate(deckPrefab);
  List<Handle<CardController>> views;
  for (int card = 0; card < figures.Count(); ++card) {
    const auto view = GenerateCard(card, true, true);
    if (!view) continue;
    // A card without a canvas of its own shares the deck's.
    if (!view->cardCanvas) view->cardCanvas = deck.Get<Canvas>();
    view->GetNode().SetParent(deck);
    views.Add(view);
  }
  return views;
}

}  // namespace tresk::match

#pragma once

#include "match/cards/card_generator.h"

namespace tresk::match {

/// The older generator, whose deck is a canvas of its own.
class CardObjectGenerator : public RefCounted {
 public:
  virtual Vector2 GetCardSize() const;
  virtual Ref<Sprite> GetCardBackSprite() const;
  virtual Handle<CardController> GenerateCard(int cardID, bool withCanvas, bool interactable);
  virtual List<Handle<CardController>> GenerateDeck();

  std::string id;
  Template deckPrefab;
  Template cardPrefab;
  List<Ref<Sprite>> figures;
  Ref<Sprite> stackSmall;
  Ref<Sprite> stackMid;
  Ref<Sprite> stackLarge;
  Handle<Container> context;
};

}  // namespace tresk::match

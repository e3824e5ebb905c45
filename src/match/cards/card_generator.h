#pragma once

#include <string>

#include "match/cards/card_controller.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/scene/container.h"

namespace tresk::app {
struct Deck;
}

namespace tresk::match {

/// Makes the card views of one design of the deck.
class CardGenerator : public RefCounted {
 public:
  virtual Vector2 CardSize() const = 0;
  virtual void SetCardSize(Vector2 size) = 0;
  virtual Ref<Sprite> CardBackSprite() const = 0;
  virtual void SetCardBackSprite(Ref<Sprite> sprite) = 0;
  /// The picture of a pile of that many cards.
  virtual Ref<Sprite> StackSprite(int /*cards*/) const { return CardBackSprite(); }

  /// A card of the table, which is drawn by its depth.
  virtual Handle<ICardController> GenerateCard(int cardID, bool interactable, Node parent) = 0;
  /// A card for a screen, which is drawn in the order of the tree.
  virtual Handle<ICardController> GenerateCardUI(int cardID, Node parent) = 0;
  virtual List<Handle<ICardController>> GenerateDeck(bool interactable, Node parent) = 0;

  /// The container that injects the views; without one, that of their parent does.
  void SetContext(Handle<Container> context) { context_ = std::move(context); }

  std::string ID;

 protected:
  Handle<Container> context_;
};

class SimpleCardGenerator : public CardGenerator {
 public:
  explicit SimpleCardGenerator(const app::Deck& deck);

  Vector2 CardSize() const override { return cardSize_; }
  void SetCardSize(Vector2 size) override { cardSize_ = size; }
  Ref<Sprite> CardBackSprite() const override { return back_; }
  void SetCardBackSprite(Ref<Sprite> sprite) override { back_ = std::move(sprite); }
  Ref<Sprite> StackSprite(int cards) const override;
  /// It is the table that decides when a card takes taps, whatever `interactable` says.
  Handle<ICardController> GenerateCard(int cardID, bool interactable, Node parent) override;
  Handle<ICardController> GenerateCardUI(int cardID, Node parent) override;
  List<Handle<ICardController>> GenerateDeck(bool interactable, Node parent) override;

  Template cardPrefab;
  Template cardPrefabUI;
  List<Ref<Sprite>> frontSprites;
  Vector2 pivot = anchor::kCenter;
  std::string cardFrontPath = "Graphics/Front";
  std::string cardBackPath = "Graphics/Flipped";

 private:
  Handle<ICardController> Dress(const Node& card, int cardID) const;

  Vector2 cardSize_;
  Ref<Sprite> back_;
  List<Ref<Sprite>> stacks_;
};

/// The card templates: without pictures, which a generator puts in.
void BuildCard(Node card);
void BuildCardUI(Node card);
inline constexpr Vector2 kCardSize{150, 240};

}  // namespace tresk::match

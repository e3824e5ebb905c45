#pragma once

#include "match/cards/card_animator.h"
#include "match/cards/card_selector.h"
#include "platform/engine/canvas/canvas.h"

namespace tresk::match {

/// What the table knows of a card view.
class ICardController {
 public:
  virtual ~ICardController() = default;
  virtual int ID() const = 0;
  virtual ICardAnimator& CardAnimator() const = 0;
  virtual Handle<Canvas> CardCanvas() const = 0;
  /// A higher one is drawn above.
  virtual int Depth() const = 0;
  virtual void SetDepth(int depth) = 0;
  virtual ICardSelector& CardSelector() const = 0;
  virtual Node CardTransform() const = 0;
  /// Whether it takes taps.
  virtual bool InputEnabled() const = 0;
  virtual void SetInputEnabled(bool enabled) = 0;
  /// The view's origin, as a fraction of its size. Setting it leaves the picture where it is.
  virtual Vector2 Pivot() const = 0;
  virtual void SetPivot(Vector2 pivot) = 0;
  virtual Vector2 ReferenceSize() const = 0;
  virtual bool ShadowActive() const = 0;
  virtual void SetShadowActive(bool active) = 0;
};

/// A card view that knows nothing of the game.
class CardController : public Component, public ICardController {
 public:
  int ID() const override { return id; }
  ICardAnimator& CardAnimator() const override { return *cardAnimator; }
  Handle<Canvas> CardCanvas() const override { return cardCanvas; }
  int Depth() const override { return depth_; }
  void SetDepth(int depth) override { depth_ = depth; }
  ICardSelector& CardSelector() const override { return *cardSelector; }
  Node CardTransform() const override { return GetNode(); }
  bool InputEnabled() const override { return inputEnabled_; }
  void SetInputEnabled(bool enabled) override { inputEnabled_ = enabled; }
  Vector2 Pivot() const override { return pivot_; }
  void SetPivot(Vector2 pivot) override;
  Vector2 ReferenceSize() const override { return referenceSize; }
  bool ShadowActive() const override { return false; }
  void SetShadowActive(bool) override {}

  int id = 0;
  Handle<match::CardAnimator> cardAnimator;
  Handle<Canvas> cardCanvas;
  Handle<BaseCardSelector> cardSelector;
  Vector2 referenceSize;

 private:
  Vector2 pivot_ = anchor::kCenter;
  bool inputEnabled_ = false;
  int depth_ = 0;
};

}  // namespace tresk::match

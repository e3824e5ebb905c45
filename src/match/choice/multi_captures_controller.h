#pragma once

#include "foundation/async/promise.h"
#include "foundation/device/orientation.h"
#include "match/cards/card_controller.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/template.h"
#include "rules/game_state.h"

namespace tresk {
class GridLayoutGroup;
class ScrollRect;
}  // namespace tresk

namespace tresk::match {

class CardGenerator;
class FannedZone;

using CaptureChosen = Action<rules::CardList>;

/// One capture on offer: a button with a fan of the cards that it would take.
class MultiCaptureElement : public Component {
 public:
  void Fill(const rules::CardList& cards, CardGenerator& generator, CaptureChosen selected);
  void FanCards();
  void UnfanCards();
  Promise<> Show();
  Promise<> Hide();
  void OrientationChanged();
  void Selected();

  Handle<FannedZone> fan;
  Handle<Animator> animator;
  float fanDuration = 0.2f;

 private:
  void MoveCards(float seconds, bool fanned);

  CaptureChosen selected_;
  List<Handle<ICardController>> cards_;
};

/// Asks the player which capture a card is to make, when it has several.
class MultiCapturesController : public Component {
 public:
  /// `selected` is called once the panel has gone.
  MultiCapturesController& Fill(const rules::Possibilities& captures, CardGenerator& cardGenerator,
                                CaptureChosen selected);
  Promise<> Show();
  Promise<> Hide();
  void Clear();
  /// Shows the player's own badge over the panel.
  void RaisePlayer();
  void LowerPlayer();
  void ScrollChanged(Vector2 value);
  void OrientationManager_OrientationChanged(const OrientationChangedEventArgs& change);

  void OnEnable() override;
  void OnDisable() override;

  Template rowPrefab;
  Handle<ScrollRect> contentScroll;
  Handle<GridLayoutGroup> portraitGridLayout;
  Handle<Animator> animator;
  Node playerInfoToRaise;
  Event<> MultiCaptureShown;

 protected:
  virtual void OnMultiCaptureShown() { MultiCaptureShown.Raise(); }

 private:
  Task<> Choose(rules::CardList taken);

  CaptureChosen selected_;
  List<Handle<MultiCaptureElement>> childElements_;
  Handle<Canvas> elevationCanvas_;
  float scrollPosition_ = 0;
  ScreenOrientation currentOrientation_ = OrientationManager::CurrentOrientation();
};

/// The panel's place in the draw order. Its rows and the lifted card are drawn just above it.
Sorting ChoiceSorting(int above = 0);
Handle<MultiCapturesController> BuildCaptureChoice(Node node);

}  // namespace tresk::match

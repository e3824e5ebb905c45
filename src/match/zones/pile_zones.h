#pragma once

#include "foundation/async/promise.h"
#include "match/zones/zone_controller.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"

namespace tresk::match {

class CardGenerator;

/// A pile of real cards, each a little off the one below.
class StackZone : public ZoneController {
 public:
  Vector3 GetPivotPosition(int cardID) override;
  float GetPivotRotationZ(int) override { return GetNode().Rotation(); }
  float GetPivotScale(int) override { return scale; }

  float scale = 0.75f;
  Vector2 offsetPerCard;
};

/// A pile whose cards vanish into one picture of a stack.
class SpriteZoneController : public StackZone {
 public:
  void SetImage();
  void Inject(Container& container) override;
  void Start() override { SetImage(); }
  void Update() override;

  Handle<Image> image;
  /// Shown with the picture: every card that the team took, the face-up sweeps too.
  Handle<Text> counter;
  /// The team's sweeps, which lie apart.
  Handle<ZoneController> sweeps;

 private:
  int Taken() const;

  Handle<CardGenerator> generator_;
  int shownCount_ = -1;
};

/// The deck: a picture that slides in to deal and out again, and the number of cards left.
class TreskDeckZone : public StackZone {
 public:
  /// The mark beside the pile: the back of the deck in play.
  Handle<Image> mark;
  /// Fulfilled when the slide has ended.
  Promise<> SetActive(bool value);

  bool AddCard(int cardID) override;
  bool RemoveCard(int cardID) override;
  int GetPivotDepth(int cardID) override;
  void Inject(Container& container) override;
  void Start() override;

  Handle<Image> stack;
  Handle<Text> counter;
  /// Hidden when no card is left.
  Node counterObject;
  /// Where the stack waits between the deals.
  Vector2 portraitActiveOffset;
  Vector2 landscapeActiveOffset;
  float activationDuration = 0.25f;

 private:
  Routine Slide(bool in);
  void ShowCount();

  Handle<CardGenerator> generator_;
  bool isActive_ = false;
  RoutineHandle slide_;
};

}  // namespace tresk::match

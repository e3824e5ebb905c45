#pragma once

#include <string>

#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/tween/tween.h"

namespace tresk {
class ParticleSystem;
}

// The word of each kind of ticket on the tickets panel: its letters pop out as they are won, a
// letter won again shakes a copy of itself away, and the whole word opens a chest.
namespace tresk::tombola {

/// One letter of a row.
class TicketLetterFiller : public Component {
 public:
  /// Shows it collected; a letter already out plays its copy instead. The caller plays it.
  Sequence LetterObtained(float duration);
  /// Closes it again; nothing when it is not out.
  Optional<Sequence> CloseLetter(float duration);
  void KillLetterAnimations();
  bool IsOut() const { return isOut; }

  std::string letterShortCode;
  Node letterObject;
  Handle<CanvasGroup> letterCanvas;
  Node raysTransform;
  Handle<ParticleSystem> particles;
  Node overLetter;
  Handle<CanvasGroup> overLetterCanvas;
  bool isOut = false;

 private:
  void SetEffects(bool on);

  Sequence letterSequence_;
  Sequence closeSequence_;
};

/// One kind's row of letters, with the chest button that shows once they are all held.
class TicketLetterContainerFiller : public Component {
 public:
  /// Animates the letters held, once in the row's life.
  void Fill(std::string ticketType);
  void NewLetterObtained(std::string shortCode);
  void CheckForChest();
  /// The chest of the row's kind was opened: the letters close again.
  void ChestObtained();
  void RedeemChest();
  void OnEnable() override;

  float letterScaleOutDuration = 0.5F;
  float letterScaleInDuration = 0.75F;
  float intervalBetweenLetters = 0.4F;
  float anticipationTimeChestCheck = 1;
  List<Handle<TicketLetterFiller>> freeLetters;
  Node redeemButton;
  std::string ticketType;
  bool lettersFilled = false;

 private:
  /// Each waits for the navigator; one asked for while the row is hidden plays when it shows.
  Routine PlayFill();
  Routine PlayClose();

  bool fillPending_ = false;
  bool closePending_ = false;
};

}  // namespace tresk::tombola

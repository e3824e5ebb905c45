/*
 * Animates the letters a player collects towards a chest. Each letter builds its own sequence, for
 * being obtained or closed, and the container staggers these sequences into a longer one or plays
 * a single letter alone. Requests to fill or close are kept as pending flags until the container
 * is active and the navigator is unlocked. The ticket controller decides which letters are held
 * and whether the redeem button shows.
 */
#include "tombola/tickets/ticket_letters.h"

#include <algorithm>

#include "foundation/services/service_locator.h"
#include "navigation/navigator.h"
#include "platform/engine/particles/particle_system.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/tween/tweens.h"
#include "tombola/tickets/ticket_controller.h"

namespace tresk::tombola {

void TicketLetterFiller::SetEffects(bool on) {
  if (raysTransform) raysTransform.SetActive(on);
  if (particles) {
    particles->GetNode().SetActive(on);
    // Emits only after the node has been switched on.
    if (on) particles->Emit(12);
  }
}

// Returns a sequence that the caller plays or inserts into a longer one. All times are multiples
// of d: a repeated letter takes 4d, and a first one 3.5d when it has rays.
Sequence TicketLetterFiller::LetterObtained(float d) {
  // Must run before the height is read: killing a running sequence puts the over letter back at
  // rest, whereas in mid-flight its displaced height would be taken for the resting one.
  KillLetterAnimations();
  const float overHeight = overLetter ? overLetter.Position().y : 0;
  auto sequence = tween::NewSequence();
  if (raysTransform) {
    raysTransform.SetLocalScale(0);
    // With d = 1 the rays grow until 1, settle until 1.5, hold until 2.5 and are gone at 3.5.
    sequence.Insert(0, tween::Scale(raysTransform, 1.2F, d).SetEase(Ease::OutBack))
        .Insert(d, tween::Scale(raysTransform, 1, d / 2))
        .Insert(2.5F * d, tween::Scale(raysTransform, 0, d));
  }
  // A letter already out plays on the over letter and leaves the collected one in place. Without
  // the over letter's parts it plays like a first one.
  if (isOut && overLetter && overLetterCanvas) {
    // Done in a callback because the container may start this letter later; switching things on
    // right away would show them before their turn.
    sequence.InsertCallback(0, this, [this] {
      SetEffects(true);
      overLetter.SetActive(true);
      overLetterCanvas->alpha = 1;
    });
    sequence.Insert(0, tween::Scale(overLetter, 1.1F, d / 2).SetEase(Ease::OutBack))
        .Insert(d / 2, tween::Scale(overLetter, 1, d / 2).SetEase(Ease::OutBack))
        .Insert(d, tween::Shake(overLetter, property::kRotation, 100, d, 10, 90))
        .Insert(2 * d, tween::MoveLocal(overLetter, overLetter.LocalPosition() - Vector3(0, 300, 0),
                                        2 * d))
        .Insert(2 * d, tween::Fade(overLetter, 0, d));
  } else {
    // Set while building, so a call made during the animation already treats the letter as out.
    isOut = true;
    sequence.InsertCallback(0, this, [this] {
      SetEffects(true);
      if (overLetter) overLetter.SetActive(false);
      if (overLetterCanvas) overLetterCanvas->alpha = 0;
      if (letterObject) letterObject.SetActive(true);
    });
    if (letterObject) {
      letterObject.SetLocalScale(0);
      sequence.Insert(0, tween::Scale(letterObject, 1, d).SetEase(Ease::OutBack));
      sequence.Insert(0, tween::Fade(letterObject, 1, d / 3));
    }
  }
  // Brings the letter to its final look from whatever point was reached. isOut is read at that
  // moment, so a letter closed in the meantime ends hidden.
  sequence.OnKill(this, [this, overHeight] {
    SetEffects(false);
    if (letterObject) {
      letterObject.SetLocalScale(1);
      letterObject.SetActive(isOut);
    }
    if (letterCanvas) letterCanvas->alpha = 1;
    if (overLetter) {
      overLetter.SetActive(false);
      const Vector3 at = overLetter.Position();
      overLetter.SetPosition({at.x, overHeight, at.z});
      overLetter.SetLocalRotation(0);
    }
    if (overLetterCanvas) overLetterCanvas->alpha = 0;
    letterSequence_ = {};
  });
  letterSequence_ = sequence;
  return sequence;
}

Optional<Sequence> TicketLetterFiller::CloseLetter(float d) {
  // An empty result tells the container that there is nothing to close, so no time slot is spent
  // on it.
  if (!isOut) return {};
  isOut = false;
  auto sequence = tween::NewSequence();
  sequence.InsertCallback(0, this, [this] {
    SetEffects(true);
    if (overLetter) overLetter.SetActive(false);
    if (letterCanvas) letterCanvas->alpha = 1;
  });
  if (letterObject) {
    sequence.Insert(0, tween::Scale(letterObject, 0, d).SetEase(Ease::InBack))
        .Insert(d * 2 / 3, tween::Fade(letterObject, 0, d / 3));
  }
  sequence.OnKill(this, [this] {
    SetEffects(false);
    if (letterObject) {
      letterObject.SetLocalScale(0);
      letterObject.SetActive(false);
    }
    closeSequence_ = {};
  });
  closeSequence_ = sequence;
  return sequence;
}

void TicketLetterFiller::KillLetterAnimations() {
  if (letterSequence_) letterSequence_.Kill();
  if (closeSequence_) closeSequence_.Kill();
}

void TicketLetterContainerFiller::Fill(std::string type) {
  ticketType = std::move(type);
  // The type is stored even when the letters are already filled, because the chest check and the
  // redeem use it.
  if (lettersFilled) return;
  fillPending_ = true;
  if (GetNode().ActiveInHierarchy()) StartRoutine(PlayFill());
}

void TicketLetterContainerFiller::OnEnable() {
  // Picks up requests that came while the node was inactive.
  if (fillPending_) StartRoutine(PlayFill());
  if (closePending_) StartRoutine(PlayClose());
}

Routine TicketLetterContainerFiller::PlayFill() {
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  // Fill and OnEnable may both have started this routine during the wait. The first to resume
  // takes the flag and the others stop here.
  if (!fillPending_) co_return;
  fillPending_ = false;
  const auto controller = ServiceLocator::TicketController();
  auto sequence = tween::NewSequence();
  float at = 0;
  for (const auto& letter : freeLetters) {
    // Letters not held are skipped without advancing the offset. With an interval of 0.2 the held
    // ones start at 0, 0.2, 0.4 and so on.
    if (!letter || !controller || !controller->HasLetter(letter->letterShortCode)) continue;
    sequence.Insert(at, letter->LetterObtained(letterScaleOutDuration));
    at += intervalBetweenLetters;
  }
  // Checks shortly before the end. The clamp matters when no letter plays, as the duration of 0
  // less the lead time would be negative.
  sequence.InsertCallback(std::max(0.0F, sequence.Duration() - anticipationTimeChestCheck), this,
                          &TicketLetterContainerFiller::CheckForChest);
  sequence.OnKill(this, [this] {
    for (const auto& letter : freeLetters) {
      if (letter) letter->KillLetterAnimations();
    }
    lettersFilled = true;
  });
  // Set before playing, so a Fill during the animation doesn't start it again.
  lettersFilled = true;
  sequence.Play();
}

void TicketLetterContainerFiller::NewLetterObtained(std::string shortCode) {
  for (const auto& letter : freeLetters) {
    if (!letter || letter->letterShortCode != shortCode) continue;
    auto sequence = letter->LetterObtained(letterScaleOutDuration);
    // With a duration of 0.4 a repeated letter lasts 1.6 seconds, so the check comes at 1.1.
    sequence.InsertCallback(std::max(0.0F, sequence.Duration() - 0.5F), this,
                            &TicketLetterContainerFiller::CheckForChest);
    sequence.Play();
  }
}

void TicketLetterContainerFiller::CheckForChest() {
  const auto controller = ServiceLocator::TicketController();
  // Also hides the button when the letters are no longer complete or there is no controller.
  if (redeemButton) redeemButton.SetActive(controller && controller->HasEveryLetter(ticketType));
}

void TicketLetterContainerFiller::ChestObtained() {
  CheckForChest();
  // Stays set while the container is inactive, so the closing plays once it is enabled.
  closePending_ = true;
  if (GetNode().ActiveInHierarchy()) StartRoutine(PlayClose());
}

Routine TicketLetterContainerFiller::PlayClose() {
  co_await ServiceLocator::Navigator()->WaitUntilUnlocked();
  if (!closePending_) co_return;
  closePending_ = false;
  auto sequence = tween::NewSequence();
  float at = 0;
  for (const auto& letter : freeLetters) {
    if (!letter) continue;
    // The offset grows only for letters that really close, which leaves no gaps in the stagger.
    if (const auto close = letter->CloseLetter(letterScaleInDuration)) {
      sequence.Insert(at, *close);
      at += intervalBetweenLetters;
    }
  }
  sequence.Play();
}

// Only asks the controller for the prize; the letters are closed by ChestObtained.
void TicketLetterContainerFiller::RedeemChest() {
  if (const auto controller = ServiceLocator::TicketController())
    controller->RedeemPrize(ticketType);
}

}  // namespace tresk::tombola

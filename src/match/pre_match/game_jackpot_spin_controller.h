#pragma once

#include "match/reel/tresk_spin_prize.h"

namespace tresk::match {

class PreMatchAnimation;

/// Shows the reel on which a weighted table's jackpot is drawn.
class GameJackpotSpinController : public Component {
 public:
  /// Spins through the prizes, of which there is at least one, until `EndLoop`.
  void StartLoop(const TreskSpinPrize::Prizes& prizes);
  /// Fulfilled when the reel has stopped on the prize.
  Promise<> EndLoop(int64_t prize);
  /// A single spin, which ends in gold.
  Promise<> Show(TreskSpinPrize::Prizes prizes, int64_t selectedPrize);
  void Show(bool value) { animator->SetBool("Visible", value); }

  Handle<Animator> animator;
  Handle<TreskSpinPrize> spin;
  /// Active while the reel shows.
  Node content;
  Handle<PreMatchAnimation> preMatchAnimation;

 private:
  Promise<> LoopOnceShown();
  Promise<> WaitForContent();

  Promise<> loopStarted_ = Promise<>::Fulfilled();
};

}  // namespace tresk::match

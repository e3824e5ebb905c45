#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/base/ordered_map.h"
#include "platform/engine/scene/component.h"
#include "tombola/draw/tombola_card.h"

namespace tresk {
class Animator;
class Image;
class Text;
}  // namespace tresk

// A prize won in the tombola hall: the banner that names its winners, and the player's own big
// moment.
namespace tresk::tombola {

/// The big word of the player's own win, in the colours of the card type played.
class CelebrationTombolaAnimator : public Component {
 public:
  struct PrizeObject {
    /// A card type.
    std::string name;
    Handle<Text> tmpro;
  };

  List<PrizeObject> prizeObjects;
  Handle<Animator> animator;
  std::string testCelebration = "tombola";

  void Init(const std::string& cardType);
  void PlayAnimation(const std::string& prizeName);
  void TestCelebration() { PlayAnimation(testCelebration); }

 private:
  Handle<Text> current_;
};

/// Names the winners of a prize one after the other: the player first, then three others at most.
/// Its animator's states are "PrizeTicklerHidden", "PrizeTicklerIdle" (shown) and those that the
/// triggers "enter", "flip" and "exit" play, which call `SetNextUser` and the gradient's sides.
class CelebrationTombolaFiller : public Component {
 public:
  static constexpr int kOthersShown = 3;

  Handle<Text> celebrationLabel;
  Handle<Image> gradientCelebration;
  Handle<Animator> animator;
  float animationWaitTime = 2;
  Handle<CelebrationTombolaAnimator> celebrationAnimator;
  /// The chime of another player's win.
  std::string celebrationOther = "tombolaPrizeOther";

  void Init(const TombolaCardGraphics& graphics, const std::string& cardType);
  /// Fulfilled when the announcement is over; the banner stays until `ExitAnimation`.
  Promise<> Fill(const TombolaPrize& prize,
                 const OrderedMap<std::string, data::BaseTreskUser>& featuredPlayers);
  void SetNextUser();
  void ExitAnimation();
  void SetGradientCelebrationRightDirection();
  void SetGradientCelebrationLeftDirection();

 private:
  std::string OwnText() const;
  std::string OtherText(const std::string& userId) const;
  Task<> EntryAnimation(float wait);
  Task<> FlipAnimation(float wait);
  Task<> FlipAfterEntry();
  Task<> WaitForIdle();
  Task<> ChimeAfter(float seconds);

  List<std::string> users_;
  OrderedMap<std::string, data::BaseTreskUser> featured_;
  TombolaPrize prize_;
};

}  // namespace tresk::tombola

#pragma once

#include "foundation/async/promise.h"
#include "platform/base/optional.h"
#include "platform/engine/scene/component.h"
#include "rules/play/state_change.h"

namespace tresk {
class Animator;
class Text;
}  // namespace tresk

namespace tresk::ui {
class CounterAnimator;
}

namespace tresk::match {
class EndGameUI;
class ICurrentRoom;
}  // namespace tresk::match

namespace tresk::competitions {

/// The division points of a member's match on its end screen, counted up to what a running booster
/// makes of them. In the championship a lost match shows none.
class DivisionEndMatchAnimator : public Component {
 public:
  void Inject(Container& container) override;
  void OnEndMatch(const rules::TreskEndGame& endGame);
  /// As the settled sheet shows: a Leave tapped before the points come waits for them to be shown.
  void HoldTheAdUntilShown(match::EndGameUI& screen, const rules::TreskEndGame& endGame);
  Task<> ShowScore(int myScore);

  Handle<Animator> animator;
  Handle<ui::CounterAnimator> pointCounter;
  Handle<Text> boosterMultiplier;
  Node booster;
  Node boosterX3;
  float counterNumbersPerSecond = 20;
  float minAnimationTime = 2;
  float pauseBeforeCounter = 0.4f;
  Handle<match::ICurrentRoom> room;

 private:
  /// The division points that the match's end shows, 0 for none.
  int PointsOf(const rules::TreskEndGame& endGame) const;
  Task<> Play(int myScore, int boosted, float counting, float shown, bool boostedByDouble);

  Optional<PromiseResolutionSource<>> held_;
};

/// The end screen's row of the division points.
/// Built while the end screen is still hidden: subscribe the view it hands back.
DivisionEndMatchAnimator& BuildDivisionEndMatchRow(Node place);

}  // namespace tresk::competitions

#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/scene/template.h"

namespace tresk::ui {
class SpinLineMono;
}

namespace tresk::match {

class SpinBackgroundMono;

/// The jackpot reel. It never chooses the outcome: the caller names the amount to land on. Its
/// promises are fulfilled early when it is hidden, as no animation ends then.
class TreskSpinPrize : public Component {
 public:
  using Prizes = List<int64_t>;

  /// Prepares, spins once and turns gold.
  Promise<> Play(Prizes prizes, int64_t selectedPrize);
  /// A negative amount shows as stars.
  void PrepareValues(const Prizes& prizes, int64_t selectedPrize, bool setGold);
  Promise<> StartSpinAnimation();
  void PlayLoop() { SetParameter("Loop", true); }
  /// Lets the loop's pass end, and then spins onto the value.
  Promise<> EndLoop(int64_t selectedValue);
  Promise<> SetTargetGold(bool animated);
  void SetAllLinesBlue() { SetBlue(blueShadow); }
  void BlueAndHideAllShadows() { SetBlue(emptyAlpha); }

  void StartPlayNowAnimation(const Prizes& prizes, int64_t selectedPrize);
  /// The running pass ends first.
  void StopPlayNowAnimation() { loopPlayNowAnimation = false; }
  void StartLoopPlayNowAnimation(const Prizes& prizes, int64_t selectedPrize);
  void EndLoopPlayNowAnimation() { SetParameter("LoopPlayNow", false); }
  void SetFixedValue() { SetParameter("FixedValue", true); }
  void DisableLayout();

  // For the clips.
  /// 0 has the first line on the centre line, and 1 the target.
  void SetScroll(float position);
  void SetSpinAnimationEnded() { spinAnimationEnded = true; }
  void SetLoopAnimationEnded() { loopAnimationEnded = true; }
  void EndedPlayNowAnimation();

  void LateUpdate() override;
  void OnDisable() override { isPlaying = loopPlayNowAnimation = false; }

  Handle<Animator> animator;
  /// Children of the two containers that a rebuild keeps.
  List<Node> ignoreClean;
  Template spinBackgroundPrefab;
  Template spinTextPrefab;
  Template spinLinePrefab;
  Node linesContainer;
  Node backgroundContainer;
  /// The reel's window.
  Node mainContainer;
  /// How often each amount is among the filler lines.
  int loops = 3;
  Color blueText, blueStar, blueShadow;
  Color goldText, goldStar, goldShadow;
  Color emptyAlpha{1, 1, 1, 0};
  AnimationCurve scalingCurve = AnimationCurve::Linear();
  Vector2 centerScale{1, 1};
  Vector2 borderScale{1, 1};
  float scalingMulti = 1.5f;
  bool updateScale = true;
  bool updateShadows = false;
  float backgroundfadeSpeed = 1;

  // Only the reel writes these.
  List<Handle<SpinBackgroundMono>> currentBG;
  List<Handle<ui::SpinLineMono>> lines;
  Handle<ui::SpinLineMono> firstLine;
  Handle<ui::SpinLineMono> target;
  Handle<ui::SpinLineMono> lastLine;

 private:
  void Build(const Prizes& prizes, int64_t selectedPrize, int groups);
  void Clean(const Node& container) const;
  Handle<ui::SpinLineMono> AddLine(std::string name, int64_t value);
  void SetLineValues(const Prizes& prizes, int64_t selectedPrize);
  Handle<ui::SpinLineMono> LineAt(int index) const;
  void SetBlue(Color shadow);
  Routine GoldHighlight();
  Routine FadeLines(Color text, Color star, bool in);
  void PlayNowPass();
  Promise<> DisableLayoutOnceShown();
  Promise<> WaitForSignal(bool TreskSpinPrize::* signal);
  void SetParameter(const char* name, bool value);
  float DistanceOf(const ui::SpinLineMono& line) const;

  bool isPlaying = false;
  bool spinAnimationEnded = false;
  bool loopAnimationEnded = false;
  bool loopPlayNowAnimation = false;
};

/// Furnishes an empty object as a reel of `kSpinPrizeSize`, which holds nine digits.
TreskSpinPrize& BuildSpinPrize(Node node);
inline constexpr Vector2 kSpinPrizeSize{440, 124};

}  // namespace tresk::match

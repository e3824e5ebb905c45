#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/template.h"

namespace tresk {
class Animator;
class AudioSource;
class Image;
class Text;
}  // namespace tresk

namespace tresk::events {

/// The groups in which the reel shows an amount's digits: the leftmost (digits mod 3) one by one,
/// then threes. 12345 gives "1", "2", "345".
List<std::string> DigitGroups(int64_t amount);

/// The older prize reel: one spin over a list of amounts that lands on the won one, which the
/// caller chooses. Its animator's spin calls back `StopRoll`, `LoopDone`, `PrizeDone` and
/// `IsDone` as it goes.
class PrizeSpinner : public Component {
 public:
  void Play(List<int64_t>& prizes, int64_t selectedPrize, int64_t bet, bool isSpecialTable,
            Handle<Text> tablePrizeText, Action<> onRollDone, Action<> onDone);

  // The spin's callbacks.
  void PlayRoll() {}
  void StopRoll();
  void LoopDone();
  void PlayPrize() {}
  void PrizeDone();
  void IsDone() { onDone.InvokeIfSet(); }

  void LateUpdate() override;

  Handle<Animator> animator;
  Template slotBGPrefab;
  Template slotFGPrefab;
  Template linePrefab;
  /// A cell: digit texts "0", "1", "2" and a "Star".
  Template textPrefab;
  Node mainContainer;
  Node fullBody;
  Node linesContainer;
  Node slotsBGContainer;
  Node slotsFGContainer;
  Color normalColor;
  Color maxColor;
  Vector3 centerScale{1, 1, 1};
  Vector3 borderScale{1, 1, 1};
  int loops = 3;
  /// The slot's width, as its template asks.
  float slotWidth = 48;
  Handle<Text> prizeText;
  Handle<Text> tablePrizeText;
  bool isSpecialTable = false;
  std::string specialTableSpinSprite;
  Node betAmountObject;
  Handle<Text> betAmount;
  AudioClip rollingSound;
  AudioClip prizeSound;
  Action<> onRollDone;
  Action<> onDone;
  Node target;
  List<Node> elements;
  List<Handle<Text>> listTexts;
  bool isPlaying = false;
  int64_t selectedPrize = 0;
  float animationTime = 0;

  /// The width of the slots for amounts of `digits` digits.
  float SlotsWidth(int digits) const;

 private:
  Node BuildLine(int64_t amount, int64_t largest);
  void BuildSlots(int digits);
  Routine Spin();
  Routine ShowPrize();

  Handle<AudioSource> rolling_;
};

/// Builds the reel on an empty object.
void BuildPrizeSpinner(Node node);

}  // namespace tresk::events

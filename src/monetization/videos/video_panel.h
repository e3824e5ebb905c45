#pragma once

#include <functional>

#include "monetization/videos/rewarded_videos.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
class SnappedScrollRect;
class TimerController;
}  // namespace tresk::ui

namespace tresk::store {
class ExtendedPrizeFiller;
}

namespace tresk::monetization {

/// What one card of the ladder is filled with.
struct VideoPanelScrollElementContext {
  RewardedVideos userData;
  Ref<data::KorvexRewardedVideosConfig> config;
  Optional<SerializationRewardedVideoPrizes> prize;
  int index = 0;
  bool hasNext = false;
  std::function<void()> OnTimerEnd;
};

/// One step of the ladder: its prizes, and a progress bar, a lock or a countdown.
class VideoPanelScrollElementFiller : public tresk::Component {
 public:
  enum class Component { None, Slider, Lock, Timer };

  Node sliderContainer;
  Node lockContainer;
  Node timerContainer;
  Node arrowToNext;
  /// "showPrevious": the arrow turns back, towards the card that is in the middle.
  Handle<Animator> arrows;
  Handle<Text> errorText;
  Handle<Slider> slider;
  Handle<Text> counterText;
  Handle<ui::TimerController> timerController;
  Handle<store::ExtendedPrizeFiller> prizeFiller;
  float elementWidth = 445;

  void FillUI(VideoPanelScrollElementContext context);
  VideoStepStatus PrizeStatus() const { return status_; }
  void EnableComponent(Component component);
  /// The bar and its count: full and "completed", or the videos watched so far.
  void SetupSlider(bool completed);
  /// The countdown to the next video; at its end the ladder is read again.
  void SetupTimer();
  void Hide();
  void OnSnapCompleted(int index, Node rect);

 private:
  void ApplyStatus();
  void ShowPrizes();

  VideoPanelScrollElementContext context_;
  VideoStepStatus status_ = VideoStepStatus::Hidden;
};

/// Watch a video, or redeem the step; the other choices say why they are not there.
class VideoPanelButtonsFiller : public tresk::Component {
 public:
  Node watchVideo;
  Node watchVideoDisabled;
  Node redeemPrize;
  Event<> OnWatchButtonClicked;
  Event<> OnRedeemButtonClicked;

  void Fill(VideoStepStatus status);
  void SetupButtons(bool toWatch, bool interactable);
  void ScaleRedeemButton(bool visible);
  /// A pulse: to `targetScale` times its scale and back, each way in `duration`.
  void AnimateButton(Node target, float targetScale, float duration);
  void WatchVideoOnClick();
  void RedeemPrizeOnClick();

 private:
  VideoStepStatus currentStatus_ = VideoStepStatus::Hidden;
};

/// "VideoPanel": the ladder as a row of cards, and the two actions of the step being played.
class RewardedVideoPanelFiller : public tresk::Component {
 public:
  List<Handle<VideoPanelScrollElementFiller>> videoPanelPrizes;
  Handle<ui::SnappedScrollRect> scrollRect;
  float spacing = 24;
  Node redeemSpinner;
  Handle<VideoPanelButtonsFiller> buttonsFiller;
  Handle<Text> topText;
  /// The caption's "Visible": it fades out while the row moves, and back in on the card it stops
  /// at.
  Handle<Animator> fadeTextAnimator;
  /// The caption's texts, by the step's status.
  std::string redeemedKey = "VideoPanel_TopText_Redeemed";
  std::string lockedKey = "VideoPanel_TopText_Locked";
  std::string redeemableKey = "VideoPanel_TopText_Redeemable";
  std::string toWatchKey = "VideoPanel_TopText_ToWatch";
  std::string timedKey = "VideoPanel_TopText_Timed";

  void Start() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fill(Ref<navigation::IPanelContext> context);
  void OnExit();
  void WatchVideo();
  void RedeemPrize();
  void SetButtonsOnFocus(int index);
  void OnSnapStart(int index);
  void RedeemSpinnerOnBackClicked() { redeemSpinner.SetActive(false); }

  /// Kept across runs, and shared with the older panel.
  static int Retries();
  static void SetRetries(int retries);

 private:
  void FillPrizesUI();
  std::string Caption(VideoStepStatus status) const;
  void UserdataUpdated();
  Task<> Watch();
  Task<bool> WatchSteps(std::string adUnit);
  Task<> Redeem();

  Ref<VideoPanelContext> currentContext_;
  bool isHere_ = false;
  bool videoFailed_ = false;
  bool videoCanceled_ = false;
  bool opening_ = false;
};

void BuildVideoPanel(Node panel);
/// The ladder's button on the home screen, with its balloon.
Node BuildVideoPanelHomeButton(Node parent, float size);

}  // namespace tresk::monetization

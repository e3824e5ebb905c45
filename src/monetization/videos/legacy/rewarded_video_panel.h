/*
 * Declares the older ladder screen, in which a panel holds a row of prize tiles and each tile
 * keeps its own copy of the ladder's state. Data goes down from the panel to the tiles through
 * `FillUI`, together with the panel's timer controller. A tile holds a handle back to its panel,
 * so the two refer to each other. The public fields are handles that the scene builder sets, while
 * the private ones are working state.
 */
#pragma once

#include "foundation/events/event_args.h"
#include "monetization/videos/rewarded_videos.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {
// The handles below need only the names of these classes; code that uses the components themselves
// includes their headers, as the scene builder does.
class SnappedScroll;
class TimerController;
}  // namespace tresk::ui

namespace tresk::store {
class CurrencyPanel;
}

namespace tresk::monetization {

inline constexpr char kRewardedVideoPanel[] = "RewardedVideoPanel";

/// A tile's background: green, available or locked.
struct RewardedVideoBG {
  Node green;
  Node available;
  Node locked;
  // Callers name a state rather than switch nodes, and each call goes through `Only`, so choosing
  // one background needs no separate call to put out another.
  void Green() const { Only(green); }
  void Available() const { Only(available); }
  void Locked() const { Only(locked); }
  // An empty node stands for none of the three.
  void Hide() const { Only({}); }

 private:
  void Only(const Node& shown) const;
};

/// One video of a tile: to see now, seen, or not yet.
struct RewardedVideoButton {
  Node toSee;
  Node seen;
  Node notSeen;
  void ToSee() const { Only(toSee); }
  void Seen() const { Only(seen); }
  void NotSeen() const { Only(notSeen); }
  void Hide() const { Only({}); }

 private:
  void Only(const Node& shown) const;
};

class RewardedVideoPanel;

/// One prize tile along the path.
class RewardedVideoPrize : public Component {
 public:
  RewardedVideoBG outerBackgrounds;
  RewardedVideoBG innerBackgrounds;
  List<Node> icons;
  Node shines;
  // The scene gives each light an animator with the bool "Off", so the sense is inverted: false is
  // lit and true is dimmed.
  List<Handle<Animator>> lights;
  /// A step's prize as one or two currencies; the tiles show their fixed icons instead.
  Node multipleCurrencyContainer;
  Handle<store::CurrencyPanel> firstCurrency;
  Handle<store::CurrencyPanel> secondCurrency;
  Node singleCurrencyContainer;
  Handle<store::CurrencyPanel> singleCurrency;
  Handle<Text> singleCurrencyText;
  Node singleButton;
  Node multipleButtons;
  List<RewardedVideoButton> videoButtons;
  Node redeemButton;
  Node redeemedLabel;
  Node comeBackLabel;
  Node timerContainer;
  Handle<Text> timerText;
  Node lockContainer;
  Handle<Animator> timerAnimator;
  Handle<Animator> lockAnimator;
  Handle<RewardedVideoPanel> panel;
  int index = 0;

  void FillUI(RewardedVideos state, Ref<data::KorvexRewardedVideosConfig> config,
              Handle<ui::TimerController> timer);
  VideoStepStatus Status() const { return status_; }
  void Hide();
  void HideCurrencies();
  void ShowVideoButton();
  void TurnLights(bool on);
  void ClickPrize();
  void UnlockAnimation();
  Promise<> ShakeAnimation();
  /// The countdown's tick.
  void SetSeconds(const ValueChangedEventArgs<std::int64_t>& args);
  void OnDisable() override;

 private:
  void ApplyStatus();
  Task<> Unlock();

  // Held by value, so a later change of the player's data does not reach the tile by itself.
  RewardedVideos userData_;
  Ref<data::KorvexRewardedVideosConfig> meta_;
  Handle<ui::TimerController> timerController_;
  // Starts as `Hidden`, which is what `Status` answers for a tile that has not been given a state.
  VideoStepStatus status_ = VideoStepStatus::Hidden;
};

/// The older screen of the ladder: prize tiles along a path, one countdown for them all.
class RewardedVideoPanel : public Component {
 public:
  // Slider positions in rising order. The scene builds four tiles, so this array and `kIndicator`
  // each hold one stop per tile and must grow together with the row.
  static constexpr float kPath[] = {0.1f, 0.345f, 0.575f, 1.0f};
  static constexpr float kIndicator[] = {0.08f, 0.33f, 0.58f, 0.89f};

  Handle<ui::SnappedScroll> snapScroll;
  Handle<Slider> centeredSlider;
  Handle<Slider> pathSlider;
  Node redeemSpinner;
  Node loadSpinner;
  Handle<ui::TimerController> timerController;
  List<Handle<RewardedVideoPrize>> Prizes;
  Event<> VideoPrizeOpened;

  void Fill();
  void OnExit();
  void Center(int index, bool instant);
  void SnapOn(int index) { Center(index, true); }
  void SetPath(int index);
  void SetIndicator(int index);
  void SetIndicatorFromSnap(int index);
  void FillPrizesUI();
  void WatchVideo();
  void RedeemPrize();
  // Takes down only the redeem cover; `loadSpinner` and `opening_` stay as they are.
  void OnBackClicked() { redeemSpinner.SetActive(false); }
  std::string AD_UNIT_ID() const;

 private:
  Task<> LoadPrizes();
  Task<> Watch();
  Task<> Redeem();
  RewardedVideos UserData() const;

  bool isHere_ = false;
  bool opening_ = false;
};

void BuildRewardedVideoPanel(Node panel);

}  // namespace tresk::monetization

#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/controls/slider.h"
#include "store/top_bar/user_currency_panel.h"

namespace tresk::social {

class LevelUpPopup;

/// The player's level and the progress through it. When a gain of experience reaches a new level,
/// it celebrates.
class XPUserPanel : public store::UserCurrencyPanel {
 public:
  /// Shows the present values, and keeps them until the next gain arrives.
  void PreFillLevel();
  Promise<> LevelUpAnimation();
  void DestroyLevelUpAnimation();
  Task<> SetXPTo(float target);
  void SetXPToCurrent();
  bool IsCelebrating() const { return celebrating_; }
  /// Settles once the level-up celebration now playing, or else the next one, has ended.
  static Promise<> LevelUpCelebrated();
  /// Whether a counter celebrates a new level now, whose end `LevelUpCelebrated` tells.
  static bool Celebrating();
  /// Whether a new level is being celebrated, or experience that reaches one is still on its way
  /// to a counter, where it will be.
  static bool LevelUpDue();
  /// Whether a new level's star stands over the screen now.
  static bool StarShowing();

  void OnEnable() override;
  void OnDisable() override;

  Handle<Text> level;
  Handle<Slider> xpBar;
  /// With the trigger "Shake". Without it there is no popup.
  Handle<Animator> userInfoAnimator;

 private:
  void ShowCurrent();
  void OnTargetReached(const ui::CurrencyGainedAnimationParams& gain);
  Promise<> Celebrate();

  Handle<LevelUpPopup> levelUpPopup_;
  int oldUserLevel_ = 0;
  bool preFilled_ = false;
  bool celebrating_ = false;
  Subscription arrivals_;
};

}  // namespace tresk::social

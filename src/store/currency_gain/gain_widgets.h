#pragma once

#include <map>

#include "platform/engine/graphics/sprite.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/currency_gain/currency_gained_animation.h"

namespace tresk::store {

/// A target that shows itself for a gain, through the bool "Visible" of its object's animator.
class AnimatedCurrencyGainedAnimationTarget : public ui::BaseCurrencyGainedAnimationTarget {
 public:
  bool ShouldAnimate(const ui::CurrencyGainedAnimationParams& parameters);

  void OnEnable() override;
  void OnDisable() override;

 private:
  using Args = CurrencyGainedAnimationsController::CurrencyGainedAnimationEventArgs;

  void OnStarted(const Args& args);
  void OnFinished(const Args& args);
  Routine HideSoon();

  RoutineHandle hiding_;
};

/// The same, with "+" before its number.
class AnimatedResourceGainedCurrencyTarget : public AnimatedCurrencyGainedAnimationTarget {
 public:
  Ref<ui::CurrencyGainedAnimationTarget> Target() override;
};

/// Turns the image of its object through the frames of its kind.
class RotatingCurrencyIcon : public Component {
 public:
  void OnEnable() override;
  void Update() override;

  ui::CurrencyType currency = ui::CurrencyType::Coins;
  std::map<ui::CurrencyType, List<Ref<Sprite>>> frames;
  float frameDuration = 0.05f;

 private:
  int frame_ = 0;
  float untilNextFrame_ = 0;
};

/// A gain whose icons are flip-books.
class DefaultCurrencyGainedAnimation : public ui::CurrencyGainedAnimation {
 public:
  List<Handle<RotatingCurrencyIcon>> rotatingIcons;

 protected:
  void SetupAnimation() override;
};

}  // namespace tresk::store

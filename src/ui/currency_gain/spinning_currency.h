#pragma once

#include "platform/engine/graphics/sprite.h"
#include "ui/currency_gain/currency_gained_animation.h"

namespace tresk {
class Image;
}

namespace tresk::ui {

/// The five faces of a spinning coin, token or star.
struct SpinningCurrencyGraphics {
  Ref<Sprite> side, left, right, front, back;
};

/// Five images that the animator of its object spins as one thick piece. That animator has a
/// trigger named after each currency, and the float "SpeedMultiplier".
class SpinningCurrencyMono : public Component {
 public:
  CurrencyType currency = CurrencyType::Coins;
  Handle<Image> side, left, right, front, back;

  void Init(CurrencyType newCurrency, const SpinningCurrencyGraphics& graphics);
};

/// Chooses the faces for a currency. Any but coins, tokens and experience leaves them as they are.
class SpinningCurrencyIcon : public Component {
 public:
  CurrencyType currency = CurrencyType::Coins;
  Handle<SpinningCurrencyMono> spinningMono;
  SpinningCurrencyGraphics coinFrames, tokenFrames, xpFrames;

  /// Null for a currency that has none.
  const SpinningCurrencyGraphics* Frames() const;
  void SetCurrency(CurrencyType newCurrency);
};

/// A gain whose icons spin.
class SpinningCurrencyGainedAnimation : public CurrencyGainedAnimation {
 public:
  List<Handle<SpinningCurrencyIcon>> spinningIcons;

 protected:
  void SetupAnimation() override;
};

/// The template for gains of coins, tokens and experience.
void BuildSpinningCurrencyGain(Node gain);

}  // namespace tresk::ui

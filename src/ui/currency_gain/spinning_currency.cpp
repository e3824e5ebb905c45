/*
 * Carries a gain's currency from the animation down to its icons, and from an icon to the piece
 * that wears the sprites and starts the matching spin. The base class sets up first, then it gets
 * the icon nodes, then the icons get the currency.
 */
#include "ui/currency_gain/spinning_currency.h"

#include "platform/base/format.h"
#include "platform/base/random.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/graphics/image.h"

namespace tresk::ui {

void SpinningCurrencyMono::Init(CurrencyType newCurrency,
                                const SpinningCurrencyGraphics& graphics) {
  currency = newCurrency;
  side->SetSprite(graphics.side);
  left->SetSprite(graphics.left);
  right->SetSprite(graphics.right);
  front->SetSprite(graphics.front);
  back->SetSprite(graphics.back);
  // An inactive piece takes its sprites but gets no trigger or speed from this call.
  if (!GetNode().ActiveInHierarchy()) return;
  const auto animator = GetNode().Get<Animator>();
  animator->SetTrigger(ToText(currency));
  animator->SetFloat("SpeedMultiplier", Random::Shared().NextFloat(0.5f, 1.5f));
}

const SpinningCurrencyGraphics* SpinningCurrencyIcon::Frames() const {
  switch (currency) {
    case CurrencyType::Coins:
      return &coinFrames;
    case CurrencyType::Tokens:
      return &tokenFrames;
    case CurrencyType::XP:
      return &xpFrames;
    default:
      return nullptr;
  }
}

void SpinningCurrencyIcon::SetCurrency(CurrencyType newCurrency) {
  currency = newCurrency;
  // A currency without frames is still stored, but the piece keeps its former faces and spin.
  if (Frames()) spinningMono->Init(currency, *Frames());
}

void SpinningCurrencyGainedAnimation::SetupAnimation() {
  CurrencyGainedAnimation::SetupAnimation();
  SetIcons(spinningIcons.Select([](const auto& icon) { return icon->GetNode(); }));
  for (const auto& icon : spinningIcons) icon->SetCurrency(Parameters().currency);
}

}  // namespace tresk::ui

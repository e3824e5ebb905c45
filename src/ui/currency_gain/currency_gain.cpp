/*
 * Registers balances and sources with the controller of gain animations while they are enabled,
 * and takes them out when they are disabled. The controller is either set beforehand or resolved
 * in Inject; without one, nothing is registered.
 */
#include "ui/currency_gain/currency_gain.h"

#include "platform/engine/scene/container.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

void CurrencyGainedAnimationTarget::UpdateLabel(const std::string& text) const {
  if (label) label->SetText(calculateLabel ? calculateLabel(text) : text);
}

Ref<CurrencyGainedAnimationTarget> BaseCurrencyGainedAnimationTarget::Target() {
  // The same object must go to AddTarget and RemoveTarget, so it is made once and kept. Later
  // changes to this component's fields do not reach it.
  if (target_) return target_;
  target_ = MakeRef<CurrencyGainedAnimationTarget>();
  target_->animationTarget = animationTarget;
  target_->label = label;
  target_->container = container;
  return target_;
}

void BaseCurrencyGainedAnimationTarget::Inject(Container& services) {
  if (!cgaController) cgaController = services.TryResolve<ICurrencyGainedAnimationsController>();
}

void BaseCurrencyGainedAnimationTarget::OnEnable() {
  if (cgaController) cgaController->AddTarget(currency, Target());
}

void BaseCurrencyGainedAnimationTarget::OnDisable() {
  if (cgaController) cgaController->RemoveTarget(currency, Target());
}

void CurrencySource::Refresh() {
  // Removing the source and adding it again puts it behind all the others, which makes it the
  // latest.
  OnDisable();
  OnEnable();
}

void CurrencySource::Inject(Container& services) {
  if (!cgaController) cgaController = services.TryResolve<ICurrencyGainedAnimationsController>();
}

void CurrencySource::OnEnable() {
  if (cgaController) cgaController->AddSource(currency, GetNode());
}

void CurrencySource::OnDisable() {
  if (cgaController) cgaController->RemoveSource(currency, GetNode());
}

}  // namespace tresk::ui

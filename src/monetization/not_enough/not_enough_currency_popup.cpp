#include "monetization/not_enough/not_enough_currency_popup.h"

#include "navigation/navigator.h"
#include "ui/kit/labels.h"

namespace tresk::monetization {

using navigation::NavigationParametersWrapper;

Promise<> NotEnoughCurrencyPopup::OnEnter() {
  currentData_ = navigationParameters.As<Data>();
  if (!currentData_) return Promise<>::Rejected(InvalidOperationError("No parameter specified"));
  Init(currentData_->type);
  return AnimatedNavPanel::OnEnter();
}

void NotEnoughCurrencyPopup::Init(data::CurrencyType type) {
  const auto row = elements.Find([type](const CurrencyData& row) { return row.type == type; });
  if (!row) return;
  icon->SetSprite(Sprite::Load(row->icon));
  kit::SetWords(*description, row->descriptionKey);
  if (button) kit::SetWords(*button, row->buttonKey);
}

void NotEnoughCurrencyPopup::NavigateToStore() {
  // A tap while the popup is still coming in is one too many.
  if (Navigator()->IsNavigating()) return;
  // The store may already lie beneath the popup: it takes the new context all the same, and
  // scrolls to the missing currency's packs.
  Navigator()->Open("Store", MakeRef<NavigationParametersWrapper>(currentData_),
                    {.forceUpdateContext = true});
}

Promise<> NotEnoughCurrencyPopup::Close() {
  const Ref<Data> data = currentData_;
  co_await Navigator()->Back();
  data->onCloseCallback.InvokeIfSet();
}

}  // namespace tresk::monetization

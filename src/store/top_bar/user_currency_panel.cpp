#include "store/top_bar/user_currency_panel.h"

#include "cloud/i_user_manager.h"
#include "data/services/inventory.h"
#include "foundation/services/services.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "store/currency/not_enough.h"
#include "store/currency_gain/currency_gained_animations_controller.h"
#include "ui/format/formatter.h"

namespace tresk::store {

void UserCurrencyPanel::OnEnable() {
  // A label that has never been written has no earlier number to hold on to. One that comes in
  // for a gain waits for it at the balance before the gains, which takes in what changed unseen
  // since it last showed, as a stake paid over a screen without it; one with no gain of its kind
  // to wait for, beside another kind's, shows its balance as it stands.
  const bool isBlank = value && value->GetText().empty();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (fillOnEnable || isBlank || !gains || !gains->IsPending(currency) ||
      gains->BalanceBeforeGains(currency)) {
    FillCurrency(isBlank);
  }
  SetButton(buttonEnabled && !held);
  appOpened_ =
      ServiceLocator::UserManager()->OnGSDone.Subscribe(this, [this] { FillCurrency(false); });
  // A change that no gain shows, as one made on another device, must still reach the label.
  const bool isBalance =
      currency == ui::CurrencyType::Coins || currency == ui::CurrencyType::Tokens;
  if (const auto inventory = Services::GetIfRegistered<data::IKorvexInventory>();
      isBalance && inventory) {
    inventory_ = inventory->InventoryUpdated.Subscribe(this, [this] { changed_ = true; });
  }

  if (!gains || !icon) return;
  target_ = MakeRef<ui::CurrencyGainedAnimationTarget>();
  target_->animationTarget = icon;
  target_->container = GetNode();
  target_->label = value;
  gains->AddTarget(currency, target_);
}

void UserCurrencyPanel::OnDisable() {
  appOpened_.Cancel();
  inventory_.Cancel();
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (gains && target_) gains->RemoveTarget(currency, std::exchange(target_, {}));
}

void UserCurrencyPanel::Update() {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  // Gains count up from the balance before them: a change that none shows is written once every
  // gain has landed, or at once when none is coming.
  if (!gains || (changed_ && !gains->wait && !gains->IsPending(currency) && !gains->IsPlaying)) {
    changed_ = false;
    FillCurrency(false);
  }
}

void UserCurrencyPanel::FillCurrency(bool force) {
  const auto gains = ServiceLocator::CurrencyGainedAnimationsController();
  if (!value || (!force && gains && gains->wait)) return;
  // A gain still to fly counts up from the balance before it, so the counter does not jump ahead.
  const auto before = gains ? gains->BalanceBeforeGains(currency) : Optional<int64_t>();
  value->SetText(ui::CoreMotraFormatter::FormatNumber(before.ValueOr(GetCurrencyValue())));
}

int64_t UserCurrencyPanel::GetCurrencyValue() const {
  const auto user = ServiceLocator::UserManager()->CurrentUser();
  if (!user) return 0;
  if (currency == data::CurrencyType::Coins) return user->Coins();
  return currency == data::CurrencyType::Tokens ? user->Tokens() : 0;
}

void UserCurrencyPanel::SetButton(bool enabled) {
  if (!button || !buttonObject || !value) return;
  button->SetInteractable(enabled);
  buttonObject.SetActive(enabled);
  const Node label = value->GetNode();
  label.SetOffsetMax({enabled ? -(buttonObject.Size().x + 4) : -12, label.OffsetMax().y});
}

namespace {

// A tap while the screen under the bar is still coming in opens the store once that screen is in;
// one while a screen is being left, as a second tap once the store is on its way, is one too many.
Promise<> OpenStoreOnceIn(List<std::string> blocked, data::CurrencyType currency) {
  if (!co_await navigation::WaitUntilIn()) co_return;
  const auto navigator = ServiceLocator::Navigator();
  if (blocked.Contains(navigator->CurrentPanel) || navigator->IsNavigating()) co_return;
  navigator->Open("Store", MakeRef<navigation::NavigationParametersWrapper>(
                               MakeRef<NotEnoughCurrencyData>(currency)));
}

}  // namespace

void UserCurrencyPanel::OnClick() {
  if (held || blockNavOnPanels.Contains(ServiceLocator::Navigator()->CurrentPanel)) return;
  OpenStoreOnceIn(blockNavOnPanels, currency).Forget();
}

}  // namespace tresk::store

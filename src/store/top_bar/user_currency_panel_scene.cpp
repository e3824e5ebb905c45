#include "store/top_bar/user_currency_panel.h"
#include "ui/kit/kit.h"

namespace tresk::store {

UserCurrencyPanel& BuildUserCurrencyPanel(Node parent, ui::CurrencyType currency, std::string icon,
                                          float width, bool leadsToStore) {
  const auto chip = kit::CurrencyChip(parent, EnumName(currency), {std::move(icon), width});
  auto& panel = chip.Add<UserCurrencyPanel>();
  panel.currency = currency;
  panel.value = chip;
  // A balance of millions keeps all its figures beside the plus, a little smaller.
  panel.value->SetBestFit(panel.value->FontSize() * 0.5f);
  panel.icon = chip.icon->GetNode();
  if (leadsToStore) {
    panel.buttonEnabled = true;
    panel.buttonObject = kit::Icon(chip, "Plus", {"ui/kit/plus", 46}).At(anchor::kRight, {-5, 0});
    panel.button = kit::Tappable(chip, {panel, &UserCurrencyPanel::OnClick});
    panel.blockNavOnPanels = {"Store"};
  }
  return panel;
}

}  // namespace tresk::store

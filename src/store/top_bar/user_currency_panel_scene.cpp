#include "store/top_bar/user_currency_panel.h"
#include "ui/kit/kit.h"

namespace tresk::store {
namespace {
constexpr float kBalanceIconSize = 60, kBalancePlusSize = 42;
}  // namespace

UserCurrencyPanel& BuildUserCurrencyPanel(Node parent, ui::CurrencyType currency, std::string icon,
                                          float width, bool leadsToStore) {
  const auto chip = kit::CurrencyChip(parent, EnumName(currency), {std::move(icon), width});
  auto& panel = chip.Add<UserCurrencyPanel>();
  panel.currency = currency;
  panel.value = chip;
  // A balance of millions keeps all its figures beside the plus, a little smaller.
  panel.value->SetBestFit(panel.value->FontSize() * 0.5f);
  panel.icon = chip.icon->GetNode();
  // A little smaller icon and plus than the kit's chip, so that a chip of the top bar holds four
  // figures at their full size between them.
  panel.icon.SetSize({kBalanceIconSize, kBalanceIconSize});
  kit::place::At(panel.icon, anchor::kLeft, {-3, 0});
  const Node label = panel.value->GetNode();
  label.SetOffsetMin({kBalanceIconSize - 3, label.OffsetMin().y});
  if (leadsToStore) {
    panel.buttonEnabled = true;
    panel.buttonObject =
        kit::Icon(chip, "Plus", {"ui/kit/plus", kBalancePlusSize}).At(anchor::kRight, {-4, 0});
    panel.button = kit::Tappable(chip, {panel, &UserCurrencyPanel::OnClick});
    panel.blockNavOnPanels = {"Store"};
  }
  return panel;
}

}  // namespace tresk::store

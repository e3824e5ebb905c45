/*
 * Builds an amount whose node carries both the setter and its currency panel. No price text is
 * set, so a product sold for money shows none.
 */
#include "store/catalogue/price_labels.h"
#include "store/currency/currency_panel.h"
#include "ui/kit/displays.h"

namespace tresk::store {

Handle<SingleItemPriceSetter> ItemPrice(Node parent, std::string name, std::string_view icon) {
  const auto price = kit::Amount(parent, std::move(name), icon);
  auto& setter = price.node.Add<SingleItemPriceSetter>();
  auto& panel = price.node.Add<CurrencyPanel>();
  panel.value = price;
  panel.icons.Add(price.icon);
  setter.currencyPanel = panel;
  return setter;
}

}  // namespace tresk::store

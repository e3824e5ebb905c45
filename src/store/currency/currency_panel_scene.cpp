/*
 * Puts a CurrencyPanel on a kit amount's node and hands it that amount's text and icon to redraw.
 */
#include "store/currency/currency_panel.h"
#include "ui/kit/displays.h"

namespace tresk::store {

Handle<CurrencyPanel> AmountPanel(Node parent, std::string name, std::string_view icon) {
  const auto amount = kit::Amount(parent, std::move(name), icon);
  auto& panel = amount.node.Add<CurrencyPanel>();
  panel.value = amount;
  panel.icons.Add(amount.icon);
  return panel;
}

}  // namespace tresk::store

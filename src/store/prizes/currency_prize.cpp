/*
 * Lets an amount of one currency act as a prize: it asks the factory for its own tile, clones
 * itself and tells which prizes may merge with it. The filled tile hands kind and text to its
 * currency panel.
 */
#include "store/prizes/currency_prize.h"

#include "foundation/services/service_locator.h"
#include "store/currency/currency_panel.h"

namespace tresk::store {

data::Currency CurrencyPrize::Currency() const { return {type, value}; }

Handle<ExtendedPrizeElement> CurrencyPrize::CreateElement(const ExtendedPrizeTemplates& templates,
                                                          ExtendedPrizeElementFactory& factory,
                                                          Node parent) {
  if (!templates.currency) {
    ServiceLocator::Log()->Error("[Prizes] No currency template for {0}", type);
    return nullptr;
  }
  return factory.Create(templates.currency, Ref<CurrencyPrize>(this), std::move(parent));
}

Ref<data::IExtendedPrize> CurrencyPrize::Clone() const {
  return PopulateClonedBase(MakeRef<CurrencyPrize>());
}

bool CurrencyPrize::CanAggregate(const data::IExtendedPrize& other) const {
  const auto* currency = dynamic_cast<const CurrencyPrize*>(&other);
  // Coins 50 and coins 100 can merge; coins and tokens can't, nor can a range on either side.
  return currency && currency->type == type && !IsRange() && !currency->IsRange();
}

void CurrencyPrizeElement::Fill(Ref<data::IExtendedPrize> newPrize) {
  // Runs first: the code below reads `prize` and the label's text, and `newPrize` is moved from
  // here on.
  ExtendedPrizeElement::Fill(std::move(newPrize));
  const auto* currency = dynamic_cast<const CurrencyPrize*>(&*prize);
  if (!panel || !currency) return;
  // The panel draws the icon; the tile's own label keeps the formatted amount or range.
  panel->SetCustomValue(currency->Currency().type, value ? value->GetText() : std::string());
}

}  // namespace tresk::store

#pragma once

#include "data/currency/currency.h"
#include "store/prizes/extended_prize_element.h"

namespace tresk::store {

class CurrencyPanel;

/// An amount of a currency ("Coins", "Tokens", "XP"), maybe as a range.
class CurrencyPrize : public data::ExtendedPrizeBase {
 public:
  /// The amount, of the kind that the prize's key names.
  data::Currency Currency() const;

  Handle<ExtendedPrizeElement> CreateElement(const ExtendedPrizeTemplates& templates,
                                             ExtendedPrizeElementFactory& factory,
                                             Node parent) override;
  Ref<data::IExtendedPrize> Clone() const override;
  bool CanAggregate(const data::IExtendedPrize& other) const override;
};

/// The tile of a currency prize: its amount beside the icon of its kind.
class CurrencyPrizeElement : public ExtendedPrizeElement {
 public:
  void Fill(Ref<data::IExtendedPrize> newPrize) override;

  Handle<CurrencyPanel> panel;
};

}  // namespace tresk::store

#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/text/text.h"

namespace tresk::store {

class CurrencyPanel;
class ShortCodeProvider;

/// Shows the price of a purchasable next to its buy button: the store's price text of a product,
/// or the currency panel for a game-currency cost. The last code asked for wins.
class SingleItemPriceSetter : public Component {
 public:
  void Start() override;
  Promise<> SetPrice(std::string code);
  /// Once purchasing is up, shows the code's price again.
  Promise<> Refresh(std::string code);
  Promise<> Refresh();

  Ref<ShortCodeProvider> shortCodeProvider;
  Handle<CurrencyPanel> currencyPanel;
  std::string shortCode;
  Handle<Text> priceText;

 private:
  std::string Code() const;
  void LookUp(const std::string& code);

  bool _priceSet = false;
  bool _working = false;
};

/// A kit amount whose purchasable's price the setter shows in a game currency; `icon` stands until
/// the panel draws the currency's own.
Handle<SingleItemPriceSetter> ItemPrice(Node parent, std::string name,
                                        std::string_view icon = "token");

/// One good that a store item holds; those of the store's catalogue hold none.
struct BundledGoodWrapper {
  Optional<int> Qty;
  std::string ShortCode;
};

/// Shows how much a purchasable gives, in a phrase for one and one for more.
class SingleItemQuantitySetter : public Component {
 public:
  void Start() override;
  Promise<> SetQuantity(std::string code);
  Promise<> Refresh(std::string code);
  Promise<> Refresh() { return Refresh(shortCode); }

  std::string shortCode;
  Handle<Text> quantityText;
  std::string formatSingular;
  /// Empty: the singular phrase serves every quantity.
  std::string formatPlural;
  /// From the server's purchasable; otherwise from the store's items.
  bool isKorvex = true;

 private:
  void Show(int64_t quantity);
  Promise<> FromStoreItems(std::string code);

  bool quantitySet = false;
  bool working = false;
};

}  // namespace tresk::store

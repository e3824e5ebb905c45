#pragma once

#include <string>

#include "platform/engine/controls/button.h"
#include "platform/engine/scene/component.h"

namespace tresk::data {
struct UserChangedEventArgs;
class TreskUser;
}  // namespace tresk::data

namespace tresk::store {

/// Names a virtual good for whoever asks.
class ShortCodeProvider : public RefCounted {
 public:
  virtual ~ShortCodeProvider() = default;
  virtual std::string ShortCode() const = 0;
};

/// On a purchase button: once the player owns `maxQuantity` of a good, the button stops and the
/// `cannotPurchase` object shows in place of `canPurchase`.
class PurchaseLimiter : public Component {
 public:
  /// The provider's code when there is one.
  std::string ShortCode() const {
    return shortCodeProvider ? shortCodeProvider->ShortCode() : shortCode;
  }
  void SetStatus(const data::UserChangedEventArgs& change);

  void OnEnable() override;
  void OnDisable() override { changes_.Cancel(); }

  std::string shortCode;
  Ref<ShortCodeProvider> shortCodeProvider;
  int maxQuantity = 1;
  Handle<Button> purchaseButton;
  Node canPurchase;
  Node cannotPurchase;

 private:
  void Show(const data::TreskUser& user);

  Subscription changes_;
};

}  // namespace tresk::store

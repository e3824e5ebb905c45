#pragma once

#include "platform/base/action.h"
#include "platform/engine/scene/component.h"
#include "store/purchasing/purchasing_records.h"

namespace tresk::store {

/// Counts down to the renewal of the purchasables that renew within a day, and hands each back
/// once its date has passed, so that it is available again without asking the server.
class KorvexPurchasingTimer : public Component {
 public:
  struct PurchasableTimer {
    PurchasableInstance purchasable;
    /// Seconds left.
    float timer = 0;
  };

  /// On an object of its own, which outlives scenes.
  static Handle<KorvexPurchasingTimer> Create(Action<PurchasableInstance> callback,
                                              const List<PurchasableInstance>& purchasables = {});

  /// One countdown per id: a purchasable that has one keeps it.
  void AddPurchasables(const List<PurchasableInstance>& purchasables);
  void RemovePurchasable(const PurchasableInstance& purchasable);
  void Dispose();

  void Update() override;

  List<PurchasableTimer> purchasableTimers;
  Action<PurchasableInstance> callback;
};

}  // namespace tresk::store

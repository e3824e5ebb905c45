#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk::store {

/// Once a run, when purchasing is ready and no screen is opening, and after the configured delay,
/// grants the store's purchases that were paid and never completed.
class RecoverPurchase : public Component {
 public:
  void RestorePurchases();
  /// The configured wait; 15 s when the purchasing options cannot be had.
  static Promise<TimeSpan> GetRecoverDelay();

  void Start() override { RestorePurchases(); }

 private:
  Routine Recover();
};

}  // namespace tresk::store

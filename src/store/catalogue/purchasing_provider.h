#pragma once

#include "foundation/services/service_provider.h"
#include "store/purchasing/purchasing_service.h"

namespace tresk::store {

/// Makes the game's purchasing service at the first request, and tears it down with the run.
class TreskKorvexPurchasingServiceProvider final : public LazyScriptableService<IKorvexPurchasing> {
 public:
  void TearDown() override;

 protected:
  Ref<IKorvexPurchasing> CreateInstance() override;
};

}  // namespace tresk::store

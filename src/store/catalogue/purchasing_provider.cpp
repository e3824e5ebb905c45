/*
 * Creates the purchasing service, starts it before anyone receives it, and at teardown stops an
 * existing one ahead of the base class's own teardown.
 */
#include "store/catalogue/purchasing_provider.h"

#include "store/catalogue/tresk_korvex_purchasing_service.h"

namespace tresk::store {

Ref<IKorvexPurchasing> TreskKorvexPurchasingServiceProvider::CreateInstance() {
  const auto service = MakeRef<TreskKorvexPurchasingService>();
  service->Start();
  return service;
}

void TreskKorvexPurchasingServiceProvider::TearDown() {
  if (const auto service = instance.As<PurchasingService>()) service->TearDown();
  LazyScriptableService::TearDown();
}

}  // namespace tresk::store

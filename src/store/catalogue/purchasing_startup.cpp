/*
 * Asks for the purchasing service and begins its initialization without waiting for the result.
 */
#include "store/catalogue/purchasing_startup.h"

#include "store/catalogue/tresk_korvex_purchasing_service.h"

namespace tresk::store {

void PurchasingStartup::Start() {
  if (const auto purchasing = Purchasing()) purchasing->Initialize().Forget();
}

}  // namespace tresk::store

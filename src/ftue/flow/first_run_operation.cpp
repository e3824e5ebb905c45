#include "ftue/flow/first_run_operation.h"

#include "foundation/logging/simple_logger.h"
#include "foundation/services/service_locator.h"
#include "ftue/steps/ftue_controller.h"

namespace tresk::ftue {

Promise<> FirstRunOperation::Run() {
  // Without them every step reads as unseen; the start goes on, and a later screen asks again.
  const auto loaded = co_await Settled(ServiceLocator::FTUEController()->GetContext());
  if (!loaded) ServiceLocator::Log()->Warning("[FTUE] The first-run steps did not load");
}

}  // namespace tresk::ftue

/*
 * Adapts the first-run controllers to the interface that navigation asks. It keeps no state: each
 * call looks its controller up again.
 */
#include "ftue/flow/first_time_flow.h"

#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "navigation/suppliers.h"
#include "platform/engine/scene/container.h"

namespace tresk::ftue {
namespace {

class FirstTimeFlow final : public RefCounted, public navigation::IFirstTimeFlow {
 public:
  bool FlowCompleted() override {
    const auto flow = ServiceLocator::FTUEFlowController();
    // Without a flow controller the flow reads as completed, the same answer that a disabled flow
    // gives.
    return !flow || flow->FlowCompleted();
  }
  Promise<> LoadSteps() override {
    return Promise<>(ServiceLocator::FTUEController()->GetContext());
  }
  bool CheckStep(const std::string& step) override {
    return ServiceLocator::FTUEController()->CheckStep(step);
  }
};

}  // namespace

void BindFirstTimeFlow(Container& container) {
  container.BindSingle<navigation::IFirstTimeFlow, FirstTimeFlow>();
}

}  // namespace tresk::ftue

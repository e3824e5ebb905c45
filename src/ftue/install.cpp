#include "ftue/install.h"

#include "foundation/services/service_locator.h"
#include "ftue/flow/first_time_flow.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/flow/main_flow.h"
#include "ftue/steps/ftue_controller.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::ftue {
namespace {

void InstallFlow(AppBuilder& app) {
  Shared<FTUEFlowController>().steps = MainFlowSteps();
  ServiceLocator::AddAsset<FTUEFlowController>(app);
  app.AddBindings(BindFirstTimeFlow);
}

}  // namespace

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<FTUEController>(app);
  InstallFlow(app);
}

}  // namespace tresk::ftue

#include "ui/install.h"

#include "foundation/services/service_locator.h"
#include "platform/engine/application/app_builder.h"
#include "ui/effects/particles_controller.h"
#include "ui/screen/safe_area.h"
#include "ui/time/scheduler.h"

namespace tresk::ui {

void Install(AppBuilder& app) {
  ServiceLocator::AddService<Scheduler>(app);
  app.AddServiceObject("Confetti", [](Node confetti) {
    BuildConfetti(confetti);
    ServiceLocator::Provide<ParticlesController>(confetti.Get<ParticlesController>());
  });
  ServiceLocator::Provide<SafeAreaOverlayController>(Shared<SafeAreaOverlayController>());
}

}  // namespace tresk::ui

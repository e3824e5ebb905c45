/*
 * Registers what the interface offers to the rest of the application: three loading screens, the
 * modal popup, the scheduler, the confetti and the safe area overlay. Service objects are built
 * inside callbacks given to the builder, and each callback then hands its finished object to the
 * service locator.
 */
#include "ui/install.h"

#include "foundation/services/service_locator.h"
#include "navigation/fillers/modal_popup.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "ui/effects/particles_controller.h"
#include "ui/screen/safe_area.h"
#include "ui/stock/stock.h"
#include "ui/time/scheduler.h"

namespace tresk::ui {
namespace {

void AddLoadingScreen(AppBuilder& app, std::string name, LoadingScreenKind kind) {
  app.AddServiceObject(std::move(name), [kind](Node cover) {
    // The cover is built before it is provided, so whoever gets it from the locator finds it
    // complete.
    BuildLoadingScreen(cover, kind);
    ServiceLocator::ProvideLoadingScreen(kind, cover);
  });
}

}  // namespace

void Install(AppBuilder& app) {
  AddLoadingScreen(app, "LoadingScreen", LoadingScreenKind::Plain);
  AddLoadingScreen(app, "LoadingScreenDark", LoadingScreenKind::Dark);
  AddLoadingScreen(app, "LoadingScreenEmpty", LoadingScreenKind::Empty);
  navigation::AddPopup(app, navigation::kModalPopup, BuildModalPopup);
  ServiceLocator::AddService<Scheduler>(app);
  app.AddServiceObject("Confetti", [](Node confetti) {
    // `BuildConfetti` has to come first, as the controller is looked up on the node right after
    // it.
    BuildConfetti(confetti);
    ServiceLocator::Provide<ParticlesController>(confetti.Get<ParticlesController>());
  });
  ServiceLocator::ProvideLazily<SafeAreaOverlayController>(
      [] { return Handle<SafeAreaOverlayController>(Shared<SafeAreaOverlayController>()); });
}

}  // namespace tresk::ui

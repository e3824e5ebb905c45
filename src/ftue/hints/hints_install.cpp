#include "ftue/hints/hints_install.h"

#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon_manager.h"
#include "monetization/chest/free_chest_badges.h"
#include "platform/engine/application/app_builder.h"

namespace tresk::ftue {
namespace {

/// The hints that need no code of their own, the home's store and training buttons, and the
/// condition of the free chest's.
void FillCatalogue(HintBaloonData& catalogue) {
  catalogue.dynamicBaloons = {
      {.name = "HintId_Store_01", .priority = 30, .type = "Store"},
      {.name = "HintId_Training_01", .priority = 28, .type = "Training"},
      {.name = "HintId_Safe_Offer",
       .priority = 85,
       .oldType = HintBalloonManager::Type::FreeCoins,
       .showCondition = Shared<monetization::FreeChestHintBalloonCondition>()},
  };
}

}  // namespace

void InstallHints(AppBuilder& app) {
  app.AddAsset<HintBaloonData>();
  app.AddAsset<HintBalloonManagerWrapper>();
  app.AddService<HintBalloonManager>([](HintBalloonManager& manager) {
    ServiceLocator::Provide<HintBalloonManager>(manager);
    FillCatalogue(Shared<HintBaloonData>());
    manager.hintBaloonData = Shared<HintBaloonData>();
  });
}

}  // namespace tresk::ftue

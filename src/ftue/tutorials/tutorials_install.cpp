#include "ftue/tutorials/tutorials_install.h"

#include "app/splash/splash_controller.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "ftue/tutorials/tutorial_v2_reward_popup.h"
#include "navigation/screens.h"
#include "platform/engine/application/shared_asset.h"
#include "store/prizes/prize_tiles.h"

namespace tresk::ftue {
namespace {

/// The generation of the run, chosen once for its player: a player who asked for the tutorial gets
/// the scripted three, even where the first match of the 2023 flow is the rule. A hard reset ends
/// it, as the player signed in after it, another account's, may have joined in another version.
struct ChosenTutorial : SharedAsset {
  Optional<bool> ftue2023;
};

Handle<AbstractTutorialController> FindTutorial() {
  auto& chosen = Shared<ChosenTutorial>();
  if (!chosen.ftue2023) {
    chosen.ftue2023 = CurrentFTUEMode() == FTUEConfig::FTUEModeEnum::ftue_2023 &&
                      !app::SplashController::RequestedTutorial();
  }
  const auto scenes = Scenes::Persistent();
  if (*chosen.ftue2023) return scenes->GetContainer().TryResolve<Tutorial2023Controller>();
  return scenes->GetContainer().TryResolve<TutorialV2Controller>();
}

void SetChest(AbstractTutorialController& tutorial) {
  tutorial.chestPrefab = store::BuildPrizeChest;
}

}  // namespace

void InstallTutorials(AppBuilder& app) {
  app.AddService<TutorialV2Controller>(SetChest);
  app.AddService<Tutorial2023Controller>(SetChest);
  ServiceLocator::ProvideLazily<AbstractTutorialController>(FindTutorial);
  navigation::AddPopup(app, kTutorialV2RewardPopup, BuildTutorialV2RewardPopup);
}

}  // namespace tresk::ftue

#include "ftue/install.h"

#include "analytics/external/analytics_wrapper.h"
#include "app/app_initializer.h"
#include "app/loading/operations.h"
#include "data/config/tresk_config.h"
#include "foundation/services/service_locator.h"
#include "ftue/actions/confirm_skip_tutorial.h"
#include "ftue/actions/first_match.h"
#include "ftue/authorities/ftue_authorities.h"
#include "ftue/flow/account_switch.h"
#include "ftue/flow/first_run_answers.h"
#include "ftue/flow/first_run_operation.h"
#include "ftue/flow/first_time_flow.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/flow/main_flow.h"
#include "ftue/hints/hint_balloon_manager.h"
#include "ftue/hints/hints_install.h"
#include "ftue/home/home_tutorials_authorities.h"
#include "ftue/steps/ftue_controller.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "ftue/tutorials/tutorials_install.h"
#include "match/match_extension.h"
#include "match/tutorial/table_tutorial.h"
#include "navigation/navigator.h"
#include "navigation/screens.h"
#include "platform/engine/application/app_builder.h"
#include "platform/engine/scene/container.h"
#include "social/badge/user_info_extra_item.h"

namespace tresk::ftue {
namespace {

/// The run's generation of tutorials, as a tutorial's table asks for it.
class TableTutorial final : public RefCounted, public match::ITableTutorial {
 public:
  bool Available() const override { return static_cast<bool>(ServiceLocator::Tutorial()); }
  Optional<match::TutorialConfig> GetCurrentConfig() const override {
    return ServiceLocator::Tutorial()->GetCurrentConfig();
  }
  int CurrentTutorial() const override { return ServiceLocator::Tutorial()->currentTutorial; }
  void MarkFinished() override {
    const auto tutorial = ServiceLocator::Tutorial();
    tutorial->finishedTutorial = tutorial->currentTutorial;
  }
  void StartNextTutorial() override { ServiceLocator::Tutorial()->StartNextTutorial(); }
  void NavigateToRedeemPanel() override { ServiceLocator::Tutorial()->NavigateToRedeemPanel(); }
  Promise<> SkipTutorial() override {
    if (const auto flow = ServiceLocator::FTUEFlowController()) flow->SetFTUECompleted();
    return ServiceLocator::Tutorial()->SkipTutorial();
  }
};

void InstallFlow(AppBuilder& app) {
  // The controller is made anew at each start, in place too, and given its steps first thing.
  app.AddBindings([](Container&) { Shared<FTUEFlowController>().steps = MainFlowSteps(); });
  ServiceLocator::AddAsset<FTUEFlowController>(app);
  app.AddBindings(BindFirstTimeFlow);
  app.AddAsset<FirstRunAccountSwitch>();
  app::AddLoadingOperation<FirstRunOperation>(app, {.name = FirstRunOperation::kName,
                                                    .after = {app::step::kOpenApp},
                                                    .before = {app::step::kHome}});
  AddFirstRunAnswers(app);
  app.Add(app::InsteadOfHome{JoinDueFirstMatch});
  // A match's missions wait for their step, and the hints hear of an online start; a tutorial's
  // table deals and ends by the tutorial that the player is in, whose end screen may skip it; the
  // first match's end owes its chest.
  app.Add(match::MatchExtension{
      .hidesMissions =
          [] {
            const auto flow = ServiceLocator::FTUEFlowController();
            return flow && !flow->StepShown("missions");
          },
      .starting =
          [](const data::TableConfig& table) {
            if (table.playMode != data::PlayMode::Multiplayer) return;
            if (const auto hints = ServiceLocator::HintBalloonManager()) hints->RaiseEvents();
          },
      .settling = NoteTheFirstMatchEnded,
  });
  app.AddBindings(
      [](Container& container) { container.BindSingle<match::ITableTutorial, TableTutorial>(); });
  // The profile's hint has done its work once the player opens their profile from the badge.
  app.Add(social::ProfileBadgeTap{[] {
    if (const auto hints = ServiceLocator::HintBalloonManager()) {
      hints->Opened(HintBalloonManager::Type::T_MyProfile);
    }
  }});
  // The outside analytics know the player's variant of the first run after every open-app.
  app.OnStart([] {
    const auto initializer = ServiceLocator::AppInitializer();
    const auto flow = ServiceLocator::FTUEFlowController();
    if (!initializer || !flow) return;
    // Each save of the flow's position, and each open-app, moves a newcomer past the first match
    // through the steps that tell of the features.
    flow->OnStepChanged.Subscribe(*flow, [] {
      if (const auto main = ServiceLocator::FTUEFlowController()) PassFeatureSteps(*main);
    });
    initializer->OpenAppDone.Subscribe(*flow, [] {
      const auto analytics = ServiceLocator::ExternalAnalytics();
      const auto config = data::RemoteConfig()->SyncFtueFlowConfig();
      if (analytics && config) analytics->SetUserProperty("ABTest", config->abTestVariant);
    });
  });
}

void InstallScreens(AppBuilder& app) {
  navigation::AddPopup(app, kFtuePopup, BuildFtuePopup,
                       {.scene = "Home", .provider = navigation::ProviderOf<FTUEController>()});
  navigation::AddPopup(app, kConfirmSkipTutorialPopup, BuildConfirmSkipTutorialPopup);
  navigation::AddAuthority<FTUEAuthority_New>(app);
  navigation::AddAuthority<FTUEAuthority>(app);
  AddHomeTutorialAuthorities(app);
}

}  // namespace

void Install(AppBuilder& app) {
  ServiceLocator::AddAsset<FTUEController>(app);
  InstallFlow(app);
  InstallScreens(app);
  InstallTutorials(app);
  InstallHints(app);
}

}  // namespace tresk::ftue

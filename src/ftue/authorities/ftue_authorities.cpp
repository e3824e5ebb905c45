#include "ftue/authorities/ftue_authorities.h"

#include <algorithm>

#include "app/splash/splash_controller.h"
#include "cloud/i_user_manager.h"
#include "data/config/records/app_configs.h"
#include "data/config/tresk_config.h"
#include "data/user/tresk_user.h"
#include "foundation/services/service_locator.h"
#include "ftue/flow/ftue_config.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/steps/ftue_controller.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "ftue/tutorials/tutorial_v2_reward_popup.h"
#include "navigation/navigator.h"
#include "platform/base/delay.h"
#include "platform/base/log.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/text/text.h"
#include "ui/kit/kit.h"
#include "ui/season/season_pass_looks.h"

namespace tresk::ftue {
namespace {

using navigation::AuthorityDirective;

Handle<FTUEFlowController> MainFlow(const Handle<FTUEFlowController>& set) {
  return set ? set : ServiceLocator::FTUEFlowController();
}

Handle<FTUEController> NamedSteps(const Handle<FTUEController>& set) {
  return set ? set : ServiceLocator::FTUEController();
}

/// Back from a tutorial seen to its end, its reward opens in place of the invitation to the next,
/// unless the server has paid it already, so that one dim covers home until the reward closes and
/// the reward's close brings the invitation. Opening the invitation first would have the reward
/// take its place, dimming home twice.
bool OfferFinishedTutorialsReward() {
  const auto tutorial = ServiceLocator::Tutorial();
  if (!tutorial) return false;
  const int finished = std::exchange(tutorial->finishedTutorial, 0);
  const auto config = tutorial->GetConfig(finished);
  if (finished < 1 || !config) return false;
  const auto me = ServiceLocator::UserManager()->CurrentUser();
  if (me && me->HasReward(config->reward) > 0) {
    // The invitation names the tutorial after the one finished.
    tutorial->currentTutorial = std::max(tutorial->currentTutorial, finished);
    return false;
  }
  // The reward's words and prizes are those of the tutorial finished.
  tutorial->currentTutorial = finished;
  ServiceLocator::Navigator()->Open(kTutorialV2RewardPopup).Forget();
  return true;
}

AuthorityDirective OpenPopup() {
  if (!OfferFinishedTutorialsReward()) ServiceLocator::Navigator()->Open(kFtuePopup).Forget();
  return AuthorityDirective::Break;
}

}  // namespace

AuthorityDirective FTUEAuthority::Execute(const navigation::EnterHomePanelEntryPoint&,
                                          navigation::AuthorityRunner&) {
  return Execute();
}

AuthorityDirective FTUEAuthority::Execute(const navigation::ExitGamePanelEntryPoint&,
                                          navigation::AuthorityRunner&) {
  return Execute();
}

AuthorityDirective FTUEAuthority::Execute() {
  return MainFlow(controller)->Show() ? AuthorityDirective::Break : AuthorityDirective::Continue;
}

AuthorityDirective FTUEAuthority_New::Execute(const navigation::EnterHomePanelEntryPoint&,
                                              navigation::AuthorityRunner&) {
  return Execute();
}

AuthorityDirective FTUEAuthority_New::Execute(const navigation::ExitGamePanelEntryPoint&,
                                              navigation::AuthorityRunner&) {
  return Execute();
}

AuthorityDirective FTUEAuthority_New::Execute() {
  const auto layout = data::RemoteConfig()->SyncTreskLayoutConfig();
  if (layout && layout->IsHomeModeLegacy()) return AuthorityDirective::Continue;
  const bool flowOver = MainFlow(controller2020)->FlowCompleted();
  const bool welcomed = NamedSteps(controller2023)->CheckStep(FTUEController::WelcomeHomeFtue);
  using enum FTUEConfig::FTUEModeEnum;
  switch (CurrentFTUEMode()) {
    case ftue_2020:
      return flowOver ? AuthorityDirective::Continue : OpenPopup();
    case ftue_2023:
      if (app::SplashController::RequestedTutorial()) {
        return flowOver ? AuthorityDirective::Continue : OpenPopup();
      }
      return welcomed ? AuthorityDirective::Continue : OpenPopup();
    default:
      // Only while there is something left to show.
      return flowOver && welcomed ? AuthorityDirective::Continue : OpenPopup();
  }
}

void FTUE_Opener::OnEnable() {
  if (!MainFlow(controller)->FlowCompleted()) OpenPopup();
}

void FTUEPanelFiller::CustomFill() {
  if (MainFlow(controller2020)->FlowCompleted()) {
    if (NamedSteps(controller2023)->CheckStep(FTUEController::WelcomeHomeFtue)) {
      CloseOnceOpen().Forget();
      return;
    }
    if (ftue2023) ftue2023.SetActive(true);
    if (ftue2020) ftue2020.SetActive(false);
    return;
  }
  if (ftue2020) ftue2020.SetActive(true);
  if (ftue2023) ftue2023.SetActive(false);
  ShowInvitation();
  ShowSeasonHeader();
}

void FTUEPanelFiller::ShowSeasonHeader() {
  const auto season = ui::SeasonPassLooks();
  if (!season || !seasonHeader) return;
  season->Background()
      .Then(this,
            [this](const std::string& background) {
              if (!seasonHeader || background.empty()) return;
              seasonHeader->SetSprite(background);
              seasonHeader->GetNode().SetActive(true);
            })
      .Catch(this,
             [](const ErrorPtr& error) { LogDebug("Can't load graphics: {0}", error.Message()); });
}

void FTUEPanelFiller::ShowInvitation() {
  static constexpr const char* kWords[][2] = {{"Ftue_FirstMatchTitle", "Ftue_FirstMatchMessage"},
                                              {"Ftue_SecondMatchTitle", "Ftue_SecondMatchMessage"},
                                              {"Ftue_ThirdMatchTitle", "Ftue_ThirdMatchMessage"}};
  // Play starts the tutorial after the current one; a finished one is about to be made current.
  const auto tutorial = ServiceLocator::Tutorial();
  if (tutorial) tutorial->ResumeFromTheRewards();
  const int current =
      tutorial ? std::max(tutorial->currentTutorial, tutorial->finishedTutorial) : 0;
  const int next = tutorial && current < tutorial->totalTutorial() ? current + 1 : 1;
  const auto& words = kWords[std::clamp(next, 1, 3) - 1];
  if (invitationTitle) kit::SetWords(*invitationTitle, words[0]);
  if (invitationMessage) kit::SetWords(*invitationMessage, words[1]);
}

// The fill runs while the popup opens, when the navigator takes no other move.
Task<> FTUEPanelFiller::CloseOnceOpen() {
  co_await PollUntil(this, [] { return !ServiceLocator::Navigator()->IsNavigating(); });
  ServiceLocator::Navigator()->BackFrom(kFtuePopup).Forget();
}

}  // namespace tresk::ftue

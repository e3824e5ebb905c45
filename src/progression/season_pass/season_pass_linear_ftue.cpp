#include "progression/season_pass/season_pass_linear_ftue.h"

#include "analytics/analytics_manager.h"
#include "data/user/tresk_user.h"
#include "data/user/user_sources.h"
#include "foundation/logging/simple_logger.h"
#include "foundation/preferences/better_prefs.h"
#include "foundation/services/service_locator.h"
#include "ftue/authorities/conditions.h"
#include "progression/progression_operations.h"
#include "progression/season_pass/event_conditions.h"
#include "progression/season_pass/season_pass_controller.h"
#include "progression/season_pass/season_pass_graphics.h"
#include "store/prizes/chest/prize_chest.h"
#include "ui/kit/kit.h"

namespace tresk::progression {

SeasonPassFlowControllerConfiguration::SeasonPassFlowControllerConfiguration() {
  auto season = MakeRef<SpecialEventActiveCondition>();
  season->specialEventId = kSeasonPassEventType;
  flowEnabledCondition = season;
  ftueCompletedBaseKey = "seasonPassFlowCompleted";
  ftueStepReachedBaseKey = "seasonPassFlowStep";
  ftueOnHoldBaseKey = "seasonPassFlowOnHold";
}

bool SeasonPassFlowControllerConfiguration::FlowEnabled() {
  return FlowControllerConfigurationBase::FlowEnabled() &&
         ftue::FTUE_SeasonPass_Condition().Evaluate();
}

int SeasonPassFlowControllerConfiguration::CurrentStep() {
  const auto user = data::CurrentUser();
  return user ? user->FlowSeasonPassStep() : 0;
}

bool SeasonPassFlowControllerConfiguration::FlowCompleted() {
  return BetterPrefs::GetInt(FTUECompletedKey(), 0) != 0;
}

void SeasonPassFlowControllerConfiguration::SetFlowCompleted(bool completed) {
  BetterPrefs::SetInt(FTUECompletedKey(), completed ? 1 : 0);
}

bool SeasonPassFlowControllerConfiguration::OnHold() {
  return BetterPrefs::GetInt(FTUEOnHoldKey(), 0) != 0;
}

void SeasonPassFlowControllerConfiguration::SetOnHold(bool onHold) {
  BetterPrefs::SetInt(FTUEOnHoldKey(), onHold ? 1 : 0);
}

bool SeasonPassFlowControllerConfiguration::CheckStepDifference(const data::TreskUser& oldUser,
                                                                const data::TreskUser& newUser) {
  return oldUser.FlowSeasonPassStep() != newUser.FlowSeasonPassStep();
}

Task<> SeasonPassFlowControllerConfiguration::Store(int step) {
  const auto answer = co_await Settled(FTUE_SeasonPass_Step(step));
  if (!answer) {
    ServiceLocator::Log()->LogException(answer.Error());
  } else if (!answer.Value().success) {
    kit::ShowToast("Generic_ConnectionError", "ERRORE DI CONNESSIONE");
  }
}

void ShowLastExtraChest(const Node& container, const SeasonPassContext& season) {
  const auto config = Shared<SeasonPassController>().Config();
  const auto last = config ? config->GetChest(SeasonPassPrizeType::Extra, config->Tiers() - 1)
                           : Optional<SeasonPassChest>();
  if (!last || !container || !season.graphics) return;
  const auto prefab = season.graphics->GetChest(last->chestPrefabName);
  if (!prefab) return;
  container.DestroyChildren();
  const Node made = container.AddChild("Chest");
  (*prefab)(made);
  if (const auto chest = made.Get<store::PrizeChest>()) chest->SetReady(true);
}

void SeasonPassTutorialFiller::Fill(Ref<navigation::IPanelContext> context) {
  if (const auto season = context.As<SeasonPassContext>())
    ShowLastExtraChest(chestContainer, *season);
}

void SeasonPass_FTUE_AnalyticsHelper::LogSeasonPassFTUEStep(const std::string& step) {
  try {
    if (const auto analytics = ServiceLocator::Analytics()) {
      analytics->SendEvent_GlobalAccessflow(access_flow_id, "-", step);
    }
  } catch (const std::exception&) {
    ServiceLocator::Log()->LogException(ErrorPtr::Current());
  }
}

}  // namespace tresk::progression

#include "ftue/flow/main_flow.h"

#include <algorithm>
#include <string_view>

#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/values/condition.h"
#include "ftue/authorities/conditions.h"
#include "ftue/flow/ftue_flow_controller.h"
#include "ftue/locks/locked_features.h"
#include "ftue/tutorials/tutorial_controllers.h"
#include "match/join/join_operation.h"
#include "match/join/join_operation_args.h"
#include "match/join/join_room_controller.h"

namespace tresk::ftue {
namespace {

/// The steps after the first match: each tells the newcomer of a feature that the home screen
/// and the table then show on their own.
constexpr std::string_view kFeatureSteps[] = {"season_pass", "leagues", "missions"};

bool IsFeatureStep(const std::string& name) {
  return std::ranges::find(kFeatureSteps, name) != std::end(kFeatureSteps);
}

/// Holds once a first match, a tutorial's or the first real one, has been joined in this run: the
/// step of the first match is seen at its table, never on the way to it.
class FirstMatchJoinedCondition : public RefCounted, public ICondition {
 public:
  bool Evaluate() override {
    const auto joins = ServiceLocator::JoinRoomController();
    const auto last = joins ? joins->LastJoinOperation() : nullptr;
    if (!last || !last->JoinArgs.table) return false;
    const auto mode = last->JoinArgs.table->playMode;
    return mode == data::PlayMode::Tutorial || mode == data::PlayMode::SinglePlayer;
  }
};

Ref<FTUEStep> Step(const char* name) {
  auto step = MakeRef<FTUEStep>();
  step->name = name;
  step->skippable = true;
  return step;
}

}  // namespace

// The first match is marked seen at its table. The season pass's step is shown when its tutorial
// runs, that of the leagues once they are open to the player; each is skipped otherwise.
List<Ref<FTUEStep>> MainFlowSteps() {
  auto firstMatch = Step("first_match");
  firstMatch->showCondition = MakeRef<FirstMatchJoinedCondition>();
  auto seasonPass = Step("season_pass");
  seasonPass->showCondition = MakeRef<FTUE_SeasonPass_Condition>();
  auto leagues = Step("leagues");
  auto leaguesOpen = MakeRef<FeatureLockedCondition>();
  leaguesOpen->featureName = std::string(LockedFeaturesConfig::LEAGUES_ID);
  leagues->showCondition = leaguesOpen;
  return {firstMatch, seasonPass, leagues, Step("missions")};
}

void PassFeatureSteps(FTUEFlowController& flow) {
  if (!flow.FlowEnabled() || flow.FlowCompleted() || !flow.StepPassed("first_match")) return;
  // Tutorials still to play are the first match's too: their last chest passes the rest.
  const auto tutorial = ServiceLocator::Tutorial();
  if (tutorial && !tutorial->Redeemed()) return;
  const auto steps = flow.Steps();
  const int current = flow.CurrentStep();
  if (current < 0 || current >= steps.Count() || !IsFeatureStep(steps[current]->name)) return;
  for (int index = current; index < steps.Count() && IsFeatureStep(steps[index]->name); ++index) {
    const auto& step = steps[index];
    if (step->Shown()) continue;
    if (step->CanShow()) {
      step->Show();
    } else {
      step->Skip();
    }
  }
  // Once saved, the flow answers here again, and is over.
  if (steps[current]->CanProceed()) flow.Proceed();
}

}  // namespace tresk::ftue

#include "ftue/flow/main_flow.h"

#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "foundation/values/condition.h"
#include "match/join/join_operation.h"
#include "match/join/join_operation_args.h"
#include "match/join/join_room_controller.h"

namespace tresk::ftue {
namespace {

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

// The first match is marked seen at its table; the steps after it introduce features that the
// game does not have yet, so they hold nothing up.
List<Ref<FTUEStep>> MainFlowSteps() {
  auto firstMatch = Step("first_match");
  firstMatch->showCondition = MakeRef<FirstMatchJoinedCondition>();
  return {firstMatch, Step("season_pass"), Step("leagues"), Step("missions")};
}

}  // namespace tresk::ftue

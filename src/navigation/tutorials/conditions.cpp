/*
 * Answers whether a first-time step is passed or a panel is open, and lets such an answer choose
 * which event the back key raises.
 */
#include "navigation/tutorials/conditions.h"

#include "navigation/navigator.h"
#include "navigation/suppliers.h"

namespace tresk::navigation {

Task<bool> FtueStepPassedAsyncCondition::Evaluate() {
  const auto flow = Supplied<IFirstTimeFlow>();
  // A failed load becomes false here, and the step is then not checked.
  const auto loaded = co_await Settled(Promise<>::Do([&] { return flow->LoadSteps(); }));
  co_return loaded && flow->CheckStep(targetStep);
}

bool PanelIsOpenCondition::Evaluate() { return ServiceLocator::Navigator()->IsOpen(panelName); }

void BackButtonBlockDuringFTUE::OnBackAction() {
  // Without a condition, ActionPostFTUE is raised.
  const bool blocked = condition && condition->Evaluate() && !FirstTimeFlowCompleted();
  (blocked ? ActionWhileFTUE : ActionPostFTUE).Raise();
}

}  // namespace tresk::navigation

/*
 * Shows or hides the first child of the page's object, which must exist, while the object itself
 * stays active. Navigation goes through the shared navigator under the page's ID.
 */
#include "navigation/legacy/base_panel.h"

#include "foundation/logging/simple_logger.h"
#include "navigation/navigator.h"
#include "navigation/suppliers.h"

namespace tresk::navigation {

// Renames the object itself, since `ID` reads its name.
void BasePanel::SetID(std::string id) {
  if (GetNode()) GetNode().SetName(std::move(id));
}

Promise<> BasePanel::OnEnter() {
  ServiceLocator::Log()->Verbose("OnEnter: {0}", ID());
  GetNode().Child(0).SetActive(true);
  ReportVisit(ID());
  return Promise<>::Fulfilled();
}

Promise<> BasePanel::OnExit() {
  ServiceLocator::Log()->Verbose("OnExit: {0}", ID());
  GetNode().Child(0).SetActive(false);
  return Promise<>::Fulfilled();
}

void BasePanel::NavigateTo(const legacy::IPanel& panel, Ref<INavigationParameters> parameters) {
  // The parameters travel as a context, which `LegacyPanelWrapper::Enter` unwraps.
  ServiceLocator::Navigator()->Open(panel.ID(),
                                    MakeRef<NavigationParametersWrapper>(std::move(parameters)));
}

void BasePanel::NavigateHere() { ServiceLocator::Navigator()->Open(ID()); }

void BasePanel::NavigateBack() { ServiceLocator::Navigator()->Back(); }

}  // namespace tresk::navigation

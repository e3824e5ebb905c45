/*
 * Shows the reload screen and reports an issue when the context is null, hides it otherwise, and
 * reopens the panel on request.
 */
#include "navigation/fillers/null_context_handler.h"

#include "navigation/navigator.h"
#include "navigation/suppliers.h"

namespace tresk::navigation {

void NullContextHandler::Fill(Ref<IPanelContext> context) {
  reloadScreen.SetActive(!context);
  if (!context) ReportIssue("ReloadPanel", panelName);
}

void NullContextHandler::ReloadPanel() {
  ServiceLocator::Navigator()->Open(panelName, {.forceReenterPanel = true});
}

}  // namespace tresk::navigation

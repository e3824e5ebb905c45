/*
 * Listens to `OnSetContents` while enabled. `TabsController::SetContents` raises it before it
 * updates `CurrentTab`, so an action still sees the old tab there.
 */
#include "ui/tabs/tab_selected_dispatcher.h"

#include "ui/tabs/tabs_controller.h"

namespace tresk::ui {

void TabSelectedDispatcher::OnEnable() {
  selections_ = tabsController->OnSetContents.Subscribe(this, [this](int index) {
    const auto entry = events.Find([&](const TabEvent& event) { return event.tabIndex == index; });
    if (entry) entry->onTabSelected.InvokeIfSet();
  });
}

}  // namespace tresk::ui

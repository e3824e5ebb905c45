#include "home/new_home_panel.h"

#include "foundation/services/service_locator.h"
#include "ftue/hints/hint_balloon_manager.h"

namespace tresk::home {

void NewHomePanel::Fill() {
  if (const auto hints = ServiceLocator::HintBalloonManager()) hints->RaiseEvents();
}

}  // namespace tresk::home

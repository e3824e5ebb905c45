#include "ui/tabs/tabs_controller_activator.h"

#include "data/tables/table_config.h"
#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/container.h"

namespace tresk::ui {

void TabsControllerActivator::Inject(Container& container) { container.Fill(room_); }

void TabsControllerActivator::OnEnable() {
  // TODO(ftue): true once the step "missions" was shown, unless the event "seasonPass" is visible.
  const bool missionsShown = false;
  const bool multi = TableOffersMissions() && missionsShown;
  tabControllerSingle.SetActive(!multi);
  tabControllerMulti.SetActive(multi);
  if (!multi) missionsTab.SetActive(missionsShown);
}

bool TabsControllerActivator::TableOffersMissions() const {
  const auto table = room_->Table();
  return !table->missionDisabled && table->playMode == data::PlayMode::Multiplayer &&
         table->material != "Table_0";
}

}  // namespace tresk::ui

/*
 * Picks the side panel each time the component is enabled, from the room's table and from the
 * extensions, any one of which can hide the missions.
 */
#include "match/table/tabs_controller_activator.h"

#include "data/tables/table_config.h"
#include "foundation/services/service_locator.h"
#include "match/match_extension.h"
#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

void TabsControllerActivator::Inject(Container& container) { container.Fill(room_); }

void TabsControllerActivator::OnEnable() {
  bool missionsShown = true;
  for (const MatchExtension* extension : MatchExtensions()) {
    if (extension->hidesMissions && extension->hidesMissions()) missionsShown = false;
  }
  const bool multi = TableOffersMissions() && missionsShown;
  tabControllerSingle.SetActive(!multi);
  tabControllerMulti.SetActive(multi);
  // The single panel also serves tables that offer no missions, and there the missions tab stays
  // on unless an extension hides it.
  if (!multi) missionsTab.SetActive(missionsShown);
}

bool TabsControllerActivator::TableOffersMissions() const {
  const auto table = room_->Table();
  return !table->missionDisabled && table->playMode == data::PlayMode::Multiplayer &&
         table->material != "Table_0";
}

}  // namespace tresk::match

/*
 * Switches a set of objects on or off by comparing the ticked flags with the rules of the room's
 * table.
 */
#include "match/table/enable_for_treskone.h"

#include "data/tables/table_config.h"
#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

void EnableForTreskone::Inject(Container& container) { container.Fill(room_); }

void EnableForTreskone::OnEnable() {
  const rules::GameMode mode = room_->Table()->rules;
  // A flag counts only together with its own rule, and one such pair is enough; with no flag
  // ticked the objects are hidden.
  const bool shown = (ace && mode.AceTakesAll) || (napola && mode.Napola) ||
                     (treskone && mode.Treskone) || (rebello && mode.GoldKing);
  for (const Node& object : objects) {
    if (object) object.SetActive(shown);
  }
}

}  // namespace tresk::match

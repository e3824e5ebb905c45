/*
 * Decides once, at the start, whether the overlay shows, and looks up the picture anchors by seat.
 */
#include "match/table/players_info_helper.h"

#include "data/tables/table_config.h"
#include "match/rooms/i_current_room.h"
#include "platform/engine/scene/container.h"

namespace tresk::match {

void PlayersInfoHelper::Inject(Container& container) {
  // The room is optional here: without one Start finds no table and hides the overlay.
  room = container.TryResolve<ICurrentRoom>();
}

void PlayersInfoHelper::Start() {
  const auto table = room ? room->Table() : nullptr;
  const bool shown = table && table->material != "Table_0" && table->ShowPlayersInfo();
  if (overlay) overlay.SetActive(shown);
}

Node PlayersInfoHelper::Anchor(int seat) const { return players.At(seat).ValueOrDefault(); }

}  // namespace tresk::match

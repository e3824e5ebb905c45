#pragma once

#include "platform/engine/scene/node.h"

namespace tresk::events {
class SpecialEventsUI;
}

namespace tresk::progression {

/// The milestone ladder's slider and the sheet of its prizes, on the ticketed events' screen.
void BuildMilestonesSection(Node place, events::SpecialEventsUI& screen);

}  // namespace tresk::progression

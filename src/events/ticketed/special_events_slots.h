#pragma once

#include "navigation/slots.h"

namespace tresk::events {

class SpecialEventsUI;

// The ticketed events' screen ("SpecialEventsUIProxy"), and the tabbed one of a chain of phases.
enum class SpecialEventsSlot {
  /// Under the event's state, above the ranking: the milestone ladder's slider and its prizes.
  Progress,
};
using SpecialEventsSection = navigation::Slot<SpecialEventsSlot, SpecialEventsUI&>;

}  // namespace tresk::events

/*
 * Names the event types of navigation by what they carry. Lists and sets arrive by const
 * reference, so a listener that needs one after the call has to copy it, whereas a context arrives
 * as a `Ref` that can be kept.
 */
#pragma once

#include <cstdint>
#include <string>

#include "navigation/contexts/panel_context.h"
#include "platform/base/event.h"
#include "platform/base/list.h"
#include "platform/base/ordered_set.h"

namespace tresk {
class Slider;
}

namespace tresk::navigation {

using PanelGroupSet = OrderedSet<std::string>;

using MotraEventInt = Event<int>;
using MotraEventLong = Event<std::int64_t>;
using MotraEventSlider = Event<Handle<Slider>>;
using MotraEventStringInt = Event<std::string, int>;
using MotraEventString = Event<std::string>;
using MotraEventBool = Event<bool>;
using MotraEventStringString = Event<std::string, std::string>;
using MotraEventStringList = Event<const List<std::string>&>;
using MotraEventHashSetStringHashSetString = Event<const PanelGroupSet&, const PanelGroupSet&>;
using MotraEventPanelContext = Event<Ref<IPanelContext>>;

}  // namespace tresk::navigation

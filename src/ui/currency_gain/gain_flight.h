#pragma once

#include "platform/base/list.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

class CurrencyGainedAnimation;

// The looks that every gain shares: it shows over everything and takes no touches, and once its
// icons stand in the animation's `content`, they fly with the gained amount beside them.

/// Call first, on the gain's own object.
void CoverForGain(Node gain);

struct GainFlightOptions {
  /// Whether the amount rises as it fades, or only fades.
  bool amountRises = true;
};
/// The amount's label, and the animator that flies `icons` with it on the animation's trigger.
void BuildGainFlight(Node gain, CurrencyGainedAnimation& animation, const List<Node>& icons,
                     GainFlightOptions options = {});

}  // namespace tresk::ui

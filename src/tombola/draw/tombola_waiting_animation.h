#pragma once

#include "platform/base/enum_names.h"

namespace tresk::tombola {

/// The waiting screen's animation: the sack that throws balls, or the buddy, a card whose balls
/// hop in turn, with which a season may also throw particles.
enum class WaitingAnimationType { Velvet, Buddy };
TRESK_ENUM_NAMES(WaitingAnimationType, Velvet, Buddy);

}  // namespace tresk::tombola

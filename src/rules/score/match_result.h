/*
 * Lists how a match can stand; a win's value is the team's index.
 */
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

namespace tresk::rules {

enum class MatchResult : int8_t { Unfinished = -1, Won0, Won1, Draw };
TRESK_ENUM_NAMES(MatchResult, Unfinished, Won0, Won1, Draw);

}  // namespace tresk::rules

#pragma once

#include "match/join/i_developer_instant_end_match_service.h"

namespace tresk::devtools {
using match::IDeveloperInstantEndMatchService;
}

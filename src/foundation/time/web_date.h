#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/task.h"

namespace tresk {

/// The web server whose date the game trusts: the setting "clock.url", or else the game server.
std::string ReferenceWebsite();

/// The "Date" header of a server's answer, in UTC. Fails when there is no answer, or no date in it.
Task<DateTime> RequestWebDate(std::string url, double timeoutSeconds = 0);

}  // namespace tresk

#pragma once

#include <string>

#include "platform/base/task.h"

namespace tresk::support {

/// Opens the terms or the privacy policy in the system's browser: at the configured address when it
/// answers, else the copy of the page that ships with the game. `page` is "terms" or "privacy".
Task<> OpenLegalPage(std::string url, std::string page);

}  // namespace tresk::support

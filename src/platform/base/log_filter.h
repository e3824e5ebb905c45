#pragma once

#include <functional>
#include <optional>

#include "platform/base/log.h"

namespace tresk {

/// Which severities the log's handler keeps, as far as it can tell before it sees an entry.
using LogFilter = std::function<bool(LogSeverity)>;

/// Says which severities the handler that was set last keeps; it still receives every entry. A
/// handler keeps every severity until it says otherwise, and the first one those it shows.
void SetLogFilter(LogFilter keeps);

/// What the handler now set keeps, for a handler that passes entries on to it: that one may keep
/// what this one does and its own. A handler that said nothing keeps every severity.
LogFilter CurrentLogFilter();

/// The least severity that the environment's TRESK_LOG asks to see ("debug", "info", "warning" or
/// "error"), read once; none while it names none. The game's own loggers let those entries through
/// whatever their level.
std::optional<LogSeverity> AskedOfTheTerminal();

/// Whether the log's handler may keep an entry of that severity: a line that costs much to build
/// need not be built when it would not be kept. Any thread may ask.
bool IsLogged(LogSeverity severity);

}  // namespace tresk

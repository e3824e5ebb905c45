#pragma once

#include <cstdint>
#include <string_view>

#include "platform/base/json.h"

namespace tresk::server {

/// A count, a page's size or an id that a request gives as a JSON number. An absent or null one
/// reads as `fallback`; one that is not a whole number within [least, most] ("100", 1.5, 10^12)
/// is refused with a `BadRequest`, and never read as another.
int64_t WholeNumberIn(const Json& value, std::string_view name, int64_t least, int64_t most,
                      int64_t fallback);

/// The same within the range of a 32-bit number, for the values that a caller bounds itself.
int IntOf(const Json& value, std::string_view name, int fallback);

}  // namespace tresk::server

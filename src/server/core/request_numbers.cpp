#include "server/core/request_numbers.h"

#include <limits>
#include <string>

#include "server/core/refusals.h"

namespace tresk::server {

int64_t WholeNumberIn(const Json& value, std::string_view name, int64_t least, int64_t most,
                      int64_t fallback) {
  if (value.IsNull()) return fallback;
  // Anything but a whole number of 64 bits reads as either stand-in, and so tells itself apart.
  const int64_t number = value.Int64Or(0);
  if (number == value.Int64Or(1) && number >= least && number <= most) return number;
  throw BadRequest(std::string(name) + " is not a whole number within its bounds");
}

int IntOf(const Json& value, std::string_view name, int fallback) {
  return static_cast<int>(WholeNumberIn(value, name, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max(), fallback));
}

}  // namespace tresk::server

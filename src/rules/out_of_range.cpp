/*
 * Puts the offending value, as decimal text, into the error's data before throwing, so handlers
 * can read it.
 */
#include "rules/out_of_range.h"

#include <string>

#include "platform/base/errors.h"

namespace tresk::rules {

void ThrowOutOfRange(const char* paramName, int value, const char* message) {
  ArgumentOutOfRangeError error(paramName, message);
  error.Data["ActualValue"] = std::to_string(value);
  throw error;
}

}  // namespace tresk::rules

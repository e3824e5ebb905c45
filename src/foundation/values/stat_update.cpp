/*
 * Gives an Archive the three text members of a change, by name.
 */
#include "foundation/values/stat_update.h"

#include "platform/base/archive.h"

namespace tresk {

void StatUpdate::Fields(Archive& field) {
  field("key", key);
  field("operation", operation);
  field("value", value);
}

}  // namespace tresk

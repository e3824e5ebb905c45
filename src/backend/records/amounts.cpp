/*
 * Lists an amount's fields under the names they have in an archive.
 */
#include "backend/records/amounts.h"

#include "platform/base/archive.h"

namespace tresk::backend {

void BaseAmount::Fields(Archive& field) {
  field("id", id);
  field("amount", amount);
  field("properties", properties);
}

}  // namespace tresk::backend

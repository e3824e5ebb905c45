/*
 * Renders a zone as text, beginning with [Zone: Id=-1 for the table.
 */
#include "rules/zone.h"

#include "platform/base/format.h"

namespace tresk::rules {

std::string Zone::ToString() const {
  return Format("[Zone: Id={0}, Owner={1}, Cards={2}]", Id, Owner, Cards.ToString());
}

}  // namespace tresk::rules

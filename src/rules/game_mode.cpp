/*
 * Writes the variant's four rule flags, each with its name, as one line of text.
 */
#include "rules/game_mode.h"

#include "platform/base/format.h"

namespace tresk::rules {

std::string GameMode::ToString() const {
  return Format("[GameMode: Napola={0}, GoldKing={1}, Treskone={2}, AceTakesAll={3}]", Napola,
                GoldKing, Treskone, AceTakesAll);
}

}  // namespace tresk::rules

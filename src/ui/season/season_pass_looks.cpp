/*
 * Passes each call on to the lookup and keeps nothing itself.
 */
#include "ui/season/season_pass_looks.h"

#include "navigation/suppliers.h"

namespace tresk::ui {

Handle<ISeasonPassLooks> SeasonPassLooks() { return navigation::Supplied<ISeasonPassLooks>(); }

}  // namespace tresk::ui

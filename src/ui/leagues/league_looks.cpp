/*
 * Looks the supplier up on every call, so looks that are bound later are found without anything
 * being refreshed.
 */
#include "ui/leagues/league_looks.h"

#include "navigation/suppliers.h"

namespace tresk::ui {

Handle<ILeagueLooks> LeagueLooks() { return navigation::Supplied<ILeagueLooks>(); }

bool LeagueLooksSettled() {
  const auto looks = LeagueLooks();
  return !looks || looks->IsReady() || looks->Unavailable();
}

}  // namespace tresk::ui

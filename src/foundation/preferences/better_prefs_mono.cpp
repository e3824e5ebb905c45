#include "foundation/preferences/better_prefs_mono.h"

#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"

namespace tresk {

void BetterPrefsMono::OnApplicationPause(bool paused) {
  if (paused) OnApplicationQuit();
}

// No frame follows to save the stores. The file store is disposed of later, with the runtime, since
// other components still write to it as they are told and destroyed.
void BetterPrefsMono::OnApplicationQuit() {
  BetterPrefs::SaveOnQuit();
  SelectablePrefs::Save();
}

}  // namespace tresk

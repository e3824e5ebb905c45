#include "foundation/preferences/better_prefs_mono.h"

#include "foundation/preferences/better_prefs.h"
#include "foundation/preferences/selectable_prefs.h"

namespace tresk {

void BetterPrefsMono::OnApplicationPause(bool paused) {
  if (paused) OnApplicationQuit();
}

// No frame follows to save the stores. The file store disposes of itself later, at exit, since
// other components still write to it as they are told and destroyed.
void BetterPrefsMono::OnApplicationQuit() {
  BetterPrefs::SaveOnQuit();
  SelectablePrefs::Save();
}

}  // namespace tresk

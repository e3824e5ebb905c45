/*
 * Turns the two outcome flags into at most one toast, clearing them as it reads so that calls on
 * later frames stay silent.
 */
#include "monetization/videos/video_outcome.h"

#include <utility>

#include "ui/kit/labels.h"

namespace tresk::monetization {

void TellVideoOutcome(bool& failed, bool& canceled) {
  if (std::exchange(failed, false)) {
    canceled = false;
    kit::ShowToast("VideoReward_genericError", "ERRORE CARICAMENTO VIDEO");
  } else if (std::exchange(canceled, false)) {
    kit::ShowToast("VideoReward_videoCanceled", "VIDEO INCOMPLETO");
  }
}

}  // namespace tresk::monetization

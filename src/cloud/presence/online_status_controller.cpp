/*
 * Switches the three status lights so that at most the one matching the player's status is lit,
 * and keeps the balloon's text in step. The shorthand setters all go through SetStatus, while
 * opening and closing the balloon only fades it.
 */
#include "cloud/presence/online_status_controller.h"

#include "cloud/presence/online_status_manager.h"
#include "platform/engine/services/localization.h"
#include "platform/engine/text/text.h"
#include "ui/effects/fade_over_time.h"

namespace tresk::cloud {

void OnlineStatusController::SetStatus(const Optional<std::string>& status) {
  const auto show = [&](const Node& light, const char* itsStatus, const char* textKey) {
    // An absent status equals none of the three, so each light is switched off in turn.
    light.SetActive(status == itsStatus);
    // Only a match sets the text, so an unknown status leaves the previous words in the balloon.
    if (balloon && status == itsStatus) balloonText->SetText(Localization::Text(textKey));
  };
  show(onlineObj, OnlineStatusManager::STATUS_ONLINE, "Online");
  show(playingObj, OnlineStatusManager::STATUS_PLAYING, "StatusPlaying");
  show(offlineObj, OnlineStatusManager::STATUS_OFFLINE, "Offline");
}

void OnlineStatusController::SetOnline() { SetStatus(OnlineStatusManager::STATUS_ONLINE); }
void OnlineStatusController::SetPlaying() { SetStatus(OnlineStatusManager::STATUS_PLAYING); }
void OnlineStatusController::SetOffline() { SetStatus(OnlineStatusManager::STATUS_OFFLINE); }

void OnlineStatusController::OpenBalloon() {
  // The balloon is optional; without one, the lights work alone.
  if (balloon) balloon->FadeIn();
}

void OnlineStatusController::CloseBalloon() {
  if (balloon) balloon->FadeOut();
}

}  // namespace tresk::cloud

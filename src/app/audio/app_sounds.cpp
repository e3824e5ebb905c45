/*
 * Resolves a sound's name to a clip and plays it through the effects controller. Find searches the
 * shared clips by exact name. PlaySound tries that first, then an .ogg asset of that name, and
 * otherwise logs a warning.
 */
#include "app/audio/app_sounds.h"

#include "app/audio/audio_controller.h"
#include "foundation/services/service_locator.h"
#include "platform/base/log.h"
#include "platform/engine/services/asset_files.h"

namespace tresk::app {

AudioClip AppSounds::Find(std::string_view name) const {
  // The rows point at this object's own members, and only the matching clip is copied. A new
  // member needs a row here, or Find returns an empty clip for its name.
  const std::pair<std::string_view, const AudioClip*> clips[] = {
      {"tresk", &tresk},
      {"coinsFloor", &coinsFloor},
      {"tokensFloor", &tokensFloor},
      {"xpFloor", &xpFloor},
      {"experienceGained", &experienceGained},
      {"popupIn", &popupIn},
      {"achievementGained", &achievementGained},
      {"smallMultiplier", &smallMultiplier},
      {"levelUpEntrance", &levelUpEntrance},
      {"levelUpStartRotation", &levelUpStartRotation},
      {"levelUpChangeLevel", &levelUpChangeLevel},
      {"popupOut", &popupOut},
      {"indicator", &indicator},
      {"safePin", &safePin},
      {"safeOpen", &safeOpen},
      {"chestOpening", &chestOpening},
      {"newChestUnlock", &newChestUnlock},
      {"chestUnlock", &chestUnlock}};
  for (const auto& [clipName, clip] : clips) {
    if (clipName == name) return *clip;
  }
  return {};
}

void SoundsPlayer::PlaySound(std::string_view soundName) {
  AudioClip clip = ServiceLocator::AppSounds()->Find(soundName);
  // What a screen's data names may also be a sound file of its own, such as "ui/sounds/error".
  if (!clip && AssetFiles::Find(soundName, ".ogg")) clip = AudioClip{std::string(soundName)};
  if (!clip) return LogWarning("There is no sound {0}", soundName);
  // While the effects are switched off, the controller drops the clip without a message.
  ServiceLocator::FxController()->Play(clip);
}

}  // namespace tresk::app

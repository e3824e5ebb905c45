#pragma once

#include <string_view>

#include "foundation/services/located.h"
#include "platform/engine/application/shared_asset.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/scene/component.h"

namespace tresk::app {

/// The sounds that several features share, by what they are for.
class AppSounds : public SharedAsset {
 public:
  const AudioClip tresk{"match/sounds/sweep"};
  const AudioClip coinsFloor{"ui/sounds/coins"};
  const AudioClip tokensFloor{"ui/sounds/coin"};
  const AudioClip xpFloor{"ui/sounds/tick"};
  const AudioClip experienceGained{"ui/sounds/coins"};
  const AudioClip popupIn{"ui/sounds/popup"};
  const AudioClip achievementGained{"ui/sounds/reward"};
  const AudioClip smallMultiplier{"ui/sounds/coin"};
  const AudioClip levelUpEntrance{"ui/sounds/popup"};
  const AudioClip levelUpStartRotation{"ui/sounds/tick"};
  const AudioClip levelUpChangeLevel{"ui/sounds/reward"};
  const AudioClip popupOut{"ui/sounds/tap"};
  const AudioClip indicator{"ui/sounds/tick"};
  const AudioClip safePin{"ui/sounds/tap"};
  const AudioClip safeOpen{"ui/sounds/reward"};
  const AudioClip chestOpening{"ui/sounds/reward"};
  const AudioClip newChestUnlock{"ui/sounds/popup"};
  const AudioClip chestUnlock{"ui/sounds/coins"};

  /// The clip of that member's name; empty for a name it does not have.
  AudioClip Find(std::string_view name) const;
};

/// Plays the shared sounds by name, for what names them in its data.
class SoundsPlayer : public Component {
 public:
  void PlaySound(std::string_view soundName);
};

}  // namespace tresk::app

TRESK_LOCATED(AppSounds, app::AppSounds)

#pragma once

#include "platform/engine/application/shared_asset.h"
#include "platform/engine/audio/audio_clip.h"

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
};

}  // namespace tresk::app

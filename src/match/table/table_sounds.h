/*
 * Plays a clip through the located effects controller, or does nothing when there is none.
 */
#pragma once

#include "app/audio/audio_controller.h"
#include "foundation/services/service_locator.h"

namespace tresk::match {

inline void PlayEffect(const AudioClip& clip, float volume = 1) {
  if (const auto effects = ServiceLocator::FxController()) effects->Play(clip, volume);
}

}  // namespace tresk::match

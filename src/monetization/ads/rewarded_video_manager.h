#pragma once

#include <string>

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk::monetization {

/// Plays rewarded videos through the mediation. `ShowingVideo` is set while one is on screen, so
/// that the pause it causes is not taken for the player leaving.
class RewardedVideoManager : public Component {
 public:
  bool ShowingVideo = false;

  /// Fulfils whether or not a video could be loaded; the show loads again when it must.
  Promise<> LoadRewardedVideo(std::string adUnit);
  /// True when the player earned the reward; `source` is the placement.
  Promise<bool> ShowRewardedVideo(std::string adUnit, std::string source);

 private:
  Task<> Load();
  Task<bool> Show(std::string source);
};

}  // namespace tresk::monetization

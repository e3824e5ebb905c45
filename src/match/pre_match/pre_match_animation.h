#pragma once

#include "platform/engine/graphics/image.h"
#include "platform/engine/scene/component.h"

namespace tresk::match {

class PreMatchStaging;

/// A stream of coins along the diagonal of its object, which the staging spans between a seat, or
/// the jackpot, and the middle of the table. The larger the jackpot, the more coins.
class PreMatchAnimation : public Component {
 public:
  enum class Phase { None, ToCenter, ToJackpot };

  void ActivateCoinIcons(int64_t jackpot);

  // For the clips.
  /// From 0, with every coin at the object's corner, to 1, with all heaped in the middle.
  void SetProgress(float progress);
  void ReachedCenter();
  void JackpotReached();

  void Start() override;

  List<Handle<Image>> icons;
  Handle<PreMatchStaging> staging;
  /// The seat whose stake this is.
  int index = 0;
};

}  // namespace tresk::match

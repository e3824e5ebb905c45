#pragma once

#include "platform/engine/math/rect.h"
#include "platform/engine/scene/component.h"

namespace tresk::ftue {

/// Keeps a hint's marker on a corner of its button where it covers neither the button's icon and
/// words, nor the count or mark that stands on another corner, nor the buttons beside it, and stays
/// within the screen. Inside the corner where the button leaves room there; on its rim where a
/// small round button has its icon all but up to its edge. The corner towards the middle of the
/// screen comes first, the top before the bottom: a button's place and its neighbours change with
/// the screen's size, so the corner is chosen as the screen is laid out.
class HintMarkerPlace : public Component {
 public:
  /// The hinted button.
  Node button;

  void LateUpdate() override;

 private:
  /// Sets the marker on the best corner for the button where it stands now.
  void Place();

  Rect placedIn_;
  Rect placedAt_;
};

}  // namespace tresk::ftue

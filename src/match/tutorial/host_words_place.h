#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class Canvas;
}

namespace tresk::match {

/// The host's words hang beside the table's middle, where the choice of captures comes up. While
/// the choice shows they move under it, to the foot of the screen, and draw over it, so that the
/// player reads them while choosing, and the step's pointer hides; they go back when it goes.
class HostWordsPlace : public Component {
 public:
  void LateUpdate() override;

  /// Each step's row of words and host, hung by its top right corner, beside the step's "Pointer".
  List<Node> hosts;
  Vector2 besideTheTable;
  Handle<Canvas> balloons;

 private:
  void Move(bool underTheChoice);

  bool underTheChoice_ = false;
};

}  // namespace tresk::match

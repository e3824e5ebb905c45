#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::app {

/// Tells whether the splash may be covered by a popup of the start, such as the migration's: its
/// object is active exactly while the splash has the focus.
class SplashPopupsEnabler final : public Component {
 public:
  bool IsReady() const { return GetNode().ActiveInHierarchy(); }
};

}  // namespace tresk::app

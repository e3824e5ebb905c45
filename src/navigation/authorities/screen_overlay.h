#pragma once

#include <string>

#include "platform/base/action.h"
#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk::navigation {

/// A celebration drawn over a screen outside the navigator, as the new table's that the table's
/// exit and home's authorities open. While one shows over home, home is not `Free()`: a new level's
/// star, and the popups that wait for home, come once it has gone. It belongs to the screen that
/// was on top as it opened, and closes once that screen is no longer on top, so that none stays
/// behind another screen.
class ScreenOverlay : public Component {
 public:
  /// Closes it, as its own close does.
  Action<> close;

  void OnEnable() override;
  void OnDisable() override;

  /// Whether one shows over home now.
  static bool OverHome();
  /// Ends once none shows over home.
  static Task<> UntilNoneOverHome();

 private:
  Routine CloseOnceItsScreenIsLeft();

  std::string screen_;
  bool overHome_ = false;
};

}  // namespace tresk::navigation

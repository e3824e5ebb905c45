#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}
namespace tresk::ui {
class TimerController;
}

namespace tresk::home {

/// Counts down to the day on which a table closes.
class ChooseTableInfoMono : public Component {
 public:
  /// For a date that has passed it shows no time.
  void InitTimer(DateTime date);
  void Hide();

  void Awake() override;

  Node expirationObj;
  Handle<Text> expirationText;
  Handle<ui::TimerController> internalTimer;

 private:
  void ShowTime();
};

}  // namespace tresk::home

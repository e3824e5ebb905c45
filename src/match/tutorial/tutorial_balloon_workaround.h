#pragma once

#include "platform/engine/scene/component.h"

namespace tresk {
class Canvas;
}

namespace tresk::match {

/// The tutorial's balloons draw over the table; while the table's menu shows, they go back into
/// the table's order so that the menu covers them.
class TutorialBalloonWorkaround : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  List<Handle<Canvas>> balloons;
  /// The menu's panel.
  std::string navPanel;

 private:
  void OnEnter();
  void OnExit();
};

}  // namespace tresk::match

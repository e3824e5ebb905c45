#pragma once

#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Keeps its object exactly over another rectangle, wherever that is in the tree.
class JoinedRectTransform : public Component {
 public:
  Node source;
  bool linkActiveState = false;
  bool useSourceZ = true;

  void ApplySource();

  void OnEnable() override { ApplySource(); }
  void LateUpdate() override { ApplySource(); }
};

}  // namespace tresk::ui

#pragma once

#include "foundation/values/condition.h"
#include "platform/engine/scene/component.h"

namespace tresk::ui {

/// Keeps some objects active exactly while a condition holds, for as long as it is enabled.
class ConditionalEnabler : public Component {
 public:
  /// Without one the objects are left alone.
  Ref<ICondition> condition;
  List<Node> gameObjects;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetStatus(bool status);
};

}  // namespace tresk::ui

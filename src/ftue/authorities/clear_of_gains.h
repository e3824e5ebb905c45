#pragma once

#include "platform/base/task.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Animator;
}

namespace tresk::ftue {

/// Keeps its object out of the way of gains that fly to their counters, such as a tutorial's
/// reward over the invitation to the next one: it fades out as they set off and back in once they
/// have landed. Its object has a `kit::ShowHide` animator.
class ClearOfGains : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void MakeWay();
  Task<> ComeBackWhenLanded();

  bool away_ = false;
};

}  // namespace tresk::ftue

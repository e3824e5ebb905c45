#pragma once

#include "foundation/async/promise.h"
#include "platform/engine/scene/component.h"

namespace tresk::ftue {

inline constexpr char kConfirmSkipTutorialPopup[] = "ConfirmSkipTutorialPopup";

/// "ConfirmSkipTutorialPopup": leaving the tutorial for good pays the skip's prize, completes the
/// first run and goes home.
class ConfirmSkipTutorialFiller : public Component {
 public:
  void Fill() {}
  Promise<> Confirm();
};

void BuildConfirmSkipTutorialPopup(Node popup);

}  // namespace tresk::ftue

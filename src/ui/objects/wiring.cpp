/*
 * Passes events, messages and random numbers on to whatever has been wired to them.
 */
#include "ui/objects/wiring.h"

#include "platform/base/random.h"
#include "platform/engine/services/localization.h"
#include "ui/toast/toast.h"

namespace tresk::ui {

void GameEvent::Invoke() {
  // Walks a copy, because a listener may subscribe or unsubscribe in its response. One removed
  // during the round is still called in it.
  for (const auto& listener : List(listeners_)) {
    if (listener) listener->OnInvoke();
  }
  OnInvoke.InvokeIfSet();
}

void ToastWrapper::Show(std::string_view textOrLeanKey) {
  Toast::Show(Localization::TextOr(textOrLeanKey, textOrLeanKey));
}

void Randomizer::Randomize() {
  if (dataType == DataType::Int) return OnRandomInt.Raise(Random::Shared().Next(intMin, intMax));
  OnRandomFloat.Raise(Random::Shared().NextFloat(floatMin, floatMax));
}

}  // namespace tresk::ui

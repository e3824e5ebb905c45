#include "ftue/hints/hint_balloon.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {

HintBalloon& AddHintBalloon(Node button, HintBalloonManager::Type type, const std::string& text,
                            const std::string& newType, Vector2 side) {
  const Node hint = kit::Layer(button, "Hint");
  // The button below takes the taps.
  hint.Add<CanvasGroup>(0.f).blocksRaycasts = false;
  // Both hidden until the manager's pass says which shows.
  const auto bubble = kit::Balloon(hint, "Bubble", 300).At(side, {0, 110}).Hidden();
  kit::Caption(bubble, "Text", text);
  // The top left corner: counts take the right one.
  const auto marker = kit::Icon(hint, "Marker", {.sprite = "hint", .size = 40})
                          .At(anchor::kTopLeft, {6, -6})
                          .Hidden();
  auto& balloon = hint.Add<HintBalloon>();
  balloon.type = type;
  balloon.newType = newType;
  balloon.balloon = bubble.node;
  balloon.notification = marker.node;
  balloon.closeAfterSeen = true;
  // Home asks for a pass as it enters, before its buttons show.
  balloon.triggerRaiseEvents = true;
  // A tap on the button is the use of the feature.
  if (const auto tap = button.Get<Button>()) {
    tap->onClick.Subscribe(balloon, [&balloon] { balloon.Opened(true); });
  }
  return balloon;
}

}  // namespace tresk::ftue

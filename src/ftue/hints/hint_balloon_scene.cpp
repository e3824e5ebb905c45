#include "ftue/hints/hint_balloon.h"
#include "ftue/hints/hint_bubble_place.h"
#include "ftue/hints/hint_marker_place.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/controls/button.h"
#include "platform/engine/layout/linear_layout_group.h"
#include "ui/kit/kit.h"

namespace tresk::ftue {

HintBalloon& AddHintBalloon(Node button, HintBalloonManager::Type type, const std::string& text,
                            const std::string& newType, const HintPlacement& place) {
  const Node hint = kit::Layer(button, place.name);
  // The button below takes the taps.
  hint.Add<CanvasGroup>(0.f).blocksRaycasts = false;
  // Both hidden until the manager's pass says which shows.
  const auto bubble = kit::Balloon(hint, "Bubble", place.width);
  if (place.below) {
    bubble.At(anchor::kBottom, {0, -place.drop});
    bubble.node.SetPivot(anchor::kTop);
    bubble.tail.Place(anchor::kTop, {0, 12}, bubble.tail.Size());
    bubble.tail.SetLocalScale({1, -1});
  } else if (place.left || place.right) {
    // Outwards from the button, and the tail back towards it.
    const float out = place.left ? -1.f : 1.f;
    bubble.At(place.left ? anchor::kLeft : anchor::kRight, {out * place.drop, place.lift});
    bubble.node.SetPivot(place.left ? anchor::kRight : anchor::kLeft);
    bubble.tail.Place(place.left ? anchor::kRight : anchor::kLeft, {-out * 12, 0},
                      bubble.tail.Size());
    bubble.tail.SetLocalRotation(-out * 90);
    // A shallower card, on its one line, finds room between the names of the buttons around.
    if (const auto column = bubble.node.Get<VerticalLayoutGroup>()) {
      LinearLayout settings = column->Settings();
      settings.padding.top = 10;
      settings.padding.bottom = 14;
      column->Configure(settings);
    }
  } else {
    bubble.At(place.side, {0, place.rise});
  }
  // Where the screen's buttons stand now decides where it may stand, and stays within the screen.
  auto& slide = bubble.node.Add<HintBubblePlace>();
  slide.button = button;
  slide.tail = bubble.tail;
  slide.sideways = place.left || place.right;
  slide.clearOf = place.clearOf;
  bubble.Hidden();
  // Beside its button the bubble keeps its width, and its words shrink a little to one line.
  kit::Caption(bubble, "Text", text, {.oneLine = place.left || place.right});
  // On a corner of the button that its icon, its count and the buttons around leave free.
  const auto marker = kit::Icon(hint, "Marker", {.sprite = "hint", .size = 40})
                          .At(anchor::kTopLeft, {6, -6})
                          .Hidden();
  marker.Add<HintMarkerPlace>().button = button;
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

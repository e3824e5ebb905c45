#pragma once

#include <string>

#include "platform/base/list.h"

#include "ftue/hints/hint_balloon_manager.h"
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"

namespace tresk {
class Animator;
class CanvasGroup;
}  // namespace tresk

namespace tresk::ftue {

/// The bubble and the marker beside one hinted button. It registers itself with the manager, which
/// decides which of the two shows.
class HintBalloon : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  void OpenBalloon();
  void OpenNotification();
  void Close();
  /// The player used the hinted feature.
  void Opened();
  void Opened(bool close);
  void Toggle();

  HintBalloonManager::Type type = HintBalloonManager::Type::None;
  std::string newType;
  Node balloon;
  Node notification;
  float waitSeconds = 0.1f;
  float fadeInSpeed = 0.1f;
  bool notificationUnderCanvasGroup = true;
  bool setOpenedAfterSeen = false;
  bool triggerRaiseEvents = false;
  bool closeAfterSeen = false;
  float closeTime = 5;
  Handle<CanvasGroup> canvasGroup;
  Handle<Animator> animator;
  std::string animatorBool = "Selected";

 private:
  /// Whether a popup hides home, the bubble with it.
  static bool Covered();
  Routine FadeIn();
  Routine FadeOut();
  /// Until the cover may have gone.
  Task<> WhileCovered();
  Handle<HintBalloonManager> Manager() const;
  CanvasGroup* Group();
};

/// Where a hint sits on its button.
struct HintPlacement {
  /// The bubble is centred over the button; a button at the screen's edge aligns it with its own
  /// side there (`anchor::kTopLeft`).
  Vector2 side = anchor::kTop;
  /// How far the bubble's top lies above the button's: more for a taller bubble.
  float rise = 110;
  /// The bubble hangs under the button instead, `drop` below its lower edge, and points up: for
  /// a button with another just above it.
  bool below = false;
  float drop = 14;
  /// The bubble stands beside the button, `drop` from it and `lift` above its middle, and points
  /// at it: at its left for a button in the right column with others just above and below it, at
  /// its right for one in the left column with what must stay in sight above it.
  bool left = false;
  bool right = false;
  float lift = 0;
  /// Wide enough for the text on one line where there is room beside the button but not above.
  float width = 300;
  /// The buttons of the screen, by name, whose names the bubble leaves in sight: it slides along
  /// its button's side, as far as its tail still meets the button, to where it covers none of
  /// them (`HintBubblePlace`).
  List<std::string> clearOf;
  std::string name = "Hint";
};

/// A bubble with `text` over `button`, and a marker on a corner of it (`HintMarkerPlace`).
HintBalloon& AddHintBalloon(Node button, HintBalloonManager::Type type, const std::string& text,
                            const std::string& newType = {}, const HintPlacement& place = {});

}  // namespace tresk::ftue

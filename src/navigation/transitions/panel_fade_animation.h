#pragma once

#include "navigation/transitions/transition_providers.h"
#include "platform/base/event.h"

namespace tresk {
class CanvasGroup;
}  // namespace tresk

namespace tresk::navigation {

/// Slides a group in from the right as it fades in, and out to the left. Times are in seconds.
class PanelFadeAnimation : public SceneAnimation {
 public:
  Promise<> InAnimation(float delay) override;
  Promise<> OutAnimation(float delay) override;

  Node content;
  Handle<CanvasGroup> canvasGroup;
  /// These shrink to nothing as soon as the exit starts.
  List<Node> toQuickScale;
  float fadeStartDelay = 0.1f;
  float inFadeTime = 0.15f;
  float inMoveTime = 0.2f;
  float startingPosition = 200;
  float outFadeTime = 0.15f;
  float outMoveTime = 0.2f;
  float endPosition = -200;
  Event<> animationEnterFinished;
  Event<> animationExitStart;
};

}  // namespace tresk::navigation

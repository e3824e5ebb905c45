#pragma once

#include <string>

#include "platform/engine/math/color.h"
#include "ui/tweeners/base_tweener.h"

namespace tresk {
class CanvasGroup;
class Image;
class Text;
}  // namespace tresk

// One tweener for each property. Every `target` must be set.
namespace tresk::ui {

class PositionTweener : public BaseTweener {
 public:
  Node target;
  /// When set, its world position at the moment the tween is made becomes `targetPosition`.
  Node targetTransformPosition;
  Vector3 targetPosition;
  bool local = true;

 private:
  Tween AssignTween() override;
};

class RectTransformPositionTweener : public BaseTweener {
 public:
  Node target;
  /// When set, its anchored position becomes `targetAnchoredPosition`.
  Node targetTransformPosition;
  Vector2 targetAnchoredPosition;

 private:
  Tween AssignTween() override;
};

/// Both offsets and the size at once. Of the common settings it uses only the duration, the ease
/// and the loops; it never plays by itself and raises no end event.
class RectTransformTweener : public BaseTweener {
 public:
  Node target;
  Vector2 targetSize;
  Vector2 targetOffsetMin;
  Vector2 targetOffsetMax;
  /// `targetSize` is added to the size that the target had when this woke.
  bool addToOriginal = false;

  void Awake() override { startSize_ = target.SizeDelta(); }

 private:
  Tween AssignTween() override;

  Vector2 startSize_;
};

class RotationTweener : public BaseTweener {
 public:
  Node target;
  Vector3 targetEulers;
  /// In the world only the angle about z counts.
  bool local = true;

 private:
  Tween AssignTween() override;
};

class RotationPunchTweener : public BaseTweener {
 public:
  Node target;
  Vector3 rotationPunch;
  int vibrato = 10;
  float elasticity = 1;

 private:
  Tween AssignTween() override;
};

class ScaleTweener : public BaseTweener {
 public:
  Node target;
  Vector2 targetScale;

 private:
  Tween AssignTween() override;
};

class ScalePunchTweener : public BaseTweener {
 public:
  Node target;
  Vector2 scalePunch;
  int vibrato = 10;
  float elasticity = 1;

 private:
  Tween AssignTween() override;
};

class ImageColorTweener : public BaseTweener {
 public:
  Handle<Image> target;
  Color targetColor;

 private:
  Tween AssignTween() override;
};

class ImageFillTweener : public BaseTweener {
 public:
  Handle<Image> target;
  /// From 0 to 1.
  float targetPercent = 0;

 private:
  Tween AssignTween() override;
};

class CanvasGroupTweener : public BaseTweener {
 public:
  Handle<CanvasGroup> target;
  float targetAlpha = 0;

 private:
  Tween AssignTween() override;
};

/// Types a new text over a label's, changes its colour, or both. With both, the controls of the
/// base reach only the colour, and the text changes by itself.
class TextMeshProTweener : public BaseTweener {
 public:
  Handle<Text> target;
  bool color = false;
  Color targetColor;
  bool text = false;
  std::string targetText;

 private:
  Tween AssignTween() override;
  Tween TypeText();
};

/// Pops some objects in together, overshooting a little.
class EnableAndScaleOutBack : public Component {
 public:
  List<Node> elementsToScale;

  /// Hides them.
  void Prepare() { Shrink(false); }
  /// `delay` is in seconds.
  void Scale(int delay);

 private:
  void Shrink(bool active);
};

}  // namespace tresk::ui

#pragma once

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/math/color.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class CanvasGroup;
class ScrollRect;
}  // namespace tresk

namespace tresk::ui {

/// Blends one property of its object between a start value, at 0, and an end value, at 1.
class ScrollPositionLerpListener : public Component {
 public:
  /// Applied when its driver is disabled; a negative one leaves it as it is.
  float onDisable = 0;

  virtual void SetLerp(float position) = 0;
  void SetOnDisable() {
    if (onDisable >= 0) SetLerp(onDisable);
  }
};

/// The base of what hands such listeners their value.
class LerpDriver : public Component {
 public:
  AnimationCurve curve = AnimationCurve::Linear();
  List<Handle<ScrollPositionLerpListener>> listeners;

  /// Takes all on and below its object.
  void FillListeners();
  void SetLerp(float position);
  void Set0() { SetLerp(0); }
  void Set1() { SetLerp(1); }
  float CurrentValue() const { return currentValue_; }

 private:
  float currentValue_ = 0;
};

/// On an element of a list: the value is 1 in the middle of the view, and falls to 0 at its edges.
class ScrollPositionLerp : public LerpDriver {
 public:
  /// The nearest above, when unset.
  Handle<ScrollRect> scroll;

  void UpdateLerp();

  void OnEnable() override { UpdateLerp(); }
  void Update() override { UpdateLerp(); }
  void OnDisable() override;

 private:
  float Centrality() const;

  float lastValue_ = -1;
};

/// The base of the listeners whose work is dear: they skip small changes.
class CoarseLerpListener : public ScrollPositionLerpListener {
 public:
  void SetLerp(float position) final;

 private:
  /// False when there was nothing to apply it to.
  virtual bool Apply(float position) = 0;

  float lastPosition_ = -1;
};

class ScrollPositionCanvasGroupLerp : public CoarseLerpListener {
 public:
  float startValue = 1;
  float endValue = 0;
  List<Handle<CanvasGroup>> groups;

 private:
  bool Apply(float position) override;
};

/// These two tint the group on their own object.
class ScrollPositionColorGroupLerp : public CoarseLerpListener {
 public:
  Color startColor;
  Color endColor;

 private:
  bool Apply(float position) override;
};

class ScrollPositionTextMeshColorGroupLerp : public ScrollPositionColorGroupLerp {
  bool Apply(float position) override;
};

class ScrollPositionFontSizeLerp : public ScrollPositionLerpListener {
 public:
  int startSize = 10;
  int endSize = 10;

  void SetLerp(float position) override;
};

class ScrollPositionPivotLerp : public ScrollPositionLerpListener {
 public:
  Vector2 startPivot = anchor::kCenter;
  Vector2 endPivot = anchor::kCenter;

  void SetLerp(float position) override {
    GetNode().SetPivot(Lerp(startPivot, endPivot, position));
  }
};

/// The anchored position, and the depth.
class ScrollPositionPositionLerp : public ScrollPositionLerpListener {
 public:
  Vector3 startPosition;
  Vector3 endPosition;

  void SetLerp(float position) override;
};

class ScrollPositionRotationLerp : public ScrollPositionLerpListener {
 public:
  Vector3 startRotation;
  Vector3 endRotation;

  void SetLerp(float position) override {
    GetNode().SetLocalEulerAngles(Lerp(startRotation, endRotation, position));
  }
};

class ScrollPositionScaleLerp : public ScrollPositionLerpListener {
 public:
  Vector2 startScale{1, 1};
  Vector2 endScale{1, 1};

  void SetLerp(float position) override {
    GetNode().SetLocalScale(Lerp(startScale, endScale, position));
  }
};

class ScrollPositionSizeDeltaLerp : public ScrollPositionLerpListener {
 public:
  Vector2 startSize{1, 1};
  Vector2 endSize{1, 1};

  void SetLerp(float position) override {
    GetNode().SetSizeDelta(Lerp(startSize, endSize, position));
  }
};

}  // namespace tresk::ui

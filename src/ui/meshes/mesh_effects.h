#pragma once

#include "platform/engine/animation/animation_curve.h"
#include "platform/engine/scene/component.h"

namespace tresk {
class Text;
}

namespace tresk::ui {

/// Bends a label along a curve, from `MakeWarp` until its object is hidden. It follows changes of
/// the text, of the scale and of the curve's second key.
class WarpTextTMP : public Component {
 public:
  Handle<Text> textComponent;
  /// The height of the baseline from the text's left end, at 0, to its right, at 1.
  AnimationCurve VertexCurve{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}};
  float CurveScale = 1;

  void MakeWarp();

 private:
  Routine KeepWarped();
  void Warp();

  RoutineHandle warping_;
};

/// Steps the pattern of the `MeshGraphic` on its object through a row of sixteen frames.
class UvShifter : public Component {
 public:
  /// Requests, which it clears; of the two the reset wins.
  bool next = false;
  bool reset = false;
  int cont = 0;

  void Awake() override;
  void Update() override;

 private:
  List<Vector2> originalUv2_;
};

}  // namespace tresk::ui

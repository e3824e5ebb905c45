#pragma once

#include "platform/engine/canvas/hit_test.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/input/input.h"
#include "support/engine/canvas_test.h"

namespace tresk {

/// Taps `node` of a whole screen at `offset` (local units) from its centre, a frame for each
/// touch, as a finger would. It fails when something else covers that point.
inline void TapOn(RuntimeTest& test, const Node& node, Vector2 offset = {}) {
  const Vector2 pixel = View::WorldToScreen(node.LocalToWorld(offset));
  ASSERT_TRUE(HitTest(pixel).IsChildOf(node)) << node.Path() << " is covered";
  for (const auto report : {Input::PressPointer, Input::ReleasePointer}) {
    report(pixel);
    test.Step();
  }
}

/// For tests of controls: a `CanvasTest` with a finger. Points are canvas units
/// from the centre of the screen.
class TouchTest : public CanvasTest {
 public:
  /// A touchable rectangle, `offset` from the centre of its parent.
  static Node Area(const Node& parent, Vector2 size, Vector2 offset = {}) {
    const Node area = parent.AddChild("Area").Place(anchor::kCenter, offset, size);
    area.Add<Graphic>();
    return area;
  }

  void Press(Vector2 point) { Report(Input::PressPointer, point); }
  void Release() { Report(Input::ReleasePointer, finger_); }
  void Tap(Vector2 point) {
    Press(point);
    Release();
  }
  void Tap(const Node& node) { Tap(node.WorldRect().Center()); }

  /// Moves the finger evenly, one step a frame.
  void Slide(Vector2 distance, int frames = 10) {
    const Vector2 step = distance / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) Report(Input::MovePointer, finger_ + step);
  }

 private:
  void Report(void (*report)(Vector2), Vector2 point) {
    finger_ = point;
    report(View::WorldToScreen(point));
    Step();
  }

  Vector2 finger_;
};

}  // namespace tresk

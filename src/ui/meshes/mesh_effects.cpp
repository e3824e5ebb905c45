/*
 * Moves vertices in two ways: a routine bends a label's glyphs and repeats this when its inputs
 * change, and a component shifts second texture coordinates on request.
 */
#include "ui/meshes/mesh_effects.h"

#include "platform/engine/graphics/mesh_graphic.h"
#include "platform/engine/text/text.h"

namespace tresk::ui {

void WarpTextTMP::MakeWarp() {
  if (VertexCurve.Keys().size() < 2) throw InvalidOperationError("The curve needs two keys.");
  // Ends the earlier routine, so that two never bend the same label.
  warping_.Stop();
  warping_ = StartRoutine(KeepWarped());
}

Routine WarpTextTMP::KeepWarped() {
  constexpr double kRestSeconds = 0.025;
  const auto state = [this] {
    return std::tuple(textComponent->Revision(), CurveScale, VertexCurve.Keys().at(1).value);
  };
  while (true) {
    Warp();
    // Read after the warp, so that nothing `Warp` does to the revision counts as a change.
    const auto warped = state();
    co_await Delay(kRestSeconds);
    while (state() == warped) co_await NextFrame();
  }
}

void WarpTextTMP::Warp() {
  constexpr float kSlopeStep = 0.0001f;
  // Asks for fresh vertices, as the bend is added to the corners as they stand and would otherwise
  // pile up.
  textComponent->SetVerticesDirty();
  const Rect bounds = textComponent->TextBounds();
  if (bounds.width <= 0) return;
  for (GlyphQuad& quad : textComponent->Quads()) {
    const Vector2 foot{(quad.corners[0].x + quad.corners[2].x) / 2, quad.baseline};
    const float along = (foot.x - bounds.x) / bounds.width;
    const float lift = VertexCurve.Evaluate(along) * CurveScale;
    // The slope comes from a tiny step along the curve. With a width of 100 the step is 0.01 long,
    // so a rise of 0.0008 turns the glyph by about 4.6 degrees.
    const float rise = VertexCurve.Evaluate(along + kSlopeStep) * CurveScale - lift;
    const Affine turn =
        Affine::Rotation(std::atan2(rise, kSlopeStep * bounds.width) * kRadiansToDegrees);
    for (Vector2& corner : quad.corners)
      corner = foot + Vector2{0, lift} + turn.Apply(corner - foot);
  }
}

void UvShifter::Awake() {
  originalUv2_ =
      List<Vertex>(GetNode().Get<MeshGraphic>()->GetMesh().vertices).Select(&Vertex::uv2);
}

void UvShifter::Update() {
  constexpr float kFrameWidth = 1.f / 16;
  if (!next && !reset) return;
  cont = reset ? 0 : cont + 1;
  next = reset = false;
  const Vector2 shift{static_cast<float>(std::abs(cont)) * kFrameWidth, 0};
  // Saved coordinates are matched by position, so the mesh must keep its vertex count and order
  // from `Awake`. Starting from them keeps shifts from adding up: a `cont` of 3 always means
  // 0.1875.
  int index = 0;
  for (Vertex& vertex : GetNode().Get<MeshGraphic>()->EditMesh().vertices)
    vertex.uv2 = originalUv2_[index++] + shift;
}

}  // namespace tresk::ui

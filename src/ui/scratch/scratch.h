#pragma once

#include "foundation/async/promise.h"
#include "platform/base/event.h"
#include "platform/engine/graphics/image.h"
#include "platform/engine/input/pointer_events.h"
#include "platform/engine/scene/component.h"
#include "ui/scratch/scratch_mask.h"

namespace tresk {
class Texture;
}  // namespace tresk

// The silver cover of a scratch card.
namespace tresk::ui {

/// A cover over what it hides, on an image of its own, that drags rub away. Lifting the finger
/// with `completedThreshold` of it cleared reveals the rest and raises `ScratchDone`; it takes
/// no stroke until `Hide()` has covered it once.
class Scratch : public Component, public IDragHandler {
 public:
  /// The disc that a finger clears, before `resolutionRatio` scales it, in the cover's pixels.
  float fingerSize = 10;
  /// The cover's pixels per unit of the image's size.
  float resolutionRatio = 1;
  /// Units between two cleared discs along a stroke.
  float interpolationDelta = 5;
  /// Only every so many drag events clear.
  int eachXframes = 1;
  float completedThreshold = 0.8F;
  float revealingDuration = 0.5F;

  Event<Scratch&> ScratchStart;
  Event<Scratch&> ScratchDone;

  void Start() override;
  void OnDestroy() override;

  /// Covers it all again, ready for strokes from none cleared.
  void Hide();
  /// Reveals what lies under it, at once or by a turn of the cover; the promise ends with it.
  Promise<> Show(bool instant);
  /// Reveals it and raises `ScratchDone`, without marking it done.
  Promise<> ShowAndDone();
  /// Rubs the whole cover away under a pointer that sweeps it row by row in `seconds`, then
  /// completes as it reveals what is left. The pointer shows only while it sweeps.
  void ScratchAll(Node pointer, float seconds = 1.5F);
  /// Strokes are ignored while it is off.
  void SetInputEnabled(bool on) { inputEnabled_ = on; }
  bool InputEnabled() const { return inputEnabled_; }

  float CalculateProgress() const { return mask_ ? mask_->Progress() : 0; }
  bool IsInsideMask(Vector2 localPoint) const;
  bool Done() const { return done_; }
  bool Covered() const { return inited_; }

  bool WantsDrag(const PointerEvent&) const override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  /// Clears along a stroke between two local points; the cover is repainted once.
  void ProcessPositions(Vector2 from, Vector2 to);
  /// Clears around one local point inside the cover.
  void ProcessPosition(Vector2 at);

 private:
  void Initialize();
  /// The cover's pixel under a local point.
  Vector2 PixelOf(Vector2 local) const;
  Vector2 LocalOf(Vector2 screen) const;
  /// Clears on from the finger's last point to this one; the cover is repainted after.
  void Follow(Vector2 at);
  void ClearAlong(Vector2 from, Vector2 to);
  void ClearAt(Vector2 at);
  void Repaint();
  void PaintCover();
  void Complete();
  Routine Sweep(Node pointer, float seconds);

  Handle<Image> image_;
  Ref<Texture> texture_;
  std::unique_ptr<ScratchMask> mask_;
  PromiseResolutionSource<> revealed_;
  RoutineHandle sweep_;
  Optional<Vector2> lastPos_;
  int frame_ = 0;
  bool inited_ = false;
  bool dragging_ = false;
  bool done_ = false;
  bool inputEnabled_ = true;
};

/// Hands a stroke that begins around the covers, on the object it is on (a ticket's frame), to the
/// cover that takes strokes, which clears from where the finger enters it: a rub may start a
/// little off the silver.
class ScratchReach : public Component, public IDragHandler {
 public:
  List<Handle<Scratch>> covers;

  bool WantsDrag(const PointerEvent&) const override;
  void OnBeginDrag(PointerEvent& event) override;

 private:
  Handle<Scratch> Taking() const;
};

}  // namespace tresk::ui

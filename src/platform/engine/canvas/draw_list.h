#pragma once

#include <vector>

#include "platform/engine/canvas/sorting.h"
#include "platform/engine/math/rect.h"

namespace tresk {

class Canvas;
class Graphic;
class Node;

/// A graphic, with what the canvases, groups and masks above it do to it.
struct DrawItem {
  static constexpr int kNoMask = -1;

  Graphic* graphic = nullptr;
  /// In world units.
  Rect clip;
  float alpha = 1;
  /// The innermost mask that cuts it, as an index into `DrawList::Masks()`.
  int mask = kNoMask;
  bool touchable = true;
  bool hasEffects = false;
};

/// The graphics of all scenes, back to front: what the renderer draws and what touches are tested
/// against. It holds plain pointers, so use it before anything else runs.
class DrawList {
 public:
  void Collect();
  /// The graphics of that object and those below it alone, as though no canvas hid them, and as
  /// though the first inactive object on the way to each were active: those of a screen that is
  /// about to show. Without `waking`, what is inactive stays out: the content of a scroll on a
  /// screen that shows, which shows only what is active.
  void CollectAside(const Node& root, bool waking = true);

  const std::vector<DrawItem>& Items() const { return items_; }
  /// The graphics that shape masks, each after the masks around it.
  const std::vector<DrawItem>& Masks() const { return masks_; }

 private:
  /// A canvas with its own sorting, or a graphic that stands alone.
  struct Sheet {
    Sorting sorting;
    float depth = 0;
    std::vector<DrawItem> items;
  };
  struct Scope;

  void Visit(const Node& node, Scope scope);
  void Enter(const Canvas& canvas, Scope& scope);
  void Add(Graphic& graphic, const Scope& scope, bool hasEffects, bool shown);
  int OpenSheet(Sorting sorting, float depth);
  void Gather();

  Rect screen_;
  std::vector<Sheet> sheets_;  // kept between walks, for their memory
  int sheetCount_ = 0;
  std::vector<DrawItem> items_;
  std::vector<DrawItem> masks_;
  bool aside_ = false;
  bool waking_ = false;  // while collecting aside: the first inactive object on the way is taken
};

}  // namespace tresk

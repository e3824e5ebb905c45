/*
 * Flattens the tree of objects into one list of graphics, back to front. `Visit` walks down with a
 * `Scope` that it hands on by value, so what one branch changes never reaches its siblings.
 * Graphics land in sheets, and `Gather` sorts the sheets once the walk is done and joins their
 * items. Masks go to one list for all sheets, so the indices that items hold survive the sorting.
 * Both ways of collecting first clear what the last walk left.
 */
#include "platform/engine/canvas/draw_list.h"

#include <algorithm>

#include "platform/engine/canvas/camera.h"
#include "platform/engine/canvas/canvas.h"
#include "platform/engine/canvas/canvas_group.h"
#include "platform/engine/canvas/mask.h"
#include "platform/engine/graphics/graphic.h"
#include "platform/engine/scene/scenes.h"

namespace tresk {
namespace {

constexpr int kNoSheet = -1;

/// The drawing components of one object.
struct Elements {
  const Canvas* canvas = nullptr;
  const CanvasGroup* group = nullptr;
  const RectMask* rectMask = nullptr;
  const Mask* mask = nullptr;
  Graphic* graphic = nullptr;
  bool hasEffects = false;
};

/// This is asked of every component in every frame.
CanvasElement* AsElement(Component& component) {
  return detail::IsA<CanvasElement>(component) ? static_cast<CanvasElement*>(&component) : nullptr;
}

/// `aside` takes those of an inactive object too.
Elements ElementsOf(const Node& node, bool aside) {
  using Role = CanvasElement::Role;
  Elements found;
  for (const Ref<Component>& component : node.ComponentsView()) {
    auto* element = AsElement(*component);
    if (!element) continue;
    // A disabled canvas counts: it hides what it holds.
    const bool on = aside ? element->Enabled() : element->IsActiveAndEnabled();
    if (!on && element->GetRole() != Role::Canvas) continue;
    switch (element->GetRole()) {
      case Role::Canvas:
        found.canvas = static_cast<Canvas*>(element);
        break;
      case Role::Group:
        found.group = static_cast<CanvasGroup*>(element);
        break;
      case Role::RectMask:
        found.rectMask = static_cast<RectMask*>(element);
        break;
      case Role::Mask:
        found.mask = static_cast<Mask*>(element);
        break;
      case Role::Graphic:
        found.graphic = static_cast<Graphic*>(element);
        break;
      case Role::Effect:
        found.hasEffects = true;
        break;
    }
  }
  return found;
}

}  // namespace

/// What an object inherits from those above it.
struct DrawList::Scope {
  int sheet = kNoSheet;
  Rect viewport;
  Rect clip;
  int mask = DrawItem::kNoMask;
  float alpha = 1;
  bool hidden = false;
  /// Aside, an inactive object has been entered on the way here.
  bool enteredInactive = false;
  bool canvasTakesTouches = true;
  bool groupsTakeTouches = true;

  void Apply(const CanvasGroup& group) {
    // An inherited 0.5 and a group's 0.8 give 0.4, or 0.8 when the group ignores its parents.
    alpha = (group.ignoreParentGroups ? 1 : alpha) * Clamp01(group.alpha);
    groupsTakeTouches = (group.ignoreParentGroups || groupsTakeTouches) && group.blocksRaycasts;
  }
  void CutTo(const Node& node, const Rect& area) {
    // The clip is a plain rectangle, so a turned area cuts to the bounds around it.
    clip = clip.Intersection(node.WorldMatrix().Bounds(area));
  }
};

void DrawList::Collect() {
  screen_ = View::WorldRect();
  sheetCount_ = 0;
  items_.clear();
  masks_.clear();
  Visit(Scenes::World(), {.viewport = screen_, .clip = screen_});
  Gather();
}

void DrawList::CollectAside(const Node& root, bool waking) {
  screen_ = View::WorldRect();
  sheetCount_ = 0;
  items_.clear();
  masks_.clear();
  aside_ = true;
  waking_ = waking;
  // The canvases above the root are not visited, so a sheet is opened here; without one, `Add`
  // would drop the graphics.
  Visit(root, {.sheet = OpenSheet({}, 0), .viewport = screen_, .clip = screen_});
  aside_ = waking_ = false;
  Gather();
}

void DrawList::Gather() {
  std::vector<const Sheet*> order;
  // Pointers are taken only after the walk, since opening a sheet can move the others. Sheets past
  // the count are left from earlier walks.
  for (int i = 0; i < sheetCount_; ++i) order.push_back(&sheets_[i]);
  std::ranges::sort(order, {}, [](const Sheet* sheet) {
    // With equal sorting the greater depth comes first: depth 5 is drawn before 2, which ends up
    // in front. On a further tie the address decides, which within one vector is the order of
    // opening.
    return std::tuple(sheet->sorting, -sheet->depth, sheet);
  });
  for (const Sheet* sheet : order) {
    items_.insert(items_.end(), sheet->items.begin(), sheet->items.end());
  }
}

// The order of steps matters. The canvas comes first because it may reset the clip and mask, the
// group next so that it fades the graphic on its own object, and both masks after the graphic, so
// that they cut the children but not that graphic.
void DrawList::Visit(const Node& node, Scope scope) {
  const Elements own = ElementsOf(node, aside_);
  if (own.canvas) Enter(*own.canvas, scope);
  if (own.group) scope.Apply(*own.group);
  if (own.graphic) Add(*own.graphic, scope, own.hasEffects, !own.mask || own.mask->showMaskGraphic);
  if (own.rectMask) scope.CutTo(node, own.rectMask->padding.Shrink(node.LocalRect()));
  if (own.mask && own.graphic && !scope.hidden) {
    scope.CutTo(node, own.graphic->Area());
    // The entry keeps the mask that was in force until now, which links each mask to the one
    // around it. A mask without a graphic has no shape and cuts nothing.
    masks_.push_back({.graphic = own.graphic, .clip = scope.clip, .mask = scope.mask});
    scope.mask = static_cast<int>(masks_.size()) - 1;
  }
  for (const Node& child : node.ChildrenView()) {
    if (child.ActiveSelf()) {
      Visit(child, scope);
    } else if (waking_ && !scope.enteredInactive) {
      // The part of a screen that is active while it shows, but none of what it hides itself.
      Scope inner = scope;
      // An inactive object inside this one is then skipped, with all below it.
      inner.enteredInactive = true;
      Visit(child, inner);
    }
  }
}

void DrawList::Enter(const Canvas& canvas, Scope& scope) {
  // Only ever switched on, so no canvas further down can show what a canvas above it hides.
  scope.hidden |= !canvas.IsActiveAndEnabled() && !aside_;
  scope.canvasTakesTouches = canvas.receivesTouches;
  // An inner canvas without its own sorting stays on the current sheet and keeps its clip and
  // mask; its `worldCamera` is not looked at. Its touch setting is taken before this return, so it
  // counts either way.
  if (scope.sheet != kNoSheet && !canvas.overrideSorting) return;
  if (canvas.worldCamera) {
    scope.hidden |= !canvas.worldCamera->IsActiveAndEnabled();
    scope.viewport = screen_.Intersection(canvas.worldCamera->WorldRect());
  }
  scope.sheet = OpenSheet(canvas.sorting, canvas.GetNode().Position().z + canvas.planeDistance);
  // Starts afresh from the viewport, which drops the cuts of the masks above.
  scope.clip = scope.viewport;
  scope.mask = DrawItem::kNoMask;
}

void DrawList::Add(Graphic& graphic, const Scope& scope, bool hasEffects, bool shown) {
  // A graphic with its own sorting gets a sheet to itself before the scope is consulted, so
  // hiding, fades, clips and masks from above do not reach it.
  if (const Sorting* sorting = graphic.OwnSorting()) {
    const int sheet = OpenSheet(*sorting, graphic.GetNode().Position().z);
    sheets_[sheet].items.push_back({.graphic = &graphic,
                                    .clip = screen_,
                                    .touchable = graphic.raycastTarget,
                                    .hasEffects = hasEffects});
    return;
  }
  if (scope.sheet == kNoSheet || scope.hidden || scope.clip.IsEmpty()) return;
  // A graphic that is not shown still goes in, with alpha 0, so it can take touches.
  sheets_[scope.sheet].items.push_back(
      {.graphic = &graphic,
       .clip = scope.clip,
       .alpha = shown ? scope.alpha : 0,
       .mask = scope.mask,
       .touchable = graphic.raycastTarget && scope.canvasTakesTouches && scope.groupsTakeTouches,
       .hasEffects = hasEffects});
}

// Returns an index rather than a reference, since a later call may grow the vector. Clearing a
// reused sheet's items keeps their memory.
int DrawList::OpenSheet(Sorting sorting, float depth) {
  if (sheetCount_ == std::ssize(sheets_)) sheets_.emplace_back();
  Sheet& sheet = sheets_[sheetCount_];
  sheet.sorting = sorting;
  sheet.depth = depth;
  sheet.items.clear();
  return sheetCount_++;
}

}  // namespace tresk

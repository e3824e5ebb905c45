/*
 * Places and sizes any node, whether a layout group, a content fitter or the node's own rectangle
 * decides. Fix and Grow write the wishes that a parent's layout reads. At, Fill and Dock take the
 * node out of that layout and set its rectangle. Each axis is then either fixed, stretched or
 * hugging its content, and the fitter is switched to match, as it would otherwise overwrite the
 * size.
 */
#include "ui/kit/piece.h"

#include "platform/engine/layout/fitters.h"
#include "platform/engine/layout/layout_element.h"
#include "platform/engine/layout/layout_group.h"
#include "ui/kit/building.h"

namespace tresk::kit::place {
namespace {

// Recognises what Fix writes: 120 gives a minimum and a preferred size of 120 and no stretch. A
// share from Grow does not count, its flexible size being above 0.
bool IsFixed(const Node& node, int axis) {
  const auto element = node.Get<LayoutElement>();
  if (!element) return false;
  const LayoutSizes& sizes = axis == 0 ? element->Width() : element->Height();
  // A size never given is not fixed, though nothing may stretch it (a compact row in a column).
  return sizes.flexible == 0 && sizes.min >= 0 && sizes.min == sizes.preferred;
}

void SetHugging(const Node& node, int axis, bool hugs) {
  // With no fitter there is nothing to switch off, so none is added.
  if (!hugs && !node.Get<ContentSizeFitter>()) return;
  auto& fitter = node.GetOrAdd<ContentSizeFitter>();
  const FitMode mode = hugs ? FitMode::PreferredSize : FitMode::Unconstrained;
  axis == 0 ? fitter.SetHorizontalFit(mode) : fitter.SetVerticalFit(mode);
}

void LeaveLayout(const Node& node) {
  if (node.Parent().Get<LayoutGroup>()) node.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
}

}  // namespace

// The size goes both to the layout element, for a parent that lays out its children, and to the
// node itself, for one that does not.
void Fix(Node node, int axis, float size) {
  auto& element = node.GetOrAdd<LayoutElement>();
  const LayoutSizes sizes{size, size, 0};
  axis == 0 ? element.SetWidth(sizes) : element.SetHeight(sizes);
  axis == 0 ? node.SetWidth(size) : node.SetHeight(size);
  SetHugging(node, axis, false);
}

void Grow(Node node, float share) {
  auto& element = node.GetOrAdd<LayoutElement>();
  if (detail::IsRow(node.Parent())) {
    // It asks for nothing, so that a long text does not squeeze its neighbours.
    element.SetWidth({0, 0, share});
  } else {
    // In a column only the stretch is set; the minimum and preferred heights stay, so content
    // keeps its room.
    element.SetFlexibleHeight(share);
  }
}

void At(Node node, Vector2 point, Vector2 offset) {
  LeaveLayout(node);
  node.Place(point, offset, node.Size());
  // An axis given a size through Fix keeps it; the other follows the content.
  for (const int axis : {0, 1}) SetHugging(node, axis, !IsFixed(node, axis));
}

void Fill(Node node, Insets margins) {
  LeaveLayout(node);
  for (const int axis : {0, 1}) SetHugging(node, axis, false);
  node.Stretch(margins);
}

void Dock(Node node, Vector2 edge, Insets margins) {
  LeaveLayout(node);
  // The height is read before docking changes the rectangle. An edge other than the top docks to
  // the bottom.
  const float height = node.Size().y;
  edge == anchor::kTop ? node.DockTop(height, margins) : node.DockBottom(height, margins);
  SetHugging(node, 0, false);
  SetHugging(node, 1, !IsFixed(node, 1));
}

}  // namespace tresk::kit::place

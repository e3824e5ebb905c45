/*
 * Combines the enabled groups on an object and above it, walking from the object towards the root.
 */
#include "platform/engine/canvas/canvas_group.h"

namespace tresk {
namespace {

void ForEachGroupOver(Node node, const auto& visit) {
  for (; node; node = node.Parent()) {
    const Handle<CanvasGroup> group = node.Get<CanvasGroup>();
    // A disabled group is passed over, and its `ignoreParentGroups` does not end the walk.
    if (!group || !group->Enabled()) continue;
    visit(*group);
    // The group that ends the walk has already been counted: alpha 0.5 inside an ignoring 0.8
    // gives 0.4, whatever lies above.
    if (group->ignoreParentGroups) return;
  }
}

}  // namespace

void CanvasGroup::CopyTo(Node copy) const {
  auto& group = copy.GetOrAdd<CanvasGroup>();
  group.alpha = alpha;
  group.interactable = interactable;
  group.blocksRaycasts = blocksRaycasts;
  group.ignoreParentGroups = ignoreParentGroups;
  group.SetEnabled(Enabled());
}

bool IsInteractable(Node node) {
  bool interactable = true;
  ForEachGroupOver(node, [&](const CanvasGroup& group) { interactable &= group.interactable; });
  return interactable;
}

float GroupAlpha(Node node) {
  float alpha = 1;
  ForEachGroupOver(node, [&](const CanvasGroup& group) { alpha *= Clamp01(group.alpha); });
  return alpha;
}

}  // namespace tresk

#pragma once

#include "platform/engine/canvas/canvas_element.h"

namespace tresk {

/// Fades, locks or lets touches through everything on and below its object. Nested groups
/// multiply. A group that has faded out still takes touches while `blocksRaycasts` is set.
class CanvasGroup : public CanvasElement {
 public:
  explicit CanvasGroup(float alpha = 1) : CanvasElement(Role::Group), alpha(alpha) {}

  float alpha;
  /// Whether the controls below it react.
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void CopyTo(Node copy) const override;
};

/// False when a group on the object or above it locks its controls.
bool IsInteractable(Node node);
/// The opacity that the groups on the object and above it give it.
float GroupAlpha(Node node);

}  // namespace tresk

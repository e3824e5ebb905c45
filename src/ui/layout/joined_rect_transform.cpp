/*
 * Copies the source's rectangle onto this object whenever it is enabled and in each late update,
 * so that it follows a moving source.
 */
#include "ui/layout/joined_rect_transform.h"

namespace tresk::ui {

void JoinedRectTransform::ApplySource() {
  if (!source) return;
  const Node me = GetNode();
  me.SetPivot(source.Pivot());
  me.SetAnchors(anchor::kCenter, anchor::kCenter);
  // With both anchors on one point, the size delta is the size itself.
  me.SetSizeDelta(source.Size());
  me.SetLocalScale(source.LocalScale());
  me.SetPosition({source.Position().XY(), (useSourceZ ? source : me).Position().z});
  if (linkActiveState) me.SetActive(source.ActiveSelf());
}

}  // namespace tresk::ui

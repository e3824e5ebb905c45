/*
 * Moves a card view's origin to another pivot while its picture stays where it is.
 */
#include "match/cards/card_controller.h"

namespace tresk::match {

void CardController::SetPivot(Vector2 pivot) {
  if ((pivot - pivot_).SqrMagnitude() < 1e-10f) return;
  const Node& node = GetNode();
  const Vector2 shift = (pivot - std::exchange(pivot_, pivot)) * referenceSize;
  // The node moves in its parent's units, hence the scale; the children move back in the node's
  // own. From pivot y 0.5 to 0 at height 240 and scale 2, the node goes down 240 and the children
  // up 120.
  node.SetPosition(node.Position() + shift * node.LocalScale());
  for (const Node& child : node.Children()) child.SetLocalPosition(child.LocalPosition() - shift);
}

}  // namespace tresk::match

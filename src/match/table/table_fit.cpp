#include "match/table/table_fit.h"

#include <algorithm>

namespace tresk::match {

float TableFit::Scale() const {
  const Vector2 room = GetNode().Size();
  return std::clamp(std::min(room.x / kLaidOutWidth, room.y / kLaidOutHeight), 0.01f, 1.f);
}

void TableFit::Fit() const {
  const float scale = Scale();
  for (const Node& layer : layers) {
    if (!layer) continue;
    // Larger by as much as it is shrunk, so that its edges stay on the room's.
    layer.SetAnchors(anchor::kCenter, anchor::kCenter);
    layer.SetPivot(anchor::kCenter);
    layer.SetAnchoredPosition({});
    layer.SetSize(GetNode().Size() / scale);
    layer.SetLocalScale(scale);
  }
}

}  // namespace tresk::match

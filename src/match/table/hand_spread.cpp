#include "match/table/hand_spread.h"

#include <algorithm>
#include <cmath>

#include "match/table/table_fit.h"
#include "match/zones/fanned_zone.h"
#include "platform/engine/math/scalar.h"

namespace tresk::match {

HandSpread::Arc HandSpread::For(Arc laidOut, float width) {
  const float extra = std::max(width - TableFit::kLaidOutWidth, 0.f);
  const float angle = laidOut.degrees / 2 * kDegreesToRadians;
  const float drop = laidOut.radius * (1 - std::cos(angle));
  if (extra <= 0 || drop <= 0) return laidOut;
  // The circle through the middle card and the two ends, as far out as the room allows and as low
  // as they lay on the narrowest table.
  const float half = laidOut.radius * std::sin(angle) + extra / 2;
  const float radius = (half * half + drop * drop) / (2 * drop);
  // A few cards left stand no further apart than there.
  return {2 * std::asin(half / radius) / kDegreesToRadians, radius,
          laidOut.step * laidOut.radius / radius};
}

void HandSpread::Spread() {
  if (!fan || fan->portrait.rows.IsEmpty()) return;
  const Arc arc = For(laidOut, GetNode().Size().x);
  fan->portrait.rows[0].maxArc = arc.degrees;
  fan->portrait.radius = arc.radius;
  fan->portrait.minArc = arc.step;
}

}  // namespace tresk::match

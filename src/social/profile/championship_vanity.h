#pragma once

#include "platform/base/date_time.h"
#include "platform/engine/scene/component.h"

namespace tresk::social {

/// The championship's medal beside a club's name, which the club divisions bind in the run's
/// container (`navigation::Supplied<IChampionshipVanity>()`); without them no club wears one.
class IChampionshipVanity {
 public:
  virtual ~IChampionshipVanity() = default;

  /// Shows in `place` the medal of that index while `expiration` (UTC) lies ahead, and hides the
  /// place once it has passed.
  virtual void Fill(Node place, int index, DateTime expiration) = 0;
};

}  // namespace tresk::social

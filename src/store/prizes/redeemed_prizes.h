#pragma once

#include <functional>

#include "cloud/records/match_records.h"
#include "data/prizes/extended_prize.h"

namespace tresk::store {

/// Hears prizes that a feature's own call has paid outside a match (a food truck's recipe), so
/// that the league's points and the club chest's points fly and their screens fetch again. The
/// leagues and the club chest add theirs with `app.Add` from their `Install`.
struct PrizesRedeemedListener {
  std::function<void(const List<Ref<data::IExtendedPrize>>& prizes,
                     const cloud::TeamChestV2Points& chestPoints)>
      heard;
};

/// Tells every listener, in the order they were added.
void TellPrizesRedeemed(const List<Ref<data::IExtendedPrize>>& prizes,
                        const cloud::TeamChestV2Points& chestPoints);

}  // namespace tresk::store

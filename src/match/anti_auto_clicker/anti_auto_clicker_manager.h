#pragma once

#include "foundation/services/located.h"
#include "platform/base/date_time.h"
#include "platform/base/list.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::match {

inline constexpr char kAntiAutoClickerPopup[] = "AntiAutoClickerPopup";

/// Notices when matches are started faster than a person would, and has the next table choice ask
/// for proof of one.
class AntiAutoClickerManager final : public SharedAsset {
 public:
  /// Counts a match that the server has confirmed.
  void StartMatch();
  /// Makes the check due, unless the player has passed one lately.
  void SetToShow();
  /// The player has passed the check.
  void SetShowed();
  bool IsToShow() const;

 private:
  List<DateTime> matchStarts_;
};

}  // namespace tresk::match

TRESK_LOCATED(AntiAutoClickerManager, match::AntiAutoClickerManager)

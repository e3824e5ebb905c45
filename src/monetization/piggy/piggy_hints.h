#pragma once

#include <string>

#include "cloud/records/piggy_records.h"
#include "foundation/values/condition.h"
#include "platform/engine/application/shared_asset.h"

namespace tresk::monetization {

class PiggyConfigData;

/// Whether to show the recurring piggy hint: the piggy is full or near its end, at most once a UTC
/// day for each player and piggy. It also tells the store button whether a piggy waits to be
/// broken.
class PiggyRecurrentHintCondition : public SharedAsset, public ICondition {
 public:
  /// Marks today as seen when it answers true.
  bool Evaluate() override;
  bool HasPiggyToRedeem() const;
  bool EndOfMonth(const cloud::PiggyBank& piggy, const PiggyConfigData& config) const;
  bool PiggySeenToday() const;
  void SetPiggySeenToday();
  void SetPiggySeen();
  void SetPiggySeen(const cloud::PiggyBank& piggy, const std::string& key) const;
  bool PiggySeen(const cloud::PiggyBank& piggy, const std::string& key) const;

  std::string SeenTodayKey() const;
  std::string SeenFullKey() const;
  std::string SeenEndOfMonthKey() const;

  std::string piggyId = "default";

 private:
  Promise<> MarkSeen();
};

}  // namespace tresk::monetization

#pragma once

#include <string>

#include "data/user/user_parts.h"
#include "platform/base/archive.h"

// The super table's configuration and the rules that every one of its screens reads the same way.
namespace tresk::progression {

struct SuperMissionV2Config {
  void Fields(Archive& field);

  /// Selects the checkpoints, each with its own chest, over the one goal of `maxStars`.
  bool enabled = false;
  /// The checkpoint star counts, ascending; the last is the final prize.
  List<int> stars;
};

/// The `elements` of the local configuration's `superMission` section.
struct SuperMissionConfigData {
  void Fields(Archive& field);
  /// The section as it stands now; empty when it is missing or unreadable.
  static SuperMissionConfigData Current();

  int maxStars = 0;
  std::string tableId;
  std::string bundleUrl;
  SuperMissionV2Config v2;
};

/// Where a player stands at the super table, read from their record and the configuration.
class SuperMissionState {
 public:
  /// `chestsLeft`, the checkpoints whose chests the record still holds, when it is known.
  SuperMissionState(SuperMissionConfigData config, int userStars, std::string userId,
                    Optional<List<int>> chestsLeft = {});

  int UserStars() const { return stars_; }
  bool IsV2() const { return config_.v2.enabled; }
  int MaxStars() const;
  /// The index of the user stars among the checkpoints; -1 when they stand on none.
  int CurrentCheckpoint() const;
  bool IsSkipped(int checkpoint) const;
  /// Skipped, or opened: the record no longer holds its chest.
  bool IsPassed(int checkpoint) const;
  /// The chest played for: the first checkpoint not below the stars and not skipped, else 0.
  int FocusedCheckpoint() const;
  bool IsFinalPrizeTarget() const;
  /// A chest already opened is not on offer, though the stars stay on its checkpoint.
  bool IsChestAvailable() const;
  /// The table is blocked while a chest waits to be opened or skipped.
  bool IsTableBlocked() const { return IsChestAvailable(); }
  /// Marks the current checkpoint's chest skipped; the final one cannot be, so a skip there
  /// is ignored. Answers whether it was skipped.
  bool SkipChest() const;
  /// A new cycle, at 0 stars, starts with no chest skipped.
  void ResetSkipsIfNewCycle() const;
  /// The content of the chest on offer now, from the record.
  List<Ref<data::IExtendedPrize>> ChestContent(const data::SuperMission& record) const;
  /// Whether the record leaves nothing to open.
  bool IsRedeemed(const data::SuperMission* record) const;

  static std::string SkipKey(std::string_view userId, int checkpoint);

 private:
  SuperMissionConfigData config_;
  int stars_ = 0;
  std::string userId_;
  Optional<List<int>> chestsLeft_;
};

}  // namespace tresk::progression

#pragma once

#include <cstdint>
#include <string>

#include "backend/records/date_range.h"
#include "platform/base/archive.h"
#include "platform/base/format.h"
#include "platform/base/json.h"

// The small records that hang on a user record.
namespace tresk::data {

class IExtendedPrize;

/// One change to a list: "add" or "remove".
template <class T>
struct Delta {
  void Fields(Archive& field) {
    field("operation", operation);
    field("value", value);
  }
  std::string ToString() const { return Format("[Delta: {0} {1}]", operation, value); }

  std::string operation;
  T value = T();
};

using StringDelta = Delta<std::string>;

/// Applies the changes in order, skipping those of any other kind, and empties their list.
template <class T>
void ApplyDelta(List<T>& list, List<Delta<T>>& delta) {
  for (const auto& change : delta) {
    if (change.operation == "add") list.Add(change.value);
    if (change.operation == "remove") list.Remove(change.value);
  }
  delta.Clear();
}

struct TreskPushLinks {
  void Fields(Archive& field);

  std::string SNS;
};

struct TreskAchievement {
  void Fields(Archive& field);

  std::string id;
  std::string nameKey;
  std::string descriptionKey;
  double percentage = 0;
  int64_t threshold = 0;
  std::string statisticKey;
};

struct TreskAchievements {
  void Fields(Archive& field);

  List<TreskAchievement> list;
};

/// The side of one experiment that the player is on.
struct KorvexExperimentsData {
  void Fields(Archive& field);

  std::string definition;
  std::string variant;
};

struct LeagueUserData {
  void Fields(Archive& field);
  /// The signed-in player's is read afresh from the user data.
  int CurrentLeague() const;

  bool IsCurrentUser = false;
  int currentLeague = 0;
};

/// The chest of one checkpoint of the super table: `chestIdx` indexes the configured checkpoints.
struct SuperMissionV2Prize {
  void Fields(Archive& field);
  List<Ref<IExtendedPrize>> Prizes() const;

  int chestIdx = 0;
  List<Json> prizes;
};

/// The player's run at the super table.
struct SuperMission {
  void Fields(Archive& field);
  /// The one chest of the first generation.
  List<Ref<IExtendedPrize>> Prizes() const;

  int stars = 0;
  bool isEnabled = false;
  backend::DateRange range;
  List<Json> prizes;
  List<SuperMissionV2Prize> prizesV2;
};

/// The progress that opens something: `threshold` of whatever `parameter` counts.
struct UnlockAction {
  void Fields(Archive& field);
  bool Validate() const { return !parameter.empty() && threshold > 0; }

  int threshold = 0;
  std::string parameter;
};

/// How far a player has come with one unlock parameter.
struct UnlockActionValue {
  bool operator==(const UnlockActionValue&) const = default;

  std::string parameter;
  int value = 0;
};

}  // namespace tresk::data

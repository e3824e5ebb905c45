/*
 * Row types for rankings, built up by inheritance from a plain score row to rows with prizes and
 * flags. Fields is not virtual: each derived version hides the one below it, so the static type
 * decides what is archived. A prize row handled as a TreskLeaderboardEntry would go through
 * without its prizes.
 */
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/archive.h"
#include "platform/base/ref.h"

namespace tresk::data {
class TreskUser;
}

// The ranking rows that club events, wars and the champions' board receive.
namespace tresk::clubs {

struct TreskLeaderboardEntry {
  TreskLeaderboardEntry() = default;
  // Sets the user alone; userId stays empty, so IsEmpty() still holds until the id is filled in.
  explicit TreskLeaderboardEntry(Ref<data::TreskUser> player) : user(std::move(player)) {}

  void Fields(Archive& field);
  bool IsEmpty() const { return userId.empty(); }

  std::string userId;
  int64_t score = 0;
  int rank = 0;
  Ref<data::TreskUser> user;
};

struct TreskLeaderboardPrizeEntry : TreskLeaderboardEntry {
  using TreskLeaderboardEntry::TreskLeaderboardEntry;

  void Fields(Archive& field);
  /// The prizes as the server sends them; an empty list when it sends none.
  List<Json> Prizes() const { return prizes.ValueOr(List<Json>()); }

  // Keeps a list that was not sent apart from an empty one, a difference Prizes() drops.
  Optional<List<Json>> prizes;
};

struct TreskLeaderboardPrizeEntryWithExclusion : TreskLeaderboardPrizeEntry {
  using TreskLeaderboardPrizeEntry::TreskLeaderboardPrizeEntry;

  void Fields(Archive& field);
  bool Excluded() const { return excluded; }
  void SetExcluded(bool value) { excluded = value; }

  bool excluded = false;
};

struct TreskLeaderboardPrizeEntryWithExclusionAndWithInTeam : TreskLeaderboardPrizeEntry {
  using TreskLeaderboardPrizeEntry::TreskLeaderboardPrizeEntry;

  void Fields(Archive& field);
  bool Excluded() const { return excluded; }
  void SetExcluded(bool value) { excluded = value; }
  bool InTeam() const { return inTeam; }
  void SetInTeam(bool value) { inTeam = value; }

  bool excluded = false;
  bool inTeam = false;
};

}  // namespace tresk::clubs
